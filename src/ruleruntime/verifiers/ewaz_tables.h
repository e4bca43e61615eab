#pragma once

#include <cstddef>
#include <set>
#include <string_view>

#include "ruleruntime/values/regex.h"

// How the federal states form the file numbers of assessed values. Any thread may ask.

namespace velmorrules_45_0 {

/// How the check digit is computed.
enum class EWAzVerfahren : int {
  kStandard = 0,
  kLuhn = 1,
  kNiedersachsen = 2,
  kSteuernummer = 3,
  kNordrheinWestfalen = 4,
};

/// A plain value in a constant table; any thread may read it.
struct EWAzBundesland {
  std::string_view kuerzel;
  /// The leading digits of its tax offices: one for BY and NW, two for the others.
  int nummer;
  /// The digits of the stored form.
  std::size_t laenge;
  /// The marker digit that follows the tax office.
  char kennziffer;
  /// How many of the tax office's last digits the screen form shows.
  std::size_t stellenFinanzamt;
  EWAzVerfahren verfahren;
  /// The screen form, for `compilePseudoRegex`.
  std::string_view maske;
};

/// Null when there is no such state.
const EWAzBundesland* findEWAzBundesland(int nummer);
const EWAzBundesland* findEWAzBundesland(std::string_view kuerzel);

/// In a mask 'Z' is a digit, 'B' a capital letter and '-' an optional separator; digits and '@'
/// stand for themselves, and '|' parts alternatives. Throws `std::domain_error` for anything else.
const RegexPattern& compilePseudoRegex(std::string_view maske);

/// The offices that keep assessed values and begin with the two digits of `schluessel`. Throws
/// `std::invalid_argument` when there are none.
std::set<int> createFinanzamtsnummern(int schluessel);

/// The same, built once, and empty when there are none.
const std::set<int>& getFinanzamtsnummern(int schluessel);

}  // namespace velmorrules_45_0
