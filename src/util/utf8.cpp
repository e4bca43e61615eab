/*
 * Handles UTF-8 by decoding it into 16-bit code points, working on those and encoding the result
 * again, or by finding byte offsets where the original bytes can be kept. The searches share one
 * forward scan that differs only in its predicate and in whether it stops at the first match.
 * Apart from that stands `Utf8Check`, a small state machine that keeps the unfinished sequence
 * between calls, so its pieces must come in order.
 */
#include "util/utf8.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <utility>

#include "base/utf8.h"

namespace varn::util {
namespace {

using base::appendCodePoint;
using base::isAsciiDigit;
using base::isContinuation;
using base::kNoCharacter;
using base::nextCodePoint;
using base::sequenceSize;
using base::utf8Length;

constexpr std::size_t kNpos = std::string_view::npos;

/// What a first byte announces: the size of its sequence and the range of the second byte. Of
/// Unicode's table of well-formed byte sequences, the ranges that keep out overlong forms,
/// surrogates and what lies above U+10FFFF.
struct Lead {
  int size;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
};

// Size 0 marks a byte that begins no sequence. The narrowed ranges shut out the neighbours of what
// is valid: E0 9F BF would be an overlong U+07FF, ED A0 80 the surrogate U+D800, F0 8F BF BF an
// overlong U+FFFF and F4 90 80 80 would be U+110000. E0 and ED must be tested before the general
// range below F0, which would take them in.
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
    // Copying avoids an unaligned read. The mask is the same in each byte, so byte order does not
    // matter; which byte of the word stopped the loop is left to the bytewise loop below.
    std::memcpy(&word, bytes + at, sizeof word);
    if ((word & kHighBits) != 0) break;
  }
  while (at < size && bytes[at] < 0x80) ++at;
  return at;
}

bool holds(std::string_view set, char16_t c) {
  for (std::size_t position = 0; position < set.size();) {
    if (nextCodePoint(position, set) == c) return true;
  }
  return false;
}

// `kNoCharacter` is never a member, even where the set itself reads as holding it.
bool isMember(std::string_view set, char16_t c) {
  return c != kNoCharacter && holds(set, c);
}

enum class Occurrence { kFirst, kLast };

// `start` must be the start of a character. The scan runs forward for the last match too, since
// sequences are decoded from their lead byte, and keeps overwriting `found` until the text ends.
template <typename Predicate>
std::size_t find(Occurrence wanted, std::string_view text, std::string_view set, std::size_t start,
                 Predicate matches) {
  if (!hasOnlyWholeSequences(set)) return kNpos;
  std::size_t found = kNpos;
  for (std::size_t next = start; next < text.size();) {
    const std::size_t position = next;
    if (!matches(set, nextCodePoint(next, text))) continue;
    found = position;
    if (wanted == Occurrence::kFirst) break;
  }
  return found;
}

template <typename Predicate>
std::string keepIf(std::string_view text, Predicate keep) {
  std::string kept;
  for (std::size_t position = 0; position < text.size();) {
    if (const char16_t c = nextCodePoint(position, text); keep(c)) appendCodePoint(kept, c);
  }
  return kept;
}

std::string padding(std::string_view text, std::size_t width, char16_t fill) {
  std::string result;
  // Counts characters, not bytes; a text that already has the width gets no padding.
  for (std::size_t length = utf8Length(text); length < width; ++length) {
    appendCodePoint(result, fill);
  }
  return result;
}

}  // namespace

// One unit for each character, so that callers can count, cut and reverse by plain index.
std::u16string toCodePoints(std::string_view text) {
  std::u16string codePoints;
  for (std::size_t position = 0; position < text.size();) {
    codePoints += nextCodePoint(position, text);
  }
  return codePoints;
}

std::string fromCodePoints(std::u16string_view codePoints) {
  std::string text;
  for (const char16_t c : codePoints) appendCodePoint(text, c);
  return text;
}

bool hasOnlyWholeSequences(std::string_view text) {
  std::size_t position = 0;
  return hasOnlyWholeSequences(text, position);
}

bool hasOnlyWholeSequences(std::string_view text, std::size_t& position) {
  // How many bytes the current sequence still needs, the one being looked at included. For "ä" it
  // is 2 at the first byte and 1 at the second; 0 after the test below means that the byte does
  // not fit.
  std::size_t missing = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (missing == 0) {
      missing = sequenceSize(text[i]);
    } else if (!isContinuation(text[i])) {
      missing = 0;
    }
    if (missing == 0) {
      position = i;
      return false;
    }
    --missing;
  }
  // Something is missing only if a lead byte was seen, so the text is not empty here.
  if (missing > 0) position = text.size() - 1;
  return missing == 0;
}

std::optional<Utf8Check::Fault> Utf8Check::next(std::string_view piece) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(piece.data());
  for (std::size_t at = 0; at < piece.size(); ++at) {
    if (missing_ == 0) {
      // Only between sequences may ASCII be skipped; within one, an ASCII byte is a fault and has
      // to reach the range test.
      at = skipAscii(bytes, at, piece.size());
      if (at == piece.size()) break;
      const Lead lead = leadOf(bytes[at]);
      if (lead.size == 0) return Fault{.at = at, .byte = bytes[at], .place = 1, .size = 1};
      size_ = lead.size;
      missing_ = lead.size - 1;
      low_ = lead.low;
      high_ = lead.high;
    } else if (bytes[at] < low_ || bytes[at] > high_) {
      // For E2 82 41 the size is 3 and one byte is missing at the 41, so its place is 3.
      return Fault{.at = at, .byte = bytes[at], .place = size_ - missing_ + 1, .size = size_};
    } else {
      --missing_;
      // Only the second byte can have a narrowed range; those after it take any continuation byte.
      low_ = Lead{}.low;
      high_ = Lead{}.high;
    }
  }
  return std::nullopt;
}

