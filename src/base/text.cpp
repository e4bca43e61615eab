#include "base/text.h"

#include <algorithm>

namespace base {

std::size_t countChar(std::string_view text, char byte) {
  return std::ranges::count(text, byte);
}

std::string joinWithString(std::span<const std::string> texts, std::string_view separator) {
  if (texts.empty()) return {};
  std::string joined = texts.front();
  for (const std::string& text : texts.subspan(1)) joined.append(separator).append(text);
  return joined;
}

std::string_view trimLeft(std::string_view text, std::string_view bytes) {
  return text.substr(std::min(text.find_first_not_of(bytes), text.size()));
}

std::string replaceAll(std::string_view text, std::string_view search,
                       std::string_view replacement) {
  if (search.empty()) return std::string(text);
  std::string result;
  for (auto at = text.find(search); at != std::string_view::npos; at = text.find(search)) {
    result.append(text.substr(0, at)).append(replacement);
    text.remove_prefix(at + search.size());
  }
  result += text;
  return result;
}

std::string escapeControls(std::string_view text) {
  constexpr std::string_view kHexDigits = "0123456789abcdef";
  std::string shown;
  shown.reserve(text.size());
  for (const char byte : text) {
    const auto code = static_cast<unsigned char>(byte);
    if (code >= 0x20 && code != 0x7F) {
      shown += byte;
      continue;
    }
    switch (byte) {
      case '\0':
        shown += "\\0";
        break;
      case '\t':
        shown += "\\t";
        break;
      case '\n':
        shown += "\\n";
        break;
      case '\r':
        shown += "\\r";
        break;
      default:
        shown.append("\\x").append(1, kHexDigits[code >> 4]).append(1, kHexDigits[code & 0xF]);
    }
  }
  return shown;
}

}  // namespace base
