#pragma once

#include <string_view>

#include "ruleruntime/values/dates/zeitpunkt_fwd.h"
#include "ruleruntime/values/rule_values.h"
#include "ruleruntime/values/valid_type.h"

// The comparisons of rule conditions. An operator that does not fit the operands is a fault of the
// rule, and throws `std::runtime_error` unless the operands have decided the answer already.

namespace velmorrules_45_0 {

enum class Vergleichsoperator : int {
  kGroesser = 0,
  kUngleich = 1,
  kKleiner = 2,
  kGleich = 3,
  kGroesserGleich = 4,
  kKleinerGleich = 5,
  // For numbers only: they differ by more than 10, 5, 2 or 1.
  kToleranz10 = 8,
  kToleranz5 = 9,
  kToleranz2 = 10,
  kToleranz1 = 11,
  // For patterns only, which take every other operator as "matches".
  kPasstNicht = 12,
};

/// `FALSCH` when an operand is invalid or the relation fails on the known values; `UNBESTIMMT`
/// when it holds on them but the true values might break it.
ValidType compareNumbers(Vergleichsoperator op, const QELRationalNumber& a,
                         const QELRationalNumber& b);

/// False when either is not-a-date.
bool compareDates(Vergleichsoperator op, const Zeitpunkt& a, const Zeitpunkt& b);

/// `kGleich` or `kUngleich`; both are false when either text is empty.
bool compareStrings(Vergleichsoperator op, std::string_view a, std::string_view b);

}  // namespace velmorrules_45_0
