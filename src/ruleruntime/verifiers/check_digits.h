#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

// The arithmetic that check digits are made of.

namespace velmorrules_45_0 {

constexpr bool istGrossbuchstabe(char c) {
  return 'A' <= c && c <= 'Z';
}

constexpr bool istEinesVon(char c, std::string_view zeichen) {
  return zeichen.find(c) != std::string_view::npos;
}

/// Requires a digit.
constexpr int Ziffernwert(char c) {
  return c - '0';
}

/// Whether the text is exactly `anzahl` digits.
bool sindZiffern(std::string_view text, std::size_t anzahl);

/// The value of each digit; empty if the text holds anything else.
std::vector<int> toZiffern(std::string_view text);

/// Requires at most nine digits and nothing else.
constexpr int zuZahl(std::string_view ziffern) {
  int zahl = 0;
  for (const char c : ziffern) zahl = 10 * zahl + Ziffernwert(c);
  return zahl;
}

/// The sum of the leading digits, each times its weight. Requires a digit for every weight.
int gewichteteSumme(std::span<const int> ziffern, std::span<const int> gewichte);
int gewichteteSumme(std::span<const int> ziffern, std::initializer_list<int> gewichte);

/// What the sum lacks to a multiple of 10.
constexpr int zehnerErgaenzung(int summe) {
  return (10 - summe % 10) % 10;
}

/// What the sum lacks to a multiple of 11. That may be 10, which equals no digit.
constexpr int elferErgaenzung(int summe) {
  return (11 - summe % 11) % 11;
}

/// The cross sum of twice a digit.
constexpr int verdoppelteQuersumme(int ziffer) {
  return 2 * ziffer % 10 + ziffer / 5;
}

/// Luhn's sum, which doubles the last digit and every second one before it.
int luhnSumme(std::span<const int> ziffern);

/// Whether the last digit is the Luhn check digit of the others. Requires a digit.
bool erfuelltLuhn(std::span<const int> ziffern);

/// Whether the last digit is the ISO 7064 MOD 11,10 check digit of the others. Requires a digit.
bool erfuelltMod11und10(std::span<const int> ziffern);

/// The remainder of a number of any length, in which 'A' to 'Z' stand for the digits "10" to "35",
/// '+' for "36" and '*' for "37". None if the text holds any other character.
std::optional<int> restModulo(std::string_view text, int modul);

}  // namespace velmorrules_45_0
