/*
 * Converts between UTF-16 and UTF-8 with Boost's decoders and gives up at the first malformed
 * sequence instead of replacing it. Each decoding call moves the read pointer on and returns a
 * code point or one of two error values, which `isCodePoint` sorts out.
 */
#include "util/utf16.h"

#include <cstddef>
#include <iterator>

#include <boost/locale/utf.hpp>

#include "base/utf8.h"
#include "util/utf8.h"

namespace varn::util {
namespace {

namespace utf = boost::locale::utf;

constexpr bool isCodePoint(utf::code_point decoded) {
  return decoded != utf::illegal && decoded != utf::incomplete;
}

constexpr bool isSurrogate(char16_t unit) {
  return unit >= 0xD800 && unit < 0xE000;
}

constexpr bool isTrailSurrogate(char16_t unit) {
  return unit >= 0xDC00 && unit < 0xE000;
}

}  // namespace

bool isWellFormedUtf16(std::u16string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!isSurrogate(text[i])) continue;
    // The step to the second unit comes before the test for the end, and that before the read, so
    // a lead at the end fails without reading past it. The loop's own step then leaves the pair.
    if (!isLeadSurrogate(text[i]) || ++i == text.size() || !isTrailSurrogate(text[i])) return false;
  }
  return true;
}

bool tryAppendUtf8(std::string& output, std::u16string_view text) {
  // Enough for ASCII, which the largest texts are made of.
  output.reserve(output.size() + text.size());
  for (const auto* next = text.begin(); next != text.end();) {
    if (isAscii(*next)) {
      output += static_cast<char>(*next++);
      continue;
    }
    const utf::code_point decoded = utf::utf_traits<char16_t>::decode(next, text.end());
    // What was appended before the fault stays in `output`.
    if (!isCodePoint(decoded)) return false;
    base::appendCodePoint(output, decoded);
  }
  return true;
}

std::optional<std::u16string> toUtf16(std::string_view text) {
  std::u16string result;
  for (const auto* next = text.begin(); next != text.end();) {
    const utf::code_point decoded = utf::utf_traits<char>::decode(next, text.end());
    if (!isCodePoint(decoded)) return std::nullopt;
    // A code point above U+FFFF becomes two units: F0 9F 98 80 gives D83D DE00.
    utf::utf_traits<char16_t>::encode(decoded, std::back_inserter(result));
  }
  return result;
}

}  // namespace varn::util
