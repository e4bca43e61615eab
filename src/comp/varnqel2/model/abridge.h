#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "base/utf8.h"

namespace varn::qel2 {

/// In bytes; far more than any number takes.
inline constexpr std::size_t kMaxRepeatedTextSize = 256;

/// Shortens a text that the input gives once and that is then copied for each of many values. A
/// long one would cost time and memory by the square of the input.
inline std::string abridged(std::string_view text) {
  constexpr std::string_view kEllipsis = "...";
  if (text.size() <= kMaxRepeatedTextSize) return std::string(text);
  std::size_t end = kMaxRepeatedTextSize - kEllipsis.size();
  while (end > 0 && base::isContinuation(text[end])) --end;
  return std::string(text.substr(0, end)).append(kEllipsis);
}

}  // namespace varn::qel2
