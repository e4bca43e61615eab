/*
 * Splits each byte into halves, masks each half into a character of its own and writes the bytes
 * last to first, so "AB" becomes "AhAk". Reading the pairs from the end undoes both steps.
 */
#include "util/scramble.h"

namespace varn::util {
namespace {

// Both keep the output printable.
constexpr int kHighMask = 0x45;
constexpr int kLowMask = 0x6A;

constexpr int kHalfByte = 0x0F;

}  // namespace

std::string scrambleText(std::string_view text) {
  std::string scrambled;
  for (std::size_t end = text.size(); end > 0; --end) {
    const char byte = text[end - 1];
    // A char may be signed, and the shift then drags in sign bits, which the half-byte mask drops.
    scrambled += static_cast<char>((byte >> 4 & kHalfByte) ^ kHighMask);
    scrambled += static_cast<char>((byte & kHalfByte) ^ kLowMask);
  }
  return scrambled;
}

std::string unscrambleText(std::string_view text) {
  if (text.size() % 2 != 0) return {};
  std::string plain;
  for (std::size_t end = text.size(); end > 0; end -= 2) {
    plain += static_cast<char>((text[end - 2] ^ kHighMask) << 4 | (text[end - 1] ^ kLowMask));
  }
  return plain;
}

}  // namespace varn::util
