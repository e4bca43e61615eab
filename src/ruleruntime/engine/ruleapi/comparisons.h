#pragma once

#include <string_view>

#include "ruleruntime/values/comparison.h"

// The conditions that rules put on values they have read. They throw as the comparisons of
// `comparison.h` do.

namespace velmorrules_45_0 {

class QELDate;
class RegexPattern;

inline ValidType vergleicheZahlen(Vergleichsoperator op, const QELRationalNumber& a,
                                  const QELRationalNumber& b) {
  return compareNumbers(op, a, b);
}

ValidType vergleicheDaten(Vergleichsoperator op, const QELDate& a, const QELDate& b);

// A text that is empty, uncertain or invalid is neither equal nor unequal to any other.

ValidType vergleicheTexte(Vergleichsoperator op, const QELString& wert, std::string_view text);
ValidType vergleicheTexteUmgekehrt(Vergleichsoperator op, std::string_view text,
                                   const QELString& wert);
ValidType vergleicheTexteBeide(Vergleichsoperator op, const QELString& a, const QELString& b);

/// Whether the whole text matches or, with `kPasstNicht`, does not. Never for an empty text.
ValidType passtZuMuster(Vergleichsoperator op, const QELString& wert, const RegexPattern& muster);
/// Looks the pattern up in the `RegexCache` on every call.
ValidType passtZuMuster(Vergleichsoperator op, const QELString& wert, std::string_view muster);

/// Only for a certain value.
ValidType istBelegt(const QELValue& wert);
/// Never for an invalid value.
ValidType istLeer(const QELValue& wert);

}  // namespace velmorrules_45_0
