/*
 * Judges a rule's conditions on dates, texts and patterns and answers with a ValidType. The text
 * comparisons all end in vergleicheTexte, which needs a certain value, whereas dates and pattern
 * matches also take uncertain ones. No state is kept here; a pattern given as text is fetched
 * through RegexCache.
 */
#include "ruleruntime/engine/ruleapi/comparisons.h"

#include "ruleruntime/values/dates/qel_date.h"
#include "ruleruntime/values/regex.h"

namespace velmorrules_45_0 {

ValidType vergleicheDaten(Vergleichsoperator op, const QELDate& a, const QELDate& b) {
  // Uncertainty matters only once the comparison has succeeded: a failed one is FALSCH even for
  // uncertain dates.
  if (!compareDates(op, a.getZeitpunkt(), b.getZeitpunkt()) || a.isUngueltig() || b.isUngueltig()) {
    return ValidType::FALSCH;
  }
  return holds(a.isUnbestimmt() || b.isUnbestimmt());
}

ValidType vergleicheTexte(Vergleichsoperator op, const QELString& wert, std::string_view text) {
  return toValidType(isSicher(wert) && compareStrings(op, wert.getWert(), text));
}

ValidType vergleicheTexteUmgekehrt(Vergleichsoperator op, std::string_view text,
                                   const QELString& wert) {
  // Texts know only symmetric relations.
  return vergleicheTexte(op, wert, text);
}

ValidType vergleicheTexteBeide(Vergleichsoperator op, const QELString& a, const QELString& b) {
  return isSicher(b) ? vergleicheTexte(op, a, b.getWert()) : ValidType::FALSCH;
}

ValidType passtZuMuster(Vergleichsoperator op, const QELString& wert, const RegexPattern& muster) {
  // Any operator other than kPasstNicht asks for a match.
  const bool sollPassen = op != Vergleichsoperator::kPasstNicht;
  return toValidType(wert.hasWert() && muster.matchesAll(wert.getWert()) == sollPassen);
}

ValidType passtZuMuster(Vergleichsoperator op, const QELString& wert, std::string_view muster) {
  // Tested before the lookup, so that a value without text never asks for a pattern.
  if (!wert.hasWert()) return ValidType::FALSCH;
  return passtZuMuster(op, wert, RegexCache::getPattern(muster));
}

ValidType istBelegt(const QELValue& wert) {
  return toValidType(wert.hasWert() && isSicher(wert));
}

ValidType istLeer(const QELValue& wert) {
  return wert.hasWert() || wert.isUngueltig() ? ValidType::FALSCH : holds(wert.isUnbestimmt());
}

}  // namespace velmorrules_45_0
