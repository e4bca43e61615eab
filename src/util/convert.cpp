/*
 * Turns numbers, truth values and addresses into text and back without regard to the process's
 * locale. For reading, `parseBool` and the two `parse` templates yield an empty optional for a
 * refused text; the public pairs turn that into an exception through `orThrow`, or into the
 * fallback. What a text may look like is therefore decided in one place for both forms.
 */
#include "util/convert.h"

#include <charconv>
#include <iterator>
#include <locale>
#include <optional>
#include <sstream>

#include <boost/lexical_cast/bad_lexical_cast.hpp>

#include "base/text.h"
#include "util/numeric_text.h"
#include "util/repertoire.h"
#include "util/text.h"
#include "util/utf8.h"

namespace varn::util {
namespace {

constexpr int kFloatDigits = 4;
constexpr int kDoubleDigits = 13;

// `std::to_chars` writes a point in every locale, which then becomes a comma. An exponent appears
// once the digits do not reach: with 4 digits, 12346 gives "1,235e+04".
std::string generalNotation(double value, int digits) {
  // A sign, 13 digits, a point and an exponent such as "e-308" take 20 characters.
  char buffer[32];
  auto* end =
      std::to_chars(buffer, std::end(buffer), value, std::chars_format::general, digits).ptr;
  return base::replaceAll({buffer, end}, ".", ",");
}

std::optional<bool> parseBool(std::string_view text) {
  if (isTrue(text)) return true;
  const std::string word = toLower(text);
  // Any other word is neither true nor false, so it leads to the exception or the fallback.
  if (word == "false" || word == "no" || word == "nein" || word == "0") return false;
  return std::nullopt;
}

template <std::floating_point Number>
std::optional<Number> parse(std::string_view text) {
  std::istringstream in(base::replaceAll(normalizeNumberText(text), ",", "."));
  in.imbue(std::locale::classic());
  Number value = 0;
  // The number has to reach the end of the text; a character left unread refuses the whole, as
  // does a value beyond the type's range.
  if (!(in >> value) || !in.eof()) return std::nullopt;
  return value;
}

template <std::integral Number>
std::optional<Number> parse(std::string_view text) {
  // `std::from_chars` knows no plus sign, so one is dropped here. "+-5" keeps its plus and is
  // refused, as it would otherwise read as -5.
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  Number value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

template <typename Value>
Value orThrow(std::optional<Value> value) {
  if (!value) throw boost::bad_lexical_cast(typeid(std::string), typeid(Value));
  return *value;
}

}  // namespace

std::string toString(bool value) {
  return value ? "true" : "false";
}
std::string toString(float value) {
  return generalNotation(value, kFloatDigits);
}
std::string toString(double value) {
  return generalNotation(value, kDoubleDigits);
}

std::string toString(const void* address) {
  std::ostringstream out;
  // A new stream starts with the global locale; the classic one keeps the text independent of it.
  out.imbue(std::locale::classic());
  out << address;
  return out.str();
}

std::string toHexString(std::uint64_t value, bool upperCase, std::size_t width) {
  // Room for the 16 digits of the largest value; `std::to_chars` adds no terminator.
  char buffer[2 * sizeof value];
  auto* end = std::to_chars(buffer, std::end(buffer), value, 16).ptr;
  const std::string digits = padLeft({buffer, end}, width, '0');
  return upperCase ? toUpper(digits) : digits;
}

bool toBool(std::string_view text) {
  return orThrow(parseBool(text));
}
bool toBool(std::string_view text, bool fallback) {
  return parseBool(text).value_or(fallback);
}

double toDouble(std::string_view text) {
  return orThrow(parse<double>(text));
}
double toDouble(std::string_view text, double fallback) {
  return parse<double>(text).value_or(fallback);
}

float toFloat(std::string_view text) {
  return orThrow(parse<float>(text));
}
float toFloat(std::string_view text, float fallback) {
  return parse<float>(text).value_or(fallback);
}

std::int32_t toInt(std::string_view text) {
  return orThrow(parse<std::int32_t>(text));
}
std::int32_t toInt(std::string_view text, std::int32_t fallback) {
  return parse<std::int32_t>(text).value_or(fallback);
}

// 32 bits wide, whatever the platform's `long` is: "3000000000" throws here too.
std::int32_t toLong(std::string_view text) {
  return toInt(text);
}
std::int32_t toLong(std::string_view text, std::int32_t fallback) {
  return toInt(text, fallback);
}

std::int64_t toInt64(std::string_view text) {
  return orThrow(parse<std::int64_t>(text));
}
std::int64_t toInt64(std::string_view text, std::int64_t fallback) {
  return parse<std::int64_t>(text).value_or(fallback);
}

std::uint32_t toUInt(std::string_view text) {
  return orThrow(parse<std::uint32_t>(text));
}
std::uint32_t toUInt(std::string_view text, std::uint32_t fallback) {
  return parse<std::uint32_t>(text).value_or(fallback);
}

std::uint64_t toUInt64(std::string_view text) {
  return orThrow(parse<std::uint64_t>(text));
}
std::uint64_t toUInt64(std::string_view text, std::uint64_t fallback) {
  return parse<std::uint64_t>(text).value_or(fallback);
}

}  // namespace varn::util
