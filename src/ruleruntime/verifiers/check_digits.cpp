/*
 * Computes weighted sums, Luhn, MOD 11,10 and remainders of long numbers for the verifiers. The
 * digit methods work on values from 0 to 9, which toZiffern makes from text, and expect the check
 * digit last.
 */
#include "ruleruntime/verifiers/check_digits.h"

#include <algorithm>
#include <numeric>

#include "base/text.h"

namespace velmorrules_45_0 {

bool sindZiffern(std::string_view text, std::size_t anzahl) {
  return text.size() == anzahl && std::ranges::all_of(text, base::isAsciiDigit);
}

std::vector<int> toZiffern(std::string_view text) {
  // An empty text gives the same empty result as an invalid one.
  if (!std::ranges::all_of(text, base::isAsciiDigit)) return {};
  std::vector<int> ziffern(text.size());
  std::ranges::transform(text, ziffern.begin(), Ziffernwert);
  return ziffern;
}

int gewichteteSumme(std::span<const int> ziffern, std::span<const int> gewichte) {
  // The weights set the length, so digits beyond them, such as a check digit at the end, are left
  // out.
  return std::inner_product(gewichte.begin(), gewichte.end(), ziffern.begin(), 0);
}

int gewichteteSumme(std::span<const int> ziffern, std::initializer_list<int> gewichte) {
  return gewichteteSumme(ziffern, std::span(gewichte));
}

int luhnSumme(std::span<const int> ziffern) {
  int summe = 0;
  // Starts so that the last digit is doubled whatever the length: 1, 2, 3 gives 2 + 2 + 6 = 10.
  bool verdoppelt = ziffern.size() % 2 == 1;
  for (const int ziffer : ziffern) {
    summe += verdoppelt ? verdoppelteQuersumme(ziffer) : ziffer;
    verdoppelt = !verdoppelt;
  }
  return summe;
}

bool erfuelltLuhn(std::span<const int> ziffern) {
  return ziffern.back() == zehnerErgaenzung(luhnSumme(ziffern.first(ziffern.size() - 1)));
}

bool erfuelltMod11und10(std::span<const int> ziffern) {
  int produkt = 10;
  for (const int ziffer : ziffern.first(ziffern.size() - 1)) {
    const int summe = (produkt + ziffer) % 10;
    // A sum of 0 counts as 10, which keeps the product from ever becoming 0.
    produkt = 2 * (summe == 0 ? 10 : summe) % 11;
  }
  return ziffern.back() == (11 - produkt) % 10;
}

std::optional<int> restModulo(std::string_view text, int modul) {
  constexpr std::string_view kZeichen = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ+*";
  int rest = 0;
  for (const char c : text) {
    const std::size_t wert = kZeichen.find(c);
    if (wert == std::string_view::npos) return std::nullopt;
    // A letter adds two decimal digits, hence the factor 100: "A1" is 10 * 10 + 1 = 101, which
    // leaves 4 modulo 97.
    rest = ((base::isAsciiDigit(c) ? 10 : 100) * rest + static_cast<int>(wert)) % modul;
  }
  return rest;
}

}  // namespace velmorrules_45_0
