#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "base/utf8.h"

// Character-oriented text functions. They know the UTF-8 sequences of one to three bytes; a
// four-byte character is undecodable, like a malformed sequence. The length of a text and the
// encoding of a character are in `base/utf8.h`.

namespace velmorrules_45_0 {

/// Decodes the character at `position` and moves behind it. At an undecodable sequence the position
/// stays, where `base::nextCodePoint` steps over the lead byte; at the end of the text it becomes
/// `npos`. Overlong forms and surrogates pass.
constexpr char16_t utf8NaechstesZeichen(std::string_view text, std::size_t& position) {
  if (position >= text.size()) {
    position = std::string_view::npos;
    return base::kNoCharacter;
  }
  const auto lead = static_cast<unsigned char>(text[position]);
  if (lead < 0x80) {
    ++position;
    return lead;
  }
  const std::size_t length = lead < 0xE0 ? 2 : 3;
  if (lead < 0xC0 || lead >= 0xF0 || length > text.size() - position) return base::kNoCharacter;

  unsigned code = lead & (length == 2 ? 0x1FU : 0x0FU);
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[position + i]);
    if ((next & 0xC0U) != 0x80U) return base::kNoCharacter;
    code = code << 6U | (next & 0x3FU);
  }
  position += length;
  return static_cast<char16_t>(code);
}

/// At most `count` characters from character `start` on, all of them for a negative `count`. Ends
/// at the first undecodable sequence.
std::string utf8Teilstring(std::string_view text, int start, int count);

}  // namespace velmorrules_45_0
