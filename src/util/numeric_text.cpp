/*
 * Checks, normalises and parses number texts, mostly by taking the sign off and putting it back.
 * `stripSign` yields the bare digits, while `minusOf` looks at the original text again, so a minus
 * survives and a plus is dropped. The lenient parsers first ask `isDecimal` and return 0 for
 * whatever it rejects, so the conversions behind them see only digits and at most one comma.
 */
#include "util/numeric_text.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <locale>
#include <sstream>

#include "base/text.h"
#include "util/text.h"
#include "util/utf8.h"

namespace varn::util {
namespace {

constexpr std::size_t kGroupSize = 3;

bool hasSign(std::string_view text) {
  return text.starts_with('+') || text.starts_with('-');
}

std::string minusOf(std::string_view text) {
  return base::trimLeft(text, kWhitespace).starts_with('-') ? "-" : "";
}

// The comma may stand anywhere: ",5", "5," and even "," pass with one allowed. A lone sign fails
// for want of digits, and "--5" because only one sign is stripped.
bool isNumber(std::string_view text, std::size_t maxCommas) {
  const std::string digits = stripSign(text);
  return !digits.empty() && digits.find_first_not_of("0123456789,") == std::string::npos &&
         base::countChar(digits, ',') <= maxCommas;
}

}  // namespace

std::string stripSign(std::string_view text) {
  const std::string trimmed = trim(text);
  return hasSign(trimmed) ? std::string(base::trimLeft(trimmed.substr(1), kWhitespace)) : trimmed;
}

std::string unsignedDigits(std::string_view text) {
  const std::string digits = stripSign(text);
  return digits.empty() ? "0" : digits;
}

std::string normalizeInteger(std::string_view text) {
  return minusOf(text) + unsignedDigits(text);
}

std::string zeroPadDigits(std::string_view text, std::size_t width) {
  return padLeft(unsignedDigits(text), width, '0');
}

// The sign does not count towards the width: "-42" at width 5 gives "-00042".
std::string zeroPadNumber(std::string_view text, std::size_t width) {
  return minusOf(text) + zeroPadDigits(text, width);
}

std::string normalizeNumberText(std::string_view text) {
  // Needed because `unsignedDigits` would turn a blank text into "0". A lone "-" is not blank and
  // gives "-0".
  if (base::trimLeft(text, kWhitespace).empty()) return {};
  const std::string rest = unsignedDigits(text);
  return minusOf(text) + (base::isAsciiDigit(rest.front()) ? "" : "0") + rest;
}

std::string normalizeDecimal(std::string_view text) {
  std::string rest = unsignedDigits(text);
  if (rest.starts_with('0')) {
    rest = std::string(base::trimLeft(rest, "0"));
    // Restores the zero where trimming took too much: "000" became empty and "00,5" became ",5".
    if (rest.empty() || rest.starts_with(',')) rest = '0' + rest;
  }
  return minusOf(text) + rest;
}

bool isInteger(std::string_view text) {
  return isNumber(text, 0);
}

bool isDecimal(std::string_view text) {
  return isNumber(text, 1);
}

bool hasTwoDecimalPlaces(std::string_view text) {
  const std::string trimmed = trim(text);
  // The size test keeps the index from wrapping below zero; in "7,50" the comma is at 4 - 3 = 1.
  return isDecimal(trimmed) && trimmed.size() >= 3 && trimmed[trimmed.size() - 3] == ',';
}

std::string insertThousandsSeparators(std::string_view text) {
  const std::size_t begin = hasSign(text) ? 1 : 0;
  // Without a comma `rfind` gives `npos`, and the minimum makes the whole text the integer part.
  const std::size_t end = std::min(text.rfind(','), text.size());
  std::string grouped;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // For "1234567,89" `end` is 7, so points go in before positions 1 and 4. `i > begin` keeps
    // "-123" from becoming "-.123".
    if (i > begin && i < end && (end - i) % kGroupSize == 0) grouped += '.';
    grouped += text[i];
  }
  return grouped;
}

std::string globalDecimalPoint() {
  return {std::use_facet<std::numpunct<char>>(std::locale()).decimal_point()};
}

double parseDecimalLenient(std::string_view text) {
  if (!isDecimal(text)) return 0;
  // A new stream takes the global locale, so the comma must become that locale's decimal point to
  // be read.
  std::istringstream in(base::replaceAll(normalizeNumberText(text), ",", globalDecimalPoint()));
  double value = 0;
  in >> value;
  return value;
}

float toFloatLenient(std::string_view text) {
  static_assert(std::numeric_limits<float>::is_iec559, "too large a value must become infinite");
  return static_cast<float>(parseDecimalLenient(text));
}

std::int64_t parseIntegerLenient(std::string_view text) {
  if (!isDecimal(text)) return 0;
  // Normalising joins sign and digits, since `strtoll` accepts no blank between them: "- 12,9"
  // gives -12. Values out of range end at the nearest 64-bit limit.
  return std::strtoll(normalizeInteger(substringBefore(text, ",")).c_str(), nullptr, 10);
}

}  // namespace varn::util
