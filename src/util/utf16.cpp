#include "util/utf16.h"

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

}  // namespace

bool tryAppendUtf8(std::string& output, std::u16string_view text) {
  for (const auto* next = text.begin(); next != text.end();) {
    if (isAscii(*next)) {
      output += static_cast<char>(*next++);
      continue;
    }
    const utf::code_point decoded = utf::utf_traits<char16_t>::decode(next, text.end());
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
    utf::utf_traits<char16_t>::encode(decoded, std::back_inserter(result));
  }
  return result;
}

}  // namespace varn::util
