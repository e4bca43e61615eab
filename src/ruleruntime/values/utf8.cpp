#include "ruleruntime/values/utf8.h"

namespace velmorrules_45_0 {

int utf8Laenge(std::string_view text) {
  int count = 0;
  for (std::size_t position = 0; position < text.size(); ++count) {
    if (utf8NaechstesZeichen(text, position) == kNoCharacter) return static_cast<int>(text.size());
  }
  return count;
}

std::string utf8Teilstring(std::string_view text, int start, int count) {
  const long long end = static_cast<long long>(start) + count;
  std::string result;
  std::size_t position = 0;
  for (long long i = 0; position < text.size() && (count < 0 || i < end); ++i) {
    // U+FFFF itself is a character here, so the position tells whether decoding failed.
    const std::size_t before = position;
    const char16_t code = utf8NaechstesZeichen(text, position);
    if (position == before) break;
    if (i >= start) appendUtf8(result, code);
  }
  return result;
}

void appendUtf8(std::string& text, char16_t code) {
  const auto append = [&text](int byte) { text += static_cast<char>(byte); };
  if (code < 0x80) {
    append(code);
    return;
  }
  if (code < 0x800) {
    append(0xC0 | code >> 6);
  } else {
    append(0xE0 | code >> 12);
    append(0x80 | (code >> 6 & 0x3F));
  }
  append(0x80 | (code & 0x3F));
}

}  // namespace velmorrules_45_0
