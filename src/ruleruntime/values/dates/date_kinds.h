#pragma once

namespace velmorrules_45_0 {

/// Which parts of a date may be left open. Each kind includes those before it.
enum class TeilBekanntArt : int {
  Bekannt = 0,
  TagOptional = 1,
  MonatOptional = 2,
  JahrOptional = 3,
};

/// How a range of dates without years is read when its end lies before its start.
enum class Jahreswechsel : int {
  kNie = 0,              ///< It does not cross the end of a year, and so is not valid.
  kEndeImFolgejahr = 1,  ///< It starts in the assessment year.
  kBeginnImVorjahr = 2,  ///< It ends in the assessment year.
};

}  // namespace velmorrules_45_0
