#include "base/text.h"

#include <algorithm>
#include <utility>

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

namespace {

/// The code point of the UTF-8 sequence at the start of `text`, and its length; a length of 0 where
/// it is none: a stray or missing continuation byte, an overlong form, a surrogate or more than
/// U+10FFFF.
std::pair<char32_t, std::size_t> decodeStrictly(std::string_view text) {
  const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return {lead, 1};
  const std::size_t size = lead >= 0xC2 && lead <= 0xDF   ? 2
                           : lead >= 0xE0 && lead <= 0xEF ? 3
                           : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                          : 0;
  if (size == 0 || text.size() < size) return {0, 0};
  char32_t code = lead & (0x7F >> size);
  for (std::size_t at = 1; at < size; ++at) {
    if ((byte(at) & 0xC0) != 0x80) return {0, 0};
    code = (code << 6) | (byte(at) & 0x3F);
  }
  constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kLeast[size] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {0, 0};
  return {code, size};
}

/// Characters that a terminal or an editor takes for an instruction rather than text: the C1
/// controls, those that reorder text around them (bidirectional controls), and those that end a
/// line or a paragraph.
bool steers(char32_t code) {
  return (code >= 0x80 && code <= 0x9F) || code == 0x061C || code == 0x200E || code == 0x200F ||
         (code >= 0x2028 && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
}

}  // namespace

std::string escapeControls(std::string_view text) {
  constexpr std::string_view kHexDigits = "0123456789abcdef";
  const auto hex = [&](std::string& to, unsigned char code) {
    to.append("\\x").append(1, kHexDigits[code >> 4]).append(1, kHexDigits[code & 0xF]);
  };
  std::string shown;
  shown.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const auto [code, size] = decodeStrictly(text.substr(at));
    if (size > 1 && !steers(code)) {
      shown.append(text.substr(at, size));
      at += size;
      continue;
    }
    if (size > 1) {
      for (const char byte : text.substr(at, size)) hex(shown, static_cast<unsigned char>(byte));
      at += size;
      continue;
    }
    const char byte = text[at++];
    if (size == 1 && code >= 0x20 && code != 0x7F) {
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
        hex(shown, static_cast<unsigned char>(byte));
    }
  }
  return shown;
}

}  // namespace base
