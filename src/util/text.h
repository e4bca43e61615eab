#pragma once

#include <cstddef>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// Trimming, splitting, searching and editing UTF-8 texts. Positions are byte offsets. What the
/// rule runtime shares, such as `trimLeft` and `replaceAll`, is in `base/text.h`.
namespace varn::util {

/// Unlike the rule runtime's `trimWhitespace`, keeps vertical tabs and form feeds.
inline constexpr std::string_view kWhitespace = " \t\r\n";

/// `trimRight` compares whole characters, where `base::trimLeft` compares bytes; `trim` does both.
/// The rule runtime's compare bytes only, and its `trimRight` spares a text made only of the set.
std::string trimRight(std::string_view text, std::string_view set = kWhitespace);
std::string trim(std::string_view text, std::string_view set = kWhitespace);

/// Cuts at every character of `separators`. Empty pieces stay, so there is always at least one.
/// The rule runtime's `split` cuts at one byte instead.
std::vector<std::string> split(std::string_view text, std::string_view separators);

/// Takes off what precedes the first `separator`, and the separator's first character.
std::string takeToken(std::string& text, std::string_view separator);

/// Takes off what follows the last character of `separators`, and that character. The empty set
/// stands for the first character: "abc" gives "bc" and leaves nothing.
std::string takeLastToken(std::string& text, std::string_view separators);

/// What precedes and what follows the first `separator`; without one, the text and nothing.
std::pair<std::string, std::string> splitAtFirst(std::string_view text, std::string_view separator);

/// Each gives the whole text when the separator does not occur; only `substringFrom` includes it.
std::string substringBefore(std::string_view text, std::string_view separator);
std::string substringFrom(std::string_view text, std::string_view separator);
std::string substringBeforeLast(std::string_view text, std::string_view separator);
std::string substringAfterLast(std::string_view text, std::string_view separator);

constexpr bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

constexpr std::size_t lastIndexOf(std::string_view text, std::string_view part) {
  return text.rfind(part);
}

constexpr bool endsWithLonger(std::string_view text, std::string_view suffix) {
  return text.size() > suffix.size() && text.ends_with(suffix);
}

/// Where `part` first occurs within the first `n` characters; npos if it does not.
std::size_t indexInLeft(std::string_view text, std::string_view part, std::size_t n);

/// Whether the text is "true", "yes", "ja", "ok" or "1", in any case.
bool isTrue(std::string_view text);

/// Whether the text begins with the mark of UTF-8, UTF-16, UTF-1, UTF-7 or UTF-EBCDIC.
bool hasByteOrderMark(const char* text);

/// Removes `part` until it no longer occurs, also where a removal has formed it anew.
std::string removeAll(std::string_view text, std::string_view part);
std::string removeChar(std::string_view text, char16_t codePoint);

std::string ensurePrefix(std::string_view text, std::string_view prefix);
std::string ensureSuffix(std::string_view text, std::string_view suffix);

/// "a, b oder c"; "{ leer! }" for none.
std::string joinAlternatives(std::span<const std::string> texts);

/// Every element followed by `separator`.
std::string joinWithSuffix(const std::set<std::string>& texts, std::string_view separator);

/// Compares the lower-case forms like `std::string::compare`. Unlike the rule runtime's
/// `compareIgnoringCase`, it lowers letters beyond ASCII and takes bytes as unsigned.
int compareIgnoreCase(std::string_view a, std::string_view b);

}  // namespace varn::util
