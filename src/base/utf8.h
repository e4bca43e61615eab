#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The UTF-8 that every layer shares. Only sequences of one to three bytes are valid here, so a code
// point has 16 bits; a four-byte character is invalid, like a malformed sequence. Positions are
// byte offsets.

namespace base {

/// What is read at the end of a text and from an invalid byte.
inline constexpr char16_t kNoCharacter = 0xFFFF;

/// Whether a byte belongs to a sequence but does not begin it.
constexpr bool isContinuation(char byte) {
  return (byte & 0xC0) == 0x80;
}

/// How many bytes a lead byte announces, itself included; 0 if it is none.
constexpr std::size_t sequenceSize(char lead) {
  if ((lead & 0x80) == 0) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  return (lead & 0xF0) == 0xE0 ? 3 : 0;
}

/// Reads the character at `position` and moves behind it: by one for an invalid byte, to npos at
/// the end. Overlong forms and surrogates pass.
char16_t nextCodePoint(std::size_t& position, std::string_view text);

/// Writes one to three bytes, or four above U+FFFF. Requires `codePoint <= 0x10FFFF`.
void appendCodePoint(std::string& output, char32_t codePoint);

/// The number of characters; the number of bytes if one of them reads as `kNoCharacter`.
std::size_t utf8Length(std::string_view text);

}  // namespace base
