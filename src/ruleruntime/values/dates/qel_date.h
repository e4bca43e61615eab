#pragma once

#include "ruleruntime/values/dates/zeitpunkt_fwd.h"
#include "ruleruntime/values/rule_values.h"

namespace velmorrules_45_0 {

/// A unit of the calendar or the clock. Every unnamed value counts as `SEKUNDE`.
enum class Zeiteinheit : int {
  JAHR = 1,
  MONAT = 2,
  TAG = 5,
  STUNDE = 11,
  MINUTE = 12,
  SEKUNDE = 13,
};

/// A time point as rules compute with it; not-a-date is the missing value. An invalid operand makes
/// every result invalid, an uncertain one makes it uncertain.
///
/// Whatever needs a year outside the calendar throws the calendar's `std::out_of_range`.
/// A plain value.
class QELDate final : public QELValue {
 public:
  explicit QELDate(const Zeitpunkt& zeitpunkt, bool unbestimmt = false, bool ungueltig = false)
      : zeitpunkt_(zeitpunkt), unbestimmt_(unbestimmt), ungueltig_(ungueltig) {}

  bool isUngueltig() const override { return ungueltig_; }
  bool isUnbestimmt() const override { return unbestimmt_; }
  bool hasWert() const override { return !zeitpunkt_.isNotADate(); }

  const Zeitpunkt& getZeitpunkt() const { return zeitpunkt_; }

  QELDate alsUnbestimmt() const { return QELDate(zeitpunkt_, /*unbestimmt=*/true, ungueltig_); }

  /// Where only one of the two has a value, that one.
  static QELDate spaeteres(const QELDate& a, const QELDate& b);
  static QELDate frueheres(const QELDate& a, const QELDate& b);

  /// Shifts by the whole part of `betrag`. A shift by years takes the last day of a month to the
  /// last day of a month; one by months keeps the day where it exists. A shift by days or less may
  /// leave the calendar, and gives not-a-date when it is too large to compute.
  static QELDate plus(const QELDate& datum, const QELRationalNumber& betrag, Zeiteinheit einheit);

  /// The whole units from `a` to `b`; 0 when either has no value.
  static QELRationalNumber differenz(const QELDate& a, const QELDate& b, Zeiteinheit einheit);

  /// The year, the month, the day of the month and so on; 0 without a value.
  static QELRationalNumber getAnteil(const QELDate& datum, Zeiteinheit einheit);

  /// Both compare the time point, then `isUnbestimmt`, then `isUngueltig`.
  bool operator==(const QELDate& other) const;
  bool operator<(const QELDate& other) const;

 private:
  Zeitpunkt zeitpunkt_;
  bool unbestimmt_;
  bool ungueltig_;
};

inline const QELDate UNGUELTIGES_DATUM(Zeitpunkt{}, /*unbestimmt=*/false, /*ungueltig=*/true);
inline const QELDate UNBESTIMMTES_DATUM(Zeitpunkt{}, /*unbestimmt=*/true);
inline const QELDate LEERES_DATUM(Zeitpunkt{});

}  // namespace velmorrules_45_0
