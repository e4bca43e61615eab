#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Character-oriented text functions. They know the UTF-8 sequences of one to three bytes; a
// four-byte character is undecodable, like a malformed sequence.

namespace velmorrules_45_0 {

/// What decoding gives at the end of a text and at an undecodable sequence.
inline constexpr char16_t kNoCharacter = 0xFFFF;

/// Decodes the character at `position` and moves behind it. At an undecodable sequence the position
/// stays; at the end of the text it becomes `npos`. Overlong forms and surrogates pass.
constexpr char16_t utf8NaechstesZeichen(std::string_view text, std::size_t& position) {
  if (position >= text.size()) {
    position = std::string_view::npos;
    return kNoCharacter;
  }
  const auto lead = static_cast<unsigned char>(text[position]);
  if (lead < 0x80) {
    ++position;
    return lead;
  }
  const std::size_t length = lead < 0xE0 ? 2 : 3;
  if (lead < 0xC0 || lead >= 0xF0 || length > text.size() - position) return kNoCharacter;

  unsigned code = lead & (length == 2 ? 0x1FU : 0x0FU);
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[position + i]);
    if ((next & 0xC0U) != 0x80U) return kNoCharacter;
    code = code << 6U | (next & 0x3FU);
  }
  position += length;
  return static_cast<char16_t>(code);
}

/// The number of characters; the number of bytes when the text holds an undecodable sequence.
int utf8Laenge(std::string_view text);

/// At most `count` characters from character `start` on, all of them for a negative `count`. Ends
/// at the first undecodable sequence.
std::string utf8Teilstring(std::string_view text, int start, int count);

void appendUtf8(std::string& text, char16_t code);

}  // namespace velmorrules_45_0
