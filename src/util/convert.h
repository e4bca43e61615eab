#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

/// Numbers to text and back, whatever the process's locale; fractions have a decimal comma.
///
/// Each conversion from text has two forms: the strict one throws `boost::bad_lexical_cast`, which
/// is a `std::bad_cast`; the other returns `fallback` instead.
namespace varn::util {

template <std::integral Integer>
std::string toString(Integer value) {
  return std::to_string(value);
}

/// "true" or "false".
std::string toString(bool value);

/// General notation with 4 and with 13 significant digits.
std::string toString(float value);
std::string toString(double value);

std::string toString(const void* address);
std::string toString(const char* text) = delete;

/// At least `width` hexadecimal digits, without a prefix.
std::string toHexString(std::uint64_t value, bool upperCase, std::size_t width);

/// Two hexadecimal digits for each byte of the type.
template <std::unsigned_integral Unsigned>
std::string toHexString(Unsigned value, bool upperCase) {
  return toHexString(value, upperCase, 2 * sizeof value);
}

/// "true", "yes", "ja", "ok", "1" or "false", "no", "nein", "0", in any case.
bool toBool(std::string_view text);
bool toBool(std::string_view text, bool fallback);

/// A decimal number with a comma or a point; blanks around it and behind its sign are allowed.
double toDouble(std::string_view text);
double toDouble(std::string_view text, double fallback);
float toFloat(std::string_view text);
float toFloat(std::string_view text, float fallback);

/// An optional sign and digits, without blanks, within the type's range.
std::int32_t toInt(std::string_view text);
std::int32_t toInt(std::string_view text, std::int32_t fallback);
std::int32_t toLong(std::string_view text);
std::int32_t toLong(std::string_view text, std::int32_t fallback);
std::int64_t toInt64(std::string_view text);
std::int64_t toInt64(std::string_view text, std::int64_t fallback);

/// The same, but a "-" is refused.
std::uint32_t toUInt(std::string_view text);
std::uint32_t toUInt(std::string_view text, std::uint32_t fallback);
std::uint64_t toUInt64(std::string_view text);
std::uint64_t toUInt64(std::string_view text, std::uint64_t fallback);

/// For generic code that holds a text or already a number.
constexpr std::int32_t toInt(std::int32_t value) {
  return value;
}
constexpr std::int32_t toLong(std::int32_t value) {
  return value;
}
constexpr std::int64_t toInt64(std::int32_t value) {
  return value;
}

}  // namespace varn::util
