/*
 * Computes new values from old ones and works out in which direction each result may still drift.
 * The two-operand number operations end in `combine`, which turns a failed operand into a failed
 * result and merges the invalid and empty flags. Multiplication and division share `product` for
 * the drift; `betrag` and `rounded` have one operand and check for failed arithmetic themselves.
 */
#include "ruleruntime/values/rule_values.h"

namespace velmorrules_45_0 {

QELString QELString::concat(const QELString& other) const {
  return QELString(text_ + other.text_, unbestimmt_ && other.unbestimmt_,
                   ungueltig_ || other.ungueltig_);
}

QELString QELString::concat(std::string_view text) const {
  // An empty text is passed as uncertain so that the `&&` in the other overload leaves this text's
  // own flag as it is; "a" would clear it.
  return concat(QELString(std::string(text), /*unbestimmt=*/text.empty()));
}

QELRationalNumber QELRationalNumber::multipliziere(const QELRationalNumber& other) const {
  return product(other, wert_ * other.wert_);
}

QELRationalNumber QELRationalNumber::dividiere(const QELRationalNumber& other) const {
  if (other.wert_ == 0) return RECHENFEHLER_ZAHL;
  // Only the sign and the flags of the reciprocal count, and its sign is the divisor's. A divisor
  // that may cross zero lets it move either way.
  QELRationalNumber reciprocal = other;
  // 10 / 2 with a divisor that may be greater: the reciprocal may be smaller, and so may the 5.
  reciprocal.kannGroesserSein_ =
      other.kannKleinerSein_ || (other.isNegativ() && other.kannGroesserSein_);
  reciprocal.kannKleinerSein_ =
      other.kannGroesserSein_ || (other.isPositiv() && other.kannKleinerSein_);
  return product(reciprocal, wert_ / other.wert_);
}

QELRationalNumber QELRationalNumber::product(const QELRationalNumber& factor,
                                             const RationalNumber& wert) const {
  // One factor's drift moves the product the same way when the other factor is or may become
  // positive, and the opposite way when it is or may become negative.
  bool greater = false;
  bool smaller = false;
  // Each factor's drift is judged by the other's sign: 3 that may be greater times -2 gives -6
  // that may be smaller. An exact 0 neither keeps nor flips, so its product is certain.
  for (const auto& [x, y] : {std::pair(this, &factor), std::pair(&factor, this)}) {
    const bool keeps = y->isPositiv() || y->kannGroesserSein_;
    const bool flips = y->isNegativ() || y->kannKleinerSein_;
    greater = greater || (keeps && x->kannGroesserSein_) || (flips && x->kannKleinerSein_);
    smaller = smaller || (keeps && x->kannKleinerSein_) || (flips && x->kannGroesserSein_);
  }
  return combine(factor, wert, greater, smaller);
}

QELRationalNumber QELRationalNumber::max(const QELRationalNumber& other) const {
  const QELRationalNumber& chosen = isGroesser(other) ? *this : other;
  // Either operand can raise the maximum: 5 against a 3 that may be greater is a 5 that may be
  // greater.
  return combine(other, chosen.wert_, kannGroesserSein_ || other.kannGroesserSein_,
                 chosen.kannKleinerSein_);
}

QELRationalNumber QELRationalNumber::min(const QELRationalNumber& other) const {
  const QELRationalNumber& chosen = isKleiner(other) ? *this : other;
  return combine(other, chosen.wert_, chosen.kannGroesserSein_,
                 kannKleinerSein_ || other.kannKleinerSein_);
}

QELRationalNumber QELRationalNumber::betrag() const {
  if (isWertUngueltig()) return RECHENFEHLER_ZAHL;
  // Any drift can enlarge the magnitude, as a 5 that may be smaller could be -10; only drift
  // towards zero can shrink it.
  const bool towardsZero = (isPositiv() && kannKleinerSein_) || (isNegativ() && kannGroesserSein_);
  return QELRationalNumber(wert_.betrag(), ungueltig_, isUnbestimmt(), towardsZero, leer_);
}

QELRationalNumber QELRationalNumber::runde(int kommastellen) const {
  return rounded(kommastellen, Rundungsart::kKaufmaennisch);
}

QELRationalNumber QELRationalNumber::aufrunden(int kommastellen) const {
  return rounded(kommastellen, Rundungsart::kAufrunden);
}

QELRationalNumber QELRationalNumber::abrunden(int kommastellen) const {
  return rounded(kommastellen, Rundungsart::kAbrunden);
}

QELRationalNumber QELRationalNumber::rounded(int kommastellen, Rundungsart art) const {
  if (isWertUngueltig()) return RECHENFEHLER_ZAHL;
  return QELRationalNumber(wert_.runde(kommastellen, art), ungueltig_, kannGroesserSein_,
                           kannKleinerSein_);
}

}  // namespace velmorrules_45_0
