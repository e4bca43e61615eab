/*
 * Wraps C formatting, number reading and heap copies in owned C++ values. `formatFixed` goes
 * through `formatString`, and `atol` through `atoi`, so a change to either reaches both.
 */
#include "util/c_text.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <limits>
#include <new>

#include "base/text.h"

namespace varn::util {
namespace {

template <typename Char>
CHeapText<Char> duplicate(const Char* text) {
  const std::size_t length = text != nullptr ? std::char_traits<Char>::length(text) : 0;
  // `calloc` zeroes the extra element, so the copy below needs no terminator of its own; a null
  // text yields just that element.
  CHeapText<Char> copy(static_cast<Char*>(std::calloc(length + 1, sizeof(Char))));
  if (!copy) throw std::bad_alloc();
  std::copy_n(text, length, copy.get());
  return copy;
}

}  // namespace

std::string formatFixed(double value, int precision) {
  return base::replaceAll(formatString(std::string::npos, "%.*f", precision, value), ".", ",");
}

std::string formatString(std::size_t maxLength, const char* format, ...) {
  if (format == nullptr) return {};
  std::va_list arguments;
  va_start(arguments, format);
  const int length = std::vsnprintf(nullptr, 0, format, arguments);
  va_end(arguments);
  if (length <= 0) return {};

  std::string text(std::min<std::size_t>(length, maxLength), '\0');
  // The measuring pass used up the argument list, so it is started again.
  va_start(arguments, format);
  std::vsnprintf(text.data(), text.size() + 1, format, arguments);
  va_end(arguments);
  return text;
}

std::int32_t atoi(std::string_view text) {
  using Limits = std::numeric_limits<std::int32_t>;
  // `strtoll` needs a terminated text, hence the copy. "3000000000" fits 64 bits and is then
  // clamped to 2147483647.
  const std::int64_t value = std::strtoll(std::string(text).c_str(), nullptr, 10);
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, Limits::min(), Limits::max()));
}

std::int32_t atol(std::string_view text) {
  return atoi(text);
}

CHeapText<char> duplicateString(const char* text) {
  return duplicate(text);
}

CHeapText<char16_t> duplicateWideString(const char16_t* text) {
  return duplicate(text);
}

}  // namespace varn::util
