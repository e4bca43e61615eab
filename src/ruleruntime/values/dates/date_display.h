#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ruleruntime/values/dates/date_kinds.h"
#include "ruleruntime/values/dates/date_pattern.h"

namespace velmorrules_45_0 {

class DarstellungsInformation;

/// How dates are shown to a user: the order of their parts, their separators and leading zeros.
/// Immutable. `muster` and `trenner` are always those of the stored form.
///
/// Conversions read like `parseDatum`, so check a value before converting it.
class DatumsDarstellung {
 public:
  /// `jahr` completes dates without a year. Throws `UngueltigeDarstellungsInformationException` for
  /// date settings that are malformed or contradict each other.
  DatumsDarstellung(int jahr, const DarstellungsInformation& information);

  /// The pattern in which dates stored in `muster` are shown. One with a time of day stays.
  std::string getDarstellungsMuster(std::string_view muster) const;

  /// The range separator that is shown.
  std::string getDatumBereichTrenner(std::string_view trenner) const;

  /// Whether such a date may be shown with a final dot, as in 24.12.
  bool hatEndPunkt(std::string_view muster) const;

  /// With `teilbekannt` open parts stay open. `jahr` replaces the year given at construction.
  std::string datumZurDarstellung(std::string_view text, std::string_view muster, bool teilbekannt,
                                  std::optional<int> jahr = std::nullopt) const;
  std::string datumVonDarstellung(std::string_view text, std::string_view muster, bool teilbekannt,
                                  std::optional<int> jahr = std::nullopt) const;

  std::string datumBereichZurDarstellung(std::string_view text, std::string_view muster,
                                         std::string_view trenner,
                                         Jahreswechsel jahreswechsel) const;
  std::string datumBereichVonDarstellung(std::string_view text, std::string_view muster,
                                         std::string_view trenner,
                                         Jahreswechsel jahreswechsel) const;

  /// The lengths of what is shown.
  int getMaxDatumLaenge(std::string_view muster) const;
  int getMinDatumLaenge(std::string_view muster) const;
  int getMaxDatumBereichLaenge(std::string_view muster, std::string_view trenner) const;
  int getMinDatumBereichLaenge(std::string_view muster, std::string_view trenner) const;

 private:
  /// How a range is written.
  struct Schreibweise {
    std::string_view muster;
    std::string_view trenner;
  };

  void pruefeTrenner() const;
  std::string umwandelnBereich(std::string_view text, Schreibweise von, Schreibweise nach,
                               Jahreswechsel jahreswechsel) const;
  int bereichLaenge(int datumLaenge, std::string_view trenner) const;

  // The first three are set together or not at all.
  std::optional<std::string> datumTrenner_;
  std::optional<std::string> datumBereichTrenner_;
  std::vector<DatumsMusterTeil> reihenfolge_;
  bool nullenOptional_;
  int ergaenzungsJahr_;
};

}  // namespace velmorrules_45_0
