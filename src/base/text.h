#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

// Byte-oriented text functions that every layer shares, independent of the locale. A returned view
// points into `text`.

namespace base {

constexpr bool isAsciiDigit(char16_t c) {
  return c >= '0' && c <= '9';
}

/// An empty prefix or suffix matches any text, a longer one none.
constexpr bool startsWith(std::string_view text, std::string_view prefix) {
  return text.starts_with(prefix);
}

constexpr bool endsWith(std::string_view text, std::string_view suffix) {
  return text.ends_with(suffix);
}

std::size_t countChar(std::string_view text, char byte);

/// The texts with `separator` between neighbours; empty for none.
std::string joinWithString(std::span<const std::string> texts, std::string_view separator);

/// The text without its leading run of bytes that occur in `bytes`.
std::string_view trimLeft(std::string_view text, std::string_view bytes);

/// Replaces from left to right and does not search a replacement again. An empty `search` finds
/// nothing.
std::string replaceAll(std::string_view text, std::string_view search,
                       std::string_view replacement);

/// The text as a message shows it: each control byte (below 0x20, and 0x7F) written as "\0",
/// "\t", "\n", "\r" or "\xHH" (two lower-case hex digits), and so each byte that is not part of
/// valid UTF-8 (a stray byte, an overlong form, a surrogate) and each byte of a character that
/// steers a terminal or the direction of text: the C1 controls (U+0080 to U+009F), the
/// bidirectional controls (U+061C, U+200E, U+200F, U+202A to U+202E, U+2066 to U+2069) and the
/// line and paragraph separators (U+2028, U+2029). A name can so neither end the line, nor steer a
/// terminal, nor show other than its bytes. Every other character stays, a backslash and an umlaut
/// too, so that escaping the result again changes nothing.
std::string escapeControls(std::string_view text);

}  // namespace base
