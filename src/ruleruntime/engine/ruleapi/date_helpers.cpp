/*
 * Builds dates and times from numbers, takes them apart again and derives the quarter. Numbers
 * pass through three steps: each becomes an optional int, assemble yields an empty Zeitpunkt if
 * one of them is absent, and withFlagsOf adds the flags of the operands. A bad part therefore
 * leads to a result without a date and not to an exception from the conversion.
 */
#include "ruleruntime/engine/ruleapi/date_helpers.h"

#include <cstdint>
#include <optional>
#include <utility>

#include "ruleruntime/values/dates/zeitpunkt.h"

namespace velmorrules_45_0 {
namespace {

/// None for failed arithmetic, and for what is too large to be any part of a date.
std::optional<int> wholePart(const RationalNumber& zahl) {
  // The range check precedes the cast, which would otherwise wrap: 4294967297 would become 1 and
  // pass for a valid day.
  if (zahl.isWertUngueltig() || !std::in_range<int>(zahl.toLong())) return std::nullopt;
  return static_cast<int>(zahl.toLong());
}

std::optional<int> wholePart(const QELRationalNumber& zahl) {
  return wholePart(zahl.getRationalNumber());
}

// wholePart ignores uncertainty; this one treats an uncertain number as absent.
std::optional<int> certainPart(const QELRationalNumber& zahl) {
  return zahl.isUnbestimmt() ? std::nullopt : wholePart(zahl);
}

Zeitpunkt assemble(Zeitpunkt (*erzeuge)(int, int, int), std::optional<int> a, std::optional<int> b,
                   std::optional<int> c) {
  return a && b && c ? erzeuge(*a, *b, *c) : Zeitpunkt();
}

// 19 and 87 give 1987. A century of 0 counts as absent. The product is formed in 64 bits, so it
// cannot overflow before wholePart checks its range.
std::optional<int> fullYear(std::optional<int> jahrhundert, std::optional<int> jahr) {
  constexpr std::int64_t kJahreImJahrhundert = 100;
  if (!jahrhundert || *jahrhundert == 0 || !jahr) return std::nullopt;
  return wholePart(RationalNumber(*jahrhundert * kJahreImJahrhundert + *jahr));
}

template <class... Operanden>
QELDate withFlagsOf(const Zeitpunkt& zeitpunkt, const Operanden&... operanden) {
  // Invalid wins over uncertain and discards the point in time.
  if ((operanden.isUngueltig() || ...)) return UNGUELTIGES_DATUM;
  return QELDate(zeitpunkt, (operanden.isUnbestimmt() || ...));
}

}  // namespace

// Uncertain parts are still used; they yield a date that is marked uncertain.
QELDate datum(const QELRationalNumber& tag, const QELRationalNumber& monat,
              const QELRationalNumber& jahr) {
  return withFlagsOf(assemble(erzeugeDatum, wholePart(tag), wholePart(monat), wholePart(jahr)), tag,
                     monat, jahr);
}

QELDate datumMitJahrhundert(const QELRationalNumber& tag, const QELRationalNumber& monat,
                            const QELRationalNumber& jahrhundert, const QELRationalNumber& jahr) {
  const Zeitpunkt zeitpunkt = assemble(erzeugeDatum, wholePart(tag), wholePart(monat),
                                       fullYear(wholePart(jahrhundert), certainPart(jahr)));
  return withFlagsOf(zeitpunkt, tag, monat, jahrhundert, jahr);
}

QELDate zeit(const QELRationalNumber& stunde, const QELRationalNumber& minute,
             const QELRationalNumber& sekunde) {
  const Zeitpunkt zeitpunkt =
      assemble(erzeugeZeit, certainPart(stunde), certainPart(minute), certainPart(sekunde));
  return withFlagsOf(zeitpunkt, stunde, minute, sekunde);
}

QELDate datumOhneZeit(const QELDate& wert) {
  // Returned unchanged, so that the flags of the empty value survive.
  if (!wert.hasWert()) return wert;
  return QELDate(Zeitpunkt(getKalenderdatum(wert.getZeitpunkt())), wert.isUnbestimmt(),
                 wert.isUngueltig());
}

QELDate zeitOhneDatum(const QELDate& wert) {
  if (!wert.hasWert()) return wert;
  // Only hours, minutes and seconds are carried over; fractions of a second are lost.
  const auto uhr = wert.getZeitpunkt().toPtime().time_of_day();
  return QELDate(erzeugeZeit(static_cast<int>(uhr.hours()), static_cast<int>(uhr.minutes()),
                             static_cast<int>(uhr.seconds())),
                 wert.isUnbestimmt(), wert.isUngueltig());
}

QELDate kombiniereDatumUndZeit(const QELDate& tag, const QELDate& uhrzeit) {
  return withFlagsOf(kombiniereDatumUndZeit(tag.getZeitpunkt(), uhrzeit.getZeitpunkt()), tag,
                     uhrzeit);
}

// Rounds the month up to whole quarters: 3 gives 5 / 3 = 1, 4 gives 6 / 3 = 2, and 12 gives 14 / 3
// = 4. Month 0, for no date, gives 2 / 3 = 0. The month's flags carry over.
QELRationalNumber quartal(const QELDate& wert) {
  constexpr std::int64_t kMonateImQuartal = 3;
  const QELRationalNumber nummer = monat(wert);
  return QELRationalNumber((nummer.toLong() + kMonateImQuartal - 1) / kMonateImQuartal,
                           nummer.isUngueltig(), nummer.kannGroesserSein(),
                           nummer.kannKleinerSein());
}

}  // namespace velmorrules_45_0
