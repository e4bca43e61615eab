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
  // The controls U+0080 to U+009F, as UTF-8 writes them; a terminal may take the CSI among them as
  // ESC [.
  constexpr unsigned char kC1Lead = 0xC2;
  constexpr unsigned char kC1First = 0x80;
  constexpr unsigned char kC1Last = 0x9F;
  const auto hex = [&](std::string& to, unsigned char code) {
    to.append("\\x").append(1, kHexDigits[code >> 4]).append(1, kHexDigits[code & 0xF]);
  };
  std::string shown;
  shown.reserve(text.size());
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char byte = text[at];
    const auto code = static_cast<unsigned char>(byte);
    if (code == kC1Lead && at + 1 < text.size()) {
      const auto next = static_cast<unsigned char>(text[at + 1]);
      if (next >= kC1First && next <= kC1Last) {
        hex(shown, code);
        hex(shown, next);
        ++at;
        continue;
      }
    }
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
        hex(shown, code);
    }
  }
  return shown;
}

}  // namespace base
