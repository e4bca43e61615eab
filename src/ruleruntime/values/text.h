#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Byte-oriented text functions, independent of the locale. A returned view points into `text`.
// Those that util shares, such as `trimLeft` and `replaceAll`, are in `base/text.h`.

namespace velmorrules_45_0 {

/// The text that stands for "not set".
inline constexpr std::string_view kNullText = "null";

constexpr bool isNullOrEmpty(std::string_view text) {
  return text.empty() || text == kNullText;
}

/// Whether the first byte is a blank or a tab.
constexpr bool startsWithBlank(std::string_view text) {
  return text.starts_with(' ') || text.starts_with('\t');
}

/// Whether the last byte is a blank or a tab.
constexpr bool endsWithBlank(std::string_view text) {
  return text.ends_with(' ') || text.ends_with('\t');
}

/// Whether nothing remains after trimming blanks, then tabs, then line feeds, then carriage
/// returns, each kind once: " \t \t" is not blank.
bool isBlank(std::string_view text);

/// `base::joinWithString` with a separator of one byte.
std::string joinWithChar(std::span<const std::string> texts, char separator);

/// The pieces between separators, empty ones included; there is always at least one. Where this
/// cuts at one byte, util's `split` cuts at any character of a set.
std::vector<std::string> split(std::string_view text, char separator);

/// Unlike `base::trimLeft`, leaves a text made only of `bytes` unchanged.
/// These compare bytes, where util's `trimRight` and `trim` compare characters at the right end.
std::string_view trimRight(std::string_view text, std::string_view bytes);
std::string_view trim(std::string_view text, std::string_view bytes);
/// Trims " \t\n\v\f\r": util's `kWhitespace` lacks the vertical tab and the form feed.
std::string_view trimWhitespace(std::string_view text);

/// The text without its first and last byte.
std::string_view stripEnclosing(std::string_view text);

std::string replaceChar(std::string_view text, char from, char to);
/// Replaces every byte that is one of `bytes`.
std::string replaceChars(std::string_view text, std::string_view bytes,
                         std::string_view replacement);

/// Lowers ASCII letters only, where util's `toLower` lowers every letter of its repertoire.
std::string toLower(std::string_view text);

/// -1, 0 or 1 by the first difference of the bytes taken as signed, ASCII letters in upper case.
/// util's `compareIgnoreCase` lowers letters beyond ASCII and takes bytes as unsigned.
int compareIgnoringCase(std::string_view a, std::string_view b);

/// The decimal number at the start, after white space and a sign, clamped; 0 when there is none.
std::int32_t toLong(std::string_view text);

inline std::string intToText(int number) {
  return std::to_string(number);
}

}  // namespace velmorrules_45_0
