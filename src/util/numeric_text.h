#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

/// Numbers written as German text: an optional sign, digits, at most one decimal comma. Blanks
/// around the number and behind its sign are tolerated; no text makes a function fail.
namespace varn::util {

/// The trimmed text without its sign.
std::string stripSign(std::string_view text);

/// `stripSign`, but "0" in place of nothing.
std::string unsignedDigits(std::string_view text);

/// " - 0042 " gives "-0042".
std::string normalizeInteger(std::string_view text);

/// The digits filled with zeros to `width`; `zeroPadNumber` keeps a "-" in front of them.
std::string zeroPadDigits(std::string_view text, std::size_t width);
std::string zeroPadNumber(std::string_view text, std::size_t width);

/// Makes a digit follow the sign: " -,5" gives "-0,5". A blank text gives the empty one.
std::string normalizeNumberText(std::string_view text);

/// Drops leading zeros: " -007,50 " gives "-7,50", "00,5" gives "0,5"; ",5" stays.
std::string normalizeDecimal(std::string_view text);

bool isInteger(std::string_view text);
bool isDecimal(std::string_view text);
bool hasTwoDecimalPlaces(std::string_view text);

/// "-1234567,89" gives "-1.234.567,89". Does not trim.
std::string insertThousandsSeparators(std::string_view text);

/// The decimal point of the process-wide locale.
std::string globalDecimalPoint();

/// The value of a text that `isDecimal`, else 0. The integer form drops the fraction.
double parseDecimalLenient(std::string_view text);
float toFloatLenient(std::string_view text);
std::int64_t parseIntegerLenient(std::string_view text);

}  // namespace varn::util
