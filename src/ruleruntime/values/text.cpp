/*
 * Cuts, trims, replaces, compares and parses text byte by byte. The trimming functions build on
 * `trimRight` and `base::trimLeft` and return views without copying, while splitting and replacing
 * return strings of their own.
 */
#include "ruleruntime/values/text.h"

#include <algorithm>
#include <limits>

#include "base/text.h"

namespace velmorrules_45_0 {
namespace {

constexpr std::string_view kWhitespace = " \t\n\v\f\r";
constexpr char kCaseDistance = 'a' - 'A';

char asciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c + kCaseDistance) : c;
}

// The cast makes bytes from 0x80 on negative whatever the platform's `char`, so they sort before
// ASCII.
signed char signedUpper(char c) {
  return static_cast<signed char>(c >= 'a' && c <= 'z' ? c - kCaseDistance : c);
}

}  // namespace

bool isBlank(std::string_view text) {
  for (const std::string_view kind : {" ", "\t", "\n", "\r"}) text = trim(text, kind);
  return text.empty();
}

std::string joinWithChar(std::span<const std::string> texts, char separator) {
  return base::joinWithString(texts, {&separator, 1});
}

std::vector<std::string> split(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  for (;;) {
    const std::size_t end = text.find(separator);
    // "a;;b" gives "a", "" and "b"; a separator at the end adds a last empty piece.
    pieces.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) return pieces;
    text.remove_prefix(end + 1);
  }
}

std::string_view trimRight(std::string_view text, std::string_view bytes) {
  const std::size_t last = text.find_last_not_of(bytes);
  return last == std::string_view::npos ? text : text.substr(0, last + 1);
}

std::string_view trim(std::string_view text, std::string_view bytes) {
  // A text made only of `bytes` passes `trimRight` whole and is emptied by `trimLeft`.
  return base::trimLeft(trimRight(text, bytes), bytes);
}

std::string_view trimWhitespace(std::string_view text) {
  return trim(text, kWhitespace);
}

std::string_view stripEnclosing(std::string_view text) {
  // The two bytes are dropped whatever they are; a text with fewer than two gives an empty view.
  return text.size() < 2 ? std::string_view() : text.substr(1, text.size() - 2);
}

std::string replaceChar(std::string_view text, char from, char to) {
  std::string result(text);
  std::ranges::replace(result, from, to);
  return result;
}

std::string replaceChars(std::string_view text, std::string_view bytes,
                         std::string_view replacement) {
  std::string result;
  for (const char c : text) {
    // Each byte is tested alone, so a multi-byte character in `bytes` would match by its single
    // bytes.
    if (bytes.find(c) == std::string_view::npos) {
      result += c;
    } else {
      result += replacement;
    }
  }
  return result;
}

std::string toLower(std::string_view text) {
  std::string result(text);
  std::ranges::transform(result, result.begin(), asciiLower);
  return result;
}

int compareIgnoringCase(std::string_view a, std::string_view b) {
  const auto [inA, inB] = std::ranges::mismatch(a, b, {}, signedUpper, signedUpper);
  // A text that is a prefix of the other sorts first: "ab" before "ABC".
  if (inA == a.end()) return inB == b.end() ? 0 : -1;
  return inB != b.end() && signedUpper(*inA) < signedUpper(*inB) ? -1 : 1;
}

std::int32_t toLong(std::string_view text) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();

  text = base::trimLeft(text, kWhitespace);
  const bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) text.remove_prefix(1);

  // The negative range reaches one further, to -2147483648.
  const std::int64_t limit = negative ? kMax + 1 : kMax;
  std::int64_t magnitude = 0;
  for (const char c : text) {
    if (!base::isAsciiDigit(c)) break;
    // Clamping at each digit keeps the next `magnitude * 10` far within 64 bits, however many
    // digits follow.
    magnitude = std::min(magnitude * 10 + (c - '0'), limit);
  }
  return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

}  // namespace velmorrules_45_0
