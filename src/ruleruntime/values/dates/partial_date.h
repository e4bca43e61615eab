#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ruleruntime/values/dates/date_kinds.h"
#include "ruleruntime/values/dates/date_pattern.h"

namespace velmorrules_45_0 {

/// Whether an incomplete date stands for the first or for the last day of its period.
enum class DatumGrenzeMarke : int { MARKE_ANFANG = 0, MARKE_ENDE = 1 };

constexpr DatumGrenzeMarke getDatumGrenzeMarke(bool amAnfang) {
  return amAnfang ? DatumGrenzeMarke::MARKE_ANFANG : DatumGrenzeMarke::MARKE_ENDE;
}

constexpr int getMarkenWert(DatumGrenzeMarke marke) {
  return static_cast<int>(marke);
}

constexpr std::string_view monatFuerMarke(DatumGrenzeMarke marke) {
  return marke == DatumGrenzeMarke::MARKE_ANFANG ? "01" : "12";
}

/// A date text with its pattern. A part may be open (00.05.2017), or missing from both (05.2017
/// with MM.yyyy). A plain value.
class TeilbekanntesDatum {
 public:
  TeilbekanntesDatum(std::string_view datumText, std::string_view muster)
      : datumText_(datumText), muster_(muster) {}

  const std::string& getDatumText() const { return datumText_; }
  const std::string& getMuster() const { return muster_; }

  /// Empty when the pattern lacks the part or the text does not have the pattern's shape.
  std::string teilText(const DatumsMusterTeil& teil) const;

  bool isUnbekannt(const DatumsMusterTeil& teil) const;
  bool isJahrUnbekannt() const { return isUnbekannt(TEIL_JAHR); }

  /// `tryParseDatum` of the text as it reads now.
  std::optional<Zeitpunkt> tryParse() const;

  /// The number of days of the date's month. Throws like `parseDatum`.
  std::string letzterTagText() const;

  /// The time point to order by: a date with open parts comes after all known dates of its period.
  /// Throws like `parseDatum`.
  Zeitpunkt vergleichsZeitpunkt() const;

  /// Whether the text changed; one without the pattern's shape never does. Requires that the
  /// pattern has the part.
  bool ersetzeTeil(const DatumsMusterTeil& teil, std::string_view text);

  /// `ersetzeTeil` for a part that is open; false for any other.
  bool ersetzeUnbekanntenTeil(const DatumsMusterTeil& teil, std::string_view text);

  /// Fills in an open month and an open day. Requires a year that is not open.
  void vervollstaendige(DatumGrenzeMarke marke);

  /// Fills the open parts so that the text can be read as a date, and returns them.
  std::vector<DatumsMusterTeil> neutralisiere();

  /// Opens the parts again that `neutralisiere` returned.
  void setzeTeile(std::span<const DatumsMusterTeil> teile);

  /// Appends the year to text and pattern, unless the pattern has a year or a time of day.
  void ergaenzeJahr(int jahr);

  /// Where only one of text and pattern ends with the separator, appends it to the other.
  void gleicheEndTrennerAn();

  /// `gleicheEndTrennerAn` on request, then `ergaenzeJahr` for a day and month without year.
  void ergaenzeJahrFallsNoetig(bool gleicheTrenner, int jahr);

  /// Prefixes a missing month and day, unless the pattern has a time of day. Throws like
  /// `letzterTagText`.
  void ergaenzeMonatUndTag(DatumGrenzeMarke marke);

 private:
  std::string datumText_;
  std::string muster_;
};

/// Which of the pattern's pieces between separators holds the part. Throws `std::runtime_error`
/// when none does.
std::size_t teilIndex(std::string_view muster, char trenner, const DatumsMusterTeil& teil);

/// The id of the formal message for open parts that `art` does not allow; 0 when all is well.
/// Throws `std::runtime_error` for an unknown `art`.
int pruefeTeilbekanntesDatum(const TeilbekanntesDatum& datum, TeilBekanntArt art);

/// Reads a date leniently, with `jahr` for a missing year; not-a-date when it does not exist.
Zeitpunkt parseDatumFuerTeil(TeilbekanntesDatum datum, int jahr);

/// The same, with a missing month and day taken from the marked end of the period. Throws like
/// `ergaenzeMonatUndTag`.
Zeitpunkt parseDatumMitMuster(TeilbekanntesDatum datum, DatumGrenzeMarke marke, int jahr);

}  // namespace velmorrules_45_0
