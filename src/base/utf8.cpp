#include "base/utf8.h"

#include <algorithm>

namespace base {
namespace {

constexpr int kContinuationBits = 6;
constexpr unsigned kContinuationMask = 0x3F;

}  // namespace

char16_t nextCodePoint(std::size_t& position, std::string_view text) {
  if (position >= text.size()) {
    position = std::string_view::npos;
    return kNoCharacter;
  }
  const char lead = text[position++];
  const std::size_t size = sequenceSize(lead);
  if (size == 1) return static_cast<char16_t>(lead);
  if (size == 0) return kNoCharacter;

  const std::string_view tail = text.substr(position, size - 1);
  if (tail.size() != size - 1 || !std::ranges::all_of(tail, isContinuation)) return kNoCharacter;
  unsigned value = lead & (size == 2 ? 0x1F : 0x0F);
  for (const char byte : tail) value = value << kContinuationBits | (byte & kContinuationMask);
  position += tail.size();
  return static_cast<char16_t>(value);
}

void appendCodePoint(std::string& output, char32_t codePoint) {
  constexpr unsigned kLeadMarks[] = {0x00, 0xC0, 0xE0, 0xF0};
  int following = (codePoint >= 0x80) + (codePoint >= 0x800) + (codePoint >= 0x10000);
  output += static_cast<char>(kLeadMarks[following] | codePoint >> following * kContinuationBits);
  while (following-- > 0) {
    const char32_t bits = codePoint >> following * kContinuationBits;
    output += static_cast<char>(0x80 | (bits & kContinuationMask));
  }
}

std::size_t utf8Length(std::string_view text) {
  std::size_t length = 0;
  for (std::size_t position = 0; position < text.size(); ++length) {
    if (nextCodePoint(position, text) == kNoCharacter) return text.size();
  }
  return length;
}

}  // namespace base
