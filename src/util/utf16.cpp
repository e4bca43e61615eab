#include "util/utf16.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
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

/// What a first byte announces: the size of its sequence and the range of the second byte. Of
/// Unicode's table of well-formed byte sequences, the ranges that keep out overlong forms,
/// surrogates and what lies above U+10FFFF.
struct Lead {
  int size;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
};

constexpr Lead leadOf(unsigned char byte) {
  if (byte < 0x80) return {1};
  if (byte < 0xC2) return {0};
  if (byte < 0xE0) return {2};
  if (byte == 0xE0) return {3, 0xA0};
  if (byte == 0xED) return {3, 0x80, 0x9F};
  if (byte < 0xF0) return {3};
  if (byte == 0xF0) return {4, 0x90};
  if (byte < 0xF4) return {4};
  if (byte == 0xF4) return {4, 0x80, 0x8F};
  return {0};
}

/// Where the first byte at or after `at` stands that is no ASCII, or the end.
std::size_t skipAscii(const unsigned char* bytes, std::size_t at, std::size_t size) {
  constexpr std::uint64_t kHighBits = 0x8080'8080'8080'8080;
  for (std::uint64_t word = 0; at + sizeof word <= size; at += sizeof word) {
    std::memcpy(&word, bytes + at, sizeof word);
    if ((word & kHighBits) != 0) break;
  }
  while (at < size && bytes[at] < 0x80) ++at;
  return at;
}

}  // namespace

bool isWellFormedUtf16(std::u16string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!isSurrogate(text[i])) continue;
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

std::optional<Utf8Check::Fault> Utf8Check::next(std::string_view piece) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(piece.data());
  for (std::size_t at = 0; at < piece.size(); ++at) {
    if (missing_ == 0) {
      at = skipAscii(bytes, at, piece.size());
      if (at == piece.size()) break;
      const Lead lead = leadOf(bytes[at]);
      if (lead.size == 0) return Fault{.at = at, .byte = bytes[at], .place = 1, .size = 1};
      size_ = lead.size;
      missing_ = lead.size - 1;
      low_ = lead.low;
      high_ = lead.high;
    } else if (bytes[at] < low_ || bytes[at] > high_) {
      return Fault{.at = at, .byte = bytes[at], .place = size_ - missing_ + 1, .size = size_};
    } else {
      --missing_;
      low_ = Lead{}.low;
      high_ = Lead{}.high;
    }
  }
  return std::nullopt;
}

std::size_t firstFaultOfUtf8(std::string_view text) {
  Utf8Check check;
  if (const std::optional<Utf8Check::Fault> fault = check.next(text)) {
    return fault->at - static_cast<std::size_t>(fault->place - 1);
  }
  return check.unfinished() > 0 ? text.size() - static_cast<std::size_t>(check.unfinished())
                                : std::string_view::npos;
}

}  // namespace varn::util