std::size_t firstFaultOfUtf8(std::string_view text) {
  Utf8Check check;
  if (const std::optional<Utf8Check::Fault> fault = check.next(text)) {
    // Steps back from the faulty byte to the start of its sequence: in "a" followed by E2 82 41
    // the fault is at 3 in place 3, so the answer is 1. This cannot fall below 0, because the
    // whole text is checked as one piece.
    return fault->at - static_cast<std::size_t>(fault->place - 1);
  }
  return check.unfinished() > 0 ? text.size() - static_cast<std::size_t>(check.unfinished())
                                : std::string_view::npos;
}

std::size_t charEnd(std::size_t position, std::string_view text) {
  if (position >= text.size()) return kNpos;
  // At least one byte, so that loops stepping by this make progress on a byte that leads nothing.
  // If the text ends within the sequence, the result lies beyond its size.
  return position + std::max<std::size_t>(sequenceSize(text[position]), 1);
}

std::size_t lastCharStart(std::size_t position, std::string_view text) {
  const std::size_t end = std::min(position, text.size());
  if (end == 0) return kNpos;
  // Looks back for a lead byte whose sequence ends exactly at `end`: in "a€" the third byte from
  // the end announces three, so the answer is 1. If none fits, the last byte counts as a character
  // by itself.
  for (std::size_t size = 1; size <= std::min<std::size_t>(end, 3); ++size) {
    if (sequenceSize(text[end - size]) == size) return end - size;
  }
  return end - 1;
}

std::string left(std::string_view text, std::size_t n) {
  std::string kept;
  for (std::size_t position = 0; position < text.size() && n > 0; --n) {
    appendCodePoint(kept, nextCodePoint(position, text));
  }
  return kept;
}

std::string right(std::string_view text, std::size_t n) {
  const std::u16string all = toCodePoints(text);
  return all.size() > n ? fromCodePoints(all.substr(all.size() - n)) : std::string(text);
}

std::string dropLeft(std::string_view text, std::size_t n) {
  return fromCodePoints(toCodePoints(text).erase(0, n));
}

std::string dropRight(std::string_view text, std::size_t n) {
  const std::u16string all = toCodePoints(text);
  // The limit keeps the subtraction from wrapping when `n` exceeds the length.
  return fromCodePoints(all.substr(0, all.size() - std::min(n, all.size())));
}

std::string takeLeft(std::string& text, std::size_t n) {
  // The shortened text is computed before the exchange stores it, and `left` then works on the old
  // text that the exchange returns.
  return left(std::exchange(text, dropLeft(text, n)), n);
}

std::string takeRight(std::string& text, std::size_t n) {
  return right(std::exchange(text, dropRight(text, n)), n);
}

std::string padLeft(std::string_view text, std::size_t width, char16_t fill) {
  return padding(text, width, fill).append(text);
}

std::string padRight(std::string_view text, std::size_t width, char16_t fill) {
  return std::string(text) + padding(text, width, fill);
}

std::string reverse(std::string_view text) {
  std::u16string characters = toCodePoints(text);
  // Puts each mark before its base, so that the reversal brings it behind again: a, M, circumflex,
  // b becomes a, circumflex, M, b and then b, M, circumflex, a. A mark at the very start has no
  // base and is not swapped.
  for (std::size_t i = 1; i < characters.size(); ++i) {
    if (characters[i] == kCombiningCircumflex || characters[i] == kCombiningCaron) {
      std::swap(characters[i - 1], characters[i]);
    }
  }
  std::ranges::reverse(characters);
  return fromCodePoints(characters);
}

std::size_t findFirstOf(std::string_view text, std::string_view set, std::size_t start) {
  return find(Occurrence::kFirst, text, set, start, isMember);
}

std::size_t findFirstNotOf(std::string_view text, std::string_view set, std::size_t start) {
  return set.empty() ? 0 : find(Occurrence::kFirst, text, set, start, std::not_fn(holds));
}

std::size_t findLastOf(std::string_view text, std::string_view set, std::size_t start) {
  // `takeLastToken` relies on the 0 for the empty set.
  return set.empty() ? 0 : find(Occurrence::kLast, text, set, start, isMember);
}

std::size_t findLastNotOf(std::string_view text, std::string_view set, std::size_t start) {
  if (set.empty()) return lastCharStart(text.size(), text);
  return find(Occurrence::kLast, text, set, start, std::not_fn(isMember));
}

std::string removeAnyOf(std::string_view text, std::string_view set) {
  std::string kept;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t found = findFirstOf(text, set, start);
    // Without a further match the length reaches past the end and is cut there, and `charEnd` then
    // gives npos, which ends the loop. The kept bytes are copied as they are, not rebuilt.
    kept += text.substr(start, found - start);
    start = charEnd(found, text);
  }
  return kept;
}

std::string digitsOnly(std::string_view text) {
  return keepIf(text, isAsciiDigit);
}

std::string keepAlnum(std::string_view text) {
  return keepIf(text, isAsciiAlnum);
}

std::string keepAlnumAndUmlauts(std::string_view text) {
  return keepIf(text, [](char16_t c) { return isAsciiAlnum(c) || holds("ÄÖÜßäöü", c); });
}

std::uint32_t digitSum(std::string_view text) {
  std::uint32_t sum = 0;
  for (const char digit : digitsOnly(text)) sum += digit - '0';
  return sum;
}

}  // namespace varn::util
