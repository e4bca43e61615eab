/*
 * Shifts dates, counts the units between them, takes out their parts and orders them. The public
 * operations settle the flags and missing values first, so the arithmetic helpers only see real
 * time points. Days and smaller units are then computed as microseconds, months and years as a
 * running month number. `differenz` builds on the same shift as `plus`: it checks its count by
 * moving the earlier date forward.
 */
#include "ruleruntime/values/dates/qel_date.h"

#include <algorithm>
#include <cstdint>
#include <tuple>
#include <utility>

#include "ruleruntime/values/dates/calendar.h"
#include "ruleruntime/values/dates/zeitpunkt.h"
#include "ruleruntime/values/int128.h"

namespace velmorrules_45_0 {
namespace {

using boost::posix_time::microseconds;
using boost::posix_time::ptime;

// Shifts by days reach so far that sums and differences of microseconds can exceed 64 bits.
using Mikrosekunden = Int128;

bool isKalendereinheit(Zeiteinheit einheit) {
  return einheit == Zeiteinheit::JAHR || einheit == Zeiteinheit::MONAT;
}

/// Requires a unit of fixed length.
Mikrosekunden laenge(Zeiteinheit einheit) {
  switch (einheit) {
    case Zeiteinheit::TAG:
      return 86'400'000'000;
    case Zeiteinheit::STUNDE:
      return 3'600'000'000;
    case Zeiteinheit::MINUTE:
      return 60'000'000;
    default:
      return 1'000'000;
  }
}

/// The time point from which a `Zeitpunkt` counts its microseconds.
ptime ursprung() {
  return ptime(ptime::time_rep_type(std::int64_t{0}));
}

// The count is widened to 128 bits here, so callers can add to it or subtract from it before they
// test the range.
Mikrosekunden seitUrsprung(const Zeitpunkt& zeitpunkt) {
  return (zeitpunkt.toPtime() - ursprung()).total_microseconds();
}

Zeitpunkt plusDauer(const Zeitpunkt& zeitpunkt, std::int64_t anzahl, Zeiteinheit einheit) {
  const Mikrosekunden dauer = anzahl * laenge(einheit);
  // The product and the sum are formed in 128 bits and only then tested. The first test also
  // limits small units: 3,000,000,000 seconds would fit as microseconds, but the amount exceeds 32
  // bits and gives not-a-date.
  if (!std::in_range<std::int32_t>(anzahl) || !fitsInt64(dauer) ||
      !fitsInt64(seitUrsprung(zeitpunkt) + dauer)) {
    return {};
  }
  return zeitpunkt.toPtime() + microseconds(static_cast<std::int64_t>(dauer));
}

/// Counts the months from January of the year 0.
int monatsnummer(const Kalenderdatum& datum) {
  // May 2017 becomes 2017 * 12 + 4 = 24208. Counting the month from 0 lets division and remainder
  // by 12 recover both parts.
  return datum.year() * kMonateImJahr + datum.month() - 1;
}

int monateJe(Zeiteinheit einheit) {
  return einheit == Zeiteinheit::JAHR ? kMonateImJahr : 1;
}

// Moves the month number, then fits the day into the target month: 31.01.2023 plus one month is
// 28.02.2023.
Zeitpunkt plusKalender(const Zeitpunkt& zeitpunkt, std::int64_t anzahl, Zeiteinheit einheit) {
  const Kalenderdatum datum = getKalenderdatum(zeitpunkt);
  // Any amount beyond this leaves the calendar as well.
  constexpr std::int64_t kGrenze = kLetztesKalenderjahr * kMonateImJahr;
  // The clamp comes before the cast, since a large `anzahl` would not survive the narrowing to
  // int.
  const int ziel = monatsnummer(datum) +
                   static_cast<int>(std::clamp(anzahl, -kGrenze, kGrenze)) * monateJe(einheit);
  const int jahr = ziel / kMonateImJahr;
  if (!isKalenderjahr(jahr)) throw boost::gregorian::bad_year();

  const int monat = ziel % kMonateImJahr + 1;
  const int letzterTag = tageImMonat(monat, jahr);
  // Only years keep the end of the month: 28.02.2023 plus one year is 29.02.2024, but plus twelve
  // months it is 28.02.2024.
  const bool bleibtMonatsende = einheit == Zeiteinheit::JAHR && datum == datum.end_of_month();
  const int tag = bleibtMonatsende ? letzterTag : std::min<int>(datum.day(), letzterTag);
  // `erzeugeDatum` yields midnight, so the original time of day is added back.
  return erzeugeDatum(tag, monat, jahr).toPtime() + zeitpunkt.toPtime().time_of_day();
}

/// Requires `von <= bis`.
std::int64_t ganzeEinheiten(const Zeitpunkt& von, const Zeitpunkt& bis, Zeiteinheit einheit) {
  if (!isKalendereinheit(einheit)) {
    // The division drops the remainder: 47 hours are one day.
    return static_cast<std::int64_t>((seitUrsprung(bis) - seitUrsprung(von)) / laenge(einheit));
  }
  const auto nummer = [einheit](const Zeitpunkt& zeitpunkt) {
    return monatsnummer(getKalenderdatum(zeitpunkt)) / monateJe(einheit);
  };
  const int anzahl = nummer(bis) - nummer(von);
  // The difference of the numbers ignores day and time, so it can be one too high. From 15.03.2020
  // to 14.03.2021 it is 1 year, but the shifted date, 15.03.2021, lies after `bis`, which leaves
  // 0.
  return plusKalender(von, anzahl, einheit) > bis ? anzahl - 1 : anzahl;
}

std::int64_t anteil(const Zeitpunkt& zeitpunkt, Zeiteinheit einheit) {
  // Runs for clock units too, so asking for the hour of a time point outside the calendar also
  // throws.
  const Kalenderdatum datum = getKalenderdatum(zeitpunkt);
  switch (einheit) {
    case Zeiteinheit::JAHR:
      return datum.year();
    case Zeiteinheit::MONAT:
      return datum.month();
    case Zeiteinheit::TAG:
      return datum.day();
    case Zeiteinheit::STUNDE:
      return zeitpunkt.toPtime().time_of_day().hours();
    case Zeiteinheit::MINUTE:
      return zeitpunkt.toPtime().time_of_day().minutes();
    default:
      return zeitpunkt.toPtime().time_of_day().seconds();
  }
}

QELRationalNumber alsZahl(std::int64_t wert, bool unbestimmt) {
  return QELRationalNumber(wert, /*ungueltig=*/false, /*kannGroesserSein=*/unbestimmt,
                           /*kannKleinerSein=*/unbestimmt);
}

// `lieberA` compares raw time points, where a missing one counts as the latest; `hasWert` corrects
// that. With `a` missing and `b` in 2020, `spaeteres` passes true, yet `b` is taken. The result is
// uncertain even if only the operand not taken was.
QELDate waehle(const QELDate& a, const QELDate& b, bool lieberA) {
  if (a.isUngueltig() || b.isUngueltig()) return UNGUELTIGES_DATUM;
  const bool nimmA = a.hasWert() && (lieberA || !b.hasWert());
  return QELDate((nimmA ? a : b).getZeitpunkt(), a.isUnbestimmt() || b.isUnbestimmt());
}

}  // namespace

QELDate QELDate::spaeteres(const QELDate& a, const QELDate& b) {
  return waehle(a, b, a.zeitpunkt_ > b.zeitpunkt_);
}

QELDate QELDate::frueheres(const QELDate& a, const QELDate& b) {
  return waehle(a, b, a.zeitpunkt_ < b.zeitpunkt_);
}

QELDate QELDate::plus(const QELDate& datum, const QELRationalNumber& betrag, Zeiteinheit einheit) {
  if (datum.ungueltig_ || betrag.isUngueltig()) return UNGUELTIGES_DATUM;
  const bool unbestimmt = datum.unbestimmt_ || betrag.isUnbestimmt();
  if (!datum.hasWert() || betrag.isWertUngueltig()) return QELDate(Zeitpunkt(), unbestimmt);
  const auto verschiebe = isKalendereinheit(einheit) ? plusKalender : plusDauer;
  return QELDate(verschiebe(datum.zeitpunkt_, betrag.toLong(), einheit), unbestimmt);
}

QELRationalNumber QELDate::differenz(const QELDate& a, const QELDate& b, Zeiteinheit einheit) {
  if (a.ungueltig_ || b.ungueltig_) return UNGUELTIGE_ZAHL;
  const bool unbestimmt = a.unbestimmt_ || b.unbestimmt_;
  if (!a.hasWert() || !b.hasWert()) return alsZahl(0, unbestimmt);
  // The operands are swapped to meet the precondition of `ganzeEinheiten`, and the sign restores
  // the direction: from 10 May to 7 May is -3 days.
  return alsZahl(b.zeitpunkt_ < a.zeitpunkt_ ? -ganzeEinheiten(b.zeitpunkt_, a.zeitpunkt_, einheit)
                                             : ganzeEinheiten(a.zeitpunkt_, b.zeitpunkt_, einheit),
                 unbestimmt);
}

QELRationalNumber QELDate::getAnteil(const QELDate& datum, Zeiteinheit einheit) {
  if (datum.ungueltig_) return UNGUELTIGE_ZAHL;
  return alsZahl(datum.hasWert() ? anteil(datum.zeitpunkt_, einheit) : 0, datum.unbestimmt_);
}

bool QELDate::operator==(const QELDate& other) const {
  // The flags must take part, because `LEERES_DATUM` and `UNGUELTIGES_DATUM` hold the same time
  // point.
  return zeitpunkt_ == other.zeitpunkt_ && unbestimmt_ == other.unbestimmt_ &&
         ungueltig_ == other.ungueltig_;
}

bool QELDate::operator<(const QELDate& other) const {
  return std::tie(zeitpunkt_, unbestimmt_, ungueltig_) <
         std::tie(other.zeitpunkt_, other.unbestimmt_, other.ungueltig_);
}

}  // namespace velmorrules_45_0
