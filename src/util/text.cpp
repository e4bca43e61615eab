/*
 * Cuts, trims, searches and joins texts, mostly by finding a byte offset and copying what lies on
 * one side of it. Where whole characters matter, the searches of `util/utf8.h` find the offset;
 * plain substrings are found bytewise by the standard library. Several functions use npos as a
 * length that reaches to the end, so a missing separator needs no branch. The two take functions
 * shorten the caller's text; the others leave their input alone.
 */
#include "util/text.h"

#include <algorithm>

#include "base/text.h"
#include "base/utf8.h"
#include "util/repertoire.h"
#include "util/utf8.h"

namespace varn::util {
namespace {

constexpr std::size_t kNpos = std::string_view::npos;

}  // namespace

std::string trimRight(std::string_view text, std::string_view set) {
  // An invalid set must not reach the search: its npos would look like a text made only of the
  // set, and the whole text would be lost.
  if (set.empty() || !hasOnlyWholeSequences(set)) return std::string(text);
  std::size_t end = findLastNotOf(text, set);
  if (end == kNpos) return {};
  // Moves `end` from the start of the last kept character to just behind it, so that a character
  // of several bytes is not cut.
  base::nextCodePoint(end, text);
  return std::string(text.substr(0, end));
}

std::string trim(std::string_view text, std::string_view set) {
  return trimRight(base::trimLeft(text, set), set);
}

std::vector<std::string> split(std::string_view text, std::string_view separators) {
  std::vector<std::string> pieces;
  for (std::size_t start = 0; start != kNpos;) {
    const std::size_t end = findFirstOf(text, separators, start);
    pieces.emplace_back(text.substr(start, end - start));
    // Behind a final separator this is the text's size, not npos, so one more round adds the empty
    // last piece: "a;b;" at ";" gives "a", "b" and "". Without a further separator, `charEnd`
    // passes npos on and ends the loop.
    start = charEnd(end, text);
  }
  return pieces;
}

std::string takeToken(std::string& text, std::string_view separator) {
  std::string token = substringBefore(text, separator);
  // The token is a copy, so erasing is harmless to it. Only one character of the separator goes:
  // "a::b" at "::" gives "a" and leaves ":b". If there is no separator, nothing is left.
  text = dropLeft(text.erase(0, token.size()), 1);
  return token;
}

std::string takeLastToken(std::string& text, std::string_view separators) {
  // The empty set finds the first character, so that it alone goes.
  const std::size_t found = findLastOf(text, separators);
  if (found == kNpos) return std::exchange(text, {});
  // The lead byte of a sequence cut off by the end announces more bytes than there are; without
  // the limit, `substr` would throw.
  std::string token = text.substr(std::min(charEnd(found, text), text.size()));
  text.resize(found);
  return token;
}

std::pair<std::string, std::string> splitAtFirst(std::string_view text,
                                                 std::string_view separator) {
  const std::size_t found = text.find(separator);
  if (found == kNpos) return {std::string(text), ""};
  return {std::string(text.substr(0, found)), std::string(text.substr(found + separator.size()))};
}

std::string substringBefore(std::string_view text, std::string_view separator) {
  return std::string(text.substr(0, text.find(separator)));
}

std::string substringFrom(std::string_view text, std::string_view separator) {
  const std::size_t found = text.find(separator);
  return std::string(found == kNpos ? text : text.substr(found));
}

std::string substringBeforeLast(std::string_view text, std::string_view separator) {
  return std::string(text.substr(0, text.rfind(separator)));
}

std::string substringAfterLast(std::string_view text, std::string_view separator) {
  // An empty separator would be found at the very end and give an empty result, so it counts as
  // missing and the whole text comes back.
  const std::size_t found = separator.empty() ? kNpos : text.rfind(separator);
  return std::string(found == kNpos ? text : text.substr(found + separator.size()));
}

std::size_t indexInLeft(std::string_view text, std::string_view part, std::size_t n) {
  // The part must lie wholly within the first `n` characters: "c" is not found in "äbc" for 2. The
  // offset counts bytes of the shortened, rebuilt text.
  return left(text, n).find(part);
}

bool isTrue(std::string_view text) {
  const std::string word = toLower(text);
  return word == "true" || word == "yes" || word == "ja" || word == "ok" || word == "1";
}

bool hasByteOrderMark(const char* text) {
  constexpr std::string_view kMarks[] = {
      "\xEF\xBB\xBF",      // UTF-8
      "\xFE\xFF",          // UTF-16, big endian
      "\xFF\xFE",          // UTF-16, little endian
      "\xF7\x64\x4C",      // UTF-1
      "+/v8",              // UTF-7
      "+/v9",              // UTF-7
      "+/v+",              // UTF-7
      "+/v/",              // UTF-7
      "\xDD\x73\x66\x73",  // UTF-EBCDIC
  };
  return text != nullptr && std::ranges::any_of(kMarks, [&](std::string_view mark) {
           return base::startsWith(text, mark);
         });
}

std::string removeAll(std::string_view text, std::string_view part) {
  std::string result;
  for (const char byte : text) {
    result += byte;
    // Testing the end after each byte catches parts that a removal forms anew, in a single pass:
    // "aabbc" without "ab" shrinks to "a" at the first "b", to nothing at the second, and ends as
    // "c". An empty part removes nothing.
    if (result.ends_with(part)) result.resize(result.size() - part.size());
  }
  return result;
}

std::string removeChar(std::string_view text, char16_t codePoint) {
  return removeAll(text, fromCodePoints({&codePoint, 1}));
}

std::string ensurePrefix(std::string_view text, std::string_view prefix) {
  return std::string(text.starts_with(prefix) ? "" : prefix).append(text);
}

std::string ensureSuffix(std::string_view text, std::string_view suffix) {
  return std::string(text).append(text.ends_with(suffix) ? "" : suffix);
}

std::string joinAlternatives(std::span<const std::string> texts) {
  if (texts.empty()) return "{ leer! }";
  // A single text needs its own case, since otherwise " oder " would stand before it.
  if (texts.size() == 1) return texts.front();
  return base::joinWithString(texts.first(texts.size() - 1), ", ") + " oder " + texts.back();
}

std::string joinWithSuffix(const std::set<std::string>& texts, std::string_view separator) {
  std::string joined;
  for (const std::string& text : texts) joined.append(text).append(separator);
  return joined;
}

int compareIgnoreCase(std::string_view a, std::string_view b) {
  // The order is that of bytes, not of a dictionary: "z" comes before "ä".
  return toLower(a).compare(toLower(b));
}

}  // namespace varn::util
