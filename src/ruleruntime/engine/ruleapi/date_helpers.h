#pragma once

#include "ruleruntime/values/dates/qel_date.h"

// The functions on dates that a rule's condition may name. An invalid operand makes the result
// invalid, an uncertain one makes it uncertain.

namespace velmorrules_45_0 {

// These take the whole part of each number, and give not-a-date when the parts form none.

QELDate datum(const QELRationalNumber& tag, const QELRationalNumber& monat,
              const QELRationalNumber& jahr);
/// Needs a certain year, because an empty one reads as 0.
QELDate datumMitJahrhundert(const QELRationalNumber& tag, const QELRationalNumber& monat,
                            const QELRationalNumber& jahrhundert, const QELRationalNumber& jahr);
/// On 1 January 1970. Needs certain parts, because an empty one reads as 0.
QELDate zeit(const QELRationalNumber& stunde, const QELRationalNumber& minute,
             const QELRationalNumber& sekunde);

QELDate datumOhneZeit(const QELDate& wert);
/// On 1 January 1970.
QELDate zeitOhneDatum(const QELDate& wert);
QELDate kombiniereDatumUndZeit(const QELDate& tag, const QELDate& uhrzeit);

/// 0 without a date.
QELRationalNumber quartal(const QELDate& wert);

/// The arithmetic of `QELDate` in one unit.
template <Zeiteinheit kEinheit>
struct InEinheit {
  static QELDate plus(const QELDate& wert, const QELRationalNumber& anzahl) {
    return QELDate::plus(wert, anzahl, kEinheit);
  }
  static QELRationalNumber differenz(const QELDate& von, const QELDate& bis) {
    return QELDate::differenz(von, bis, kEinheit);
  }
};

inline constexpr auto plusJahre = InEinheit<Zeiteinheit::JAHR>::plus;
inline constexpr auto plusMonate = InEinheit<Zeiteinheit::MONAT>::plus;
inline constexpr auto plusTage = InEinheit<Zeiteinheit::TAG>::plus;
inline constexpr auto plusStunden = InEinheit<Zeiteinheit::STUNDE>::plus;
inline constexpr auto plusMinuten = InEinheit<Zeiteinheit::MINUTE>::plus;
inline constexpr auto plusSekunden = InEinheit<Zeiteinheit::SEKUNDE>::plus;

inline constexpr auto differenzJahre = InEinheit<Zeiteinheit::JAHR>::differenz;
inline constexpr auto differenzMonate = InEinheit<Zeiteinheit::MONAT>::differenz;
inline constexpr auto differenzTage = InEinheit<Zeiteinheit::TAG>::differenz;
inline constexpr auto differenzStunden = InEinheit<Zeiteinheit::STUNDE>::differenz;
inline constexpr auto differenzMinuten = InEinheit<Zeiteinheit::MINUTE>::differenz;
inline constexpr auto differenzSekunden = InEinheit<Zeiteinheit::SEKUNDE>::differenz;

inline QELRationalNumber jahr(const QELDate& wert) {
  return QELDate::getAnteil(wert, Zeiteinheit::JAHR);
}
inline QELRationalNumber monat(const QELDate& wert) {
  return QELDate::getAnteil(wert, Zeiteinheit::MONAT);
}
inline QELRationalNumber tag(const QELDate& wert) {
  return QELDate::getAnteil(wert, Zeiteinheit::TAG);
}
inline QELRationalNumber stunde(const QELDate& wert) {
  return QELDate::getAnteil(wert, Zeiteinheit::STUNDE);
}
inline QELRationalNumber minute(const QELDate& wert) {
  return QELDate::getAnteil(wert, Zeiteinheit::MINUTE);
}
inline QELRationalNumber sekunde(const QELDate& wert) {
  return QELDate::getAnteil(wert, Zeiteinheit::SEKUNDE);
}

}  // namespace velmorrules_45_0
