/*
 * Turns the national part of a VAT number into digits or numbers, computes a weighted or modular
 * sum, and compares it with the check digits at the end. The length is tested before a digit is
 * indexed, with && or an early return stopping on text of the wrong size. The methods share no
 * state and leave the common arithmetic to check_digits.h.
 */
#include "ruleruntime/verifiers/ustid/single_form.h"

#include <span>

#include "ruleruntime/verifiers/check_digits.h"

namespace velmorrules_45_0 {

bool AustriaValidator::isValid(std::string_view nummer) const {
  if (!nummer.starts_with('U')) return false;
  const auto d = toZiffern(nummer.substr(1));
  // The seventh digit and the constant 4 are added outside the Luhn sum, which covers the first
  // six digits only.
  return d.size() == 8 && d[7] == zehnerErgaenzung(luhnSumme(std::span(d).first(6)) + d[6] + 4);
}

bool BelgienValidator::isValid(std::string_view nummer) const {
  // The check pair lies between 1 and 97, so "00" never passes. For "0123456749", 1234567 % 97 is
  // 48 and 97 - 48 gives 49.
  return sindZiffern(nummer, 10) && nummer[0] <= '1' &&
         zuZahl(nummer.substr(8)) == 97 - zuZahl(nummer.substr(0, 8)) % 97;
}

bool DaenemarkValidator::isValid(std::string_view nummer) const {
  const auto d = toZiffern(nummer);
  // The check digit takes part with weight 1, so the whole sum must divide by 11: "10000009" gives
  // 2 + 9 = 11.
  return d.size() == 8 && d[0] != 0 && gewichteteSumme(d, {2, 7, 6, 5, 4, 3, 2, 1}) % 11 == 0;
}

bool DeutschlandValidator::isValid(std::string_view nummer) const {
  const auto d = toZiffern(nummer);
  return d.size() == 9 && d[0] != 0 && erfuelltMod11und10(d);
}

bool EstlandValidator::isValid(std::string_view nummer) const {
  const auto d = toZiffern(nummer);
  return d.size() == 9 && nummer.starts_with("10") &&
         d[8] == zehnerErgaenzung(gewichteteSumme(d, {3, 7, 1, 3, 7, 1, 3, 7}));
}

bool FinnlandValidator::isValid(std::string_view nummer) const {
  const auto d = toZiffern(nummer);
  // Without a final % 10, a complement of 10 equals no digit and the number is refused.
  return d.size() == 8 && d[7] == elferErgaenzung(gewichteteSumme(d, {7, 9, 10, 5, 8, 4, 2}));
}

bool GriechenlandValidator::isValid(std::string_view nummer) const {
  const auto d = toZiffern(nummer);
  // A remainder of 10 counts as check digit 0: "000000050" gives 5 * 2 = 10 and passes.
  return d.size() == 9 && d[8] == gewichteteSumme(d, {256, 128, 64, 32, 16, 8, 4, 2}) % 11 % 10;
}

bool ItalienValidator::isValid(std::string_view nummer) const {
  const auto d = toZiffern(nummer);
  // Must come before substr, which throws when the text is shorter than its start position.
  if (d.size() != 11) return false;
  const int amt = zuZahl(nummer.substr(7, 3));
  const bool amtBekannt =
      (1 <= amt && amt <= 100) || amt == 120 || amt == 121 || amt == 888 || amt == 999;
  return amtBekannt && erfuelltLuhn(d);
}

bool KroatienValidator::isValid(std::string_view nummer) const {
  const auto d = toZiffern(nummer);
  return d.size() == 11 && erfuelltMod11und10(d);
}

bool LuxemburgValidator::isValid(std::string_view nummer) const {
  return sindZiffern(nummer, 8) && zuZahl(nummer.substr(6)) == zuZahl(nummer.substr(0, 6)) % 89;
}

bool MaltaValidator::isValid(std::string_view nummer) const {
  const auto d = toZiffern(nummer);
  // The check pair runs from 1 to 37. "10000125" gives 3 + 9 = 12, and 37 - 12 is 25.
  return d.size() == 8 && zuZahl(nummer.substr(0, 6)) > 100000 &&
         zuZahl(nummer.substr(6)) == 37 - gewichteteSumme(d, {3, 4, 6, 7, 8, 9}) % 37;
}

bool PolenValidator::isValid(std::string_view nummer) const {
  const auto d = toZiffern(nummer);
  return d.size() == 10 && d[9] == gewichteteSumme(d, {6, 5, 7, 2, 3, 4, 5, 6, 7}) % 11;
}

bool PortugalValidator::isValid(std::string_view nummer) const {
  const auto d = toZiffern(nummer);
  return d.size() == 9 &&
         d[8] == elferErgaenzung(gewichteteSumme(d, {9, 8, 7, 6, 5, 4, 3, 2})) % 10;
}

bool RumaenienValidator::isValid(std::string_view nummer) const {
  auto d = toZiffern(nummer);
  if (d.size() < 5 || d.size() > 10) return false;
  // Leading zeros line the digits up with the nine weights. "10004" becomes 0000010004, whose sum
  // 7 gives 70 % 11 = 4. The range test above keeps the unsigned subtraction from wrapping.
  d.insert(d.begin(), 10 - d.size(), 0);
  return d[9] == 10 * gewichteteSumme(d, {7, 5, 3, 2, 1, 7, 5, 3, 2}) % 11 % 10;
}

bool SchwedenValidator::isValid(std::string_view nummer) const {
  const auto d = toZiffern(nummer);
  return d.size() == 12 && nummer.ends_with("01") && erfuelltLuhn(std::span(d).first(10));
}

bool SlowakeiValidator::isValid(std::string_view nummer) const {
  return sindZiffern(nummer, 10) && nummer[0] != '0' && istEinesVon(nummer[2], "234789") &&
         restModulo(nummer, 11) == 0;
}

bool SlowenienValidator::isValid(std::string_view nummer) const {
  const auto d = toZiffern(nummer);
  if (d.size() != 8 || d[0] == 0) return false;
  const int ergaenzung = elferErgaenzung(gewichteteSumme(d, {8, 7, 6, 5, 4, 3, 2}));
  // A complement of 10 stands for check digit 0, while a complement of 0 is refused; testing after
  // % 10 would merge the two.
  return ergaenzung != 0 && d[7] == ergaenzung % 10;
}

bool UngarnValidator::isValid(std::string_view nummer) const {
  const auto d = toZiffern(nummer);
  return d.size() == 8 && d[7] == zehnerErgaenzung(gewichteteSumme(d, {9, 7, 3, 1, 9, 7, 3}));
}

bool ZypernValidator::isValid(std::string_view nummer) const {
  constexpr int kErsatzwerte[] = {1, 0, 5, 7, 9, 13, 15, 17, 19, 21};
  const auto d = toZiffern(nummer.substr(0, 8));
  if (nummer.size() != 9 || d.empty() || nummer.starts_with("12")) return false;
  int summe = 0;
  // Digits at even indexes go through the table and the others are added as they are. Eight zeros
  // give 4 * 1 = 4, hence the letter E.
  for (std::size_t i = 0; i < d.size(); i += 2) summe += kErsatzwerte[d[i]] + d[i + 1];
  return nummer[8] == 'A' + summe % 26;
}

}  // namespace velmorrules_45_0
