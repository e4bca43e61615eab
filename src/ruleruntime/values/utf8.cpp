#include "ruleruntime/values/utf8.h"

namespace velmorrules_45_0 {

std::string utf8Teilstring(std::string_view text, int start, int count) {
  const long long end = static_cast<long long>(start) + count;
  std::string result;
  std::size_t position = 0;
  for (long long i = 0; position < text.size() && (count < 0 || i < end); ++i) {
    // U+FFFF itself is a character here, so the position tells whether decoding failed.
    const std::size_t before = position;
    const char16_t code = utf8NaechstesZeichen(text, position);
    if (position == before) break;
    if (i >= start) base::appendCodePoint(result, code);
  }
  return result;
}

}  // namespace velmorrules_45_0
