#pragma once

#include <string_view>

#include "ruleruntime/values/dates/date_kinds.h"
#include "ruleruntime/values/dates/partial_date.h"

// Texts of two dates in one pattern, such as 01.12.-31.01. `gleicheTrenner` makes a trailing
// separator optional; `jahr` is the assessment year, which dates without a year belong to.

namespace velmorrules_45_0 {

/// Something that a range has once for each of its ends.
/// A plain value.
template <typename T>
struct Bereichsenden {
  T start;
  T ende;
};

/// Cuts at the first separator, of which only the first character goes, or between the characters
/// of the middle when it is empty. A text without the separator is both halves. The halves point
/// into `text`.
Bereichsenden<std::string_view> teileBereich(std::string_view text, std::string_view trenner);

/// Whether the range may cross the end of a year and its end lies before its start.
bool isBereichUeberJahreswechsel(std::string_view text1, std::string_view text2,
                                 std::string_view muster, bool gleicheTrenner,
                                 Jahreswechsel jahreswechsel);

Bereichsenden<int> bestimmeBereichsJahre(std::string_view muster,
                                         const Bereichsenden<std::string_view>& texte,
                                         Jahreswechsel jahreswechsel, int jahr,
                                         bool gleicheTrenner);

/// The two dates, each with its year, unchecked and ready to be read.
Bereichsenden<TeilbekanntesDatum> parseDatumBereich(std::string_view bereichText,
                                                    std::string_view trenner,
                                                    std::string_view muster, bool gleicheTrenner,
                                                    int jahr, Jahreswechsel jahreswechsel);

}  // namespace velmorrules_45_0
