#pragma once

#include <span>
#include <string_view>

// The stand-in host's tax-office data. It is unofficial: each row is borne out by one sample
// number, and Berlin's choice of method by none.
//
// `land` is the first two digits of a stored tax number, so Bavaria is 91 and 92, and North
// Rhine-Westphalia 51 to 53. An unknown one gives zeros, empty texts and empty lists. Everything
// returned points to constants; any thread may ask.

namespace varn::host {

/// How a federal state writes its tax numbers on screen: prefix, the last digits of the office,
/// separator 1, district, separator 2, distinguishing number, separator 3, check digit.
struct TaxNumberFormat {
  int districtDigits = 0;
  int officeDigits = 0;
  int distinguishingDigits = 0;
  std::string_view prefix = {};
  std::string_view separator1 = {};
  std::string_view separator2 = {};
  std::string_view separator3 = {};
};

/// How the check digit follows from the twelve digits before it.
struct CheckDigitMethod {
  std::string_view name = {};
  std::span<const int> factors = {};
  /// Empty for all but the "2er-Verfahren".
  std::span<const int> summands = {};
};

TaxNumberFormat taxNumberFormat(int land);

/// Only in Berlin do the four-digit office and the district matter.
CheckDigitMethod checkDigitMethod(int land, int office, int district);

/// "BW" for 28.
std::string_view landAbbreviation(int land);

/// True for every four-digit number that begins with a known `land`.
bool isTaxOffice(int office);

/// Whether this is the abbreviation of a federal state or an ISO 3166 alpha-2 country code.
bool isKnownAbbreviation(std::string_view abbreviation);

}  // namespace varn::host
