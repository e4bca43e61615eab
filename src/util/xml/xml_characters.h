#pragma once

#include <cstddef>
#include <string_view>

namespace varn::util::xml {

/// Whether XML 1.0 can hold the character, raw or as a reference: not the C0 controls but tab, line
/// feed and carriage return, no surrogate, nor U+FFFE and U+FFFF.
constexpr bool isXmlCharacter(char32_t c) {
  if (c < 0x20) return c == '\t' || c == '\n' || c == '\r';
  return (c < 0xD800 || (c > 0xDFFF && c < 0xFFFE)) || (c > 0xFFFF && c <= 0x10FFFF);
}

/// The offset of the first character of a UTF-8 text that is no XML character; npos if there is
/// none. Bytes that begin no valid sequence are passed over.
std::size_t findNonXmlCharacter(std::string_view text);

}  // namespace varn::util::xml
