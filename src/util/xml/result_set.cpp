/*
 * Answers questions about the matches of a parse and turns raw slices of the input into text only
 * when a value is asked for. Lookups by index or path end in `find`, which gives an empty column
 * instead of failing, so the accessors need no error path for a bad column. Nested rows become
 * result sets of their own that share ownership of the whole tree. Decoding is one forward pass
 * that eats its view from the front and resolves references, CDATA, comments and instructions as
 * it meets them.
 */
#include "util/xml/result_set.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <utility>

#include "base/utf8.h"
#include "util/text.h"
#include "util/xml/reader.h"
#include "util/xml/transcode.h"
#include "util/xml/xml_characters.h"

namespace varn::util::xml {
namespace {

constexpr std::size_t kTranscoderBlockSize = 128;

constexpr std::pair<std::string_view, char32_t> kPredefinedEntities[] = {
    {"amp", '&'}, {"apos", '\''}, {"gt", '>'}, {"lt", '<'}, {"quot", '"'},
};

std::optional<char32_t> resolveNumber(std::string_view digits, int base) {
  if (digits.empty()) {
    throw XmlResultSet::ParseException(
        "Fehler beim Aufloesen einer XML-Entitaet: Zeichen #0 nicht zulaessig bei ");
  }
  std::uint32_t number = 0;
  const char* end = digits.data() + digits.size();
  // Reading stops at the first character that is no digit of the base, so the whole text must be
  // consumed: "41" in base 16 gives 65, while "4G" stops early and is rejected. A number too large
  // for 32 bits sets `ec` and is rejected too.
  const auto read = std::from_chars(digits.data(), end, number, base);
  // A character that no document can hold cannot be passed on in one either.
  if (read.ec != std::errc() || read.ptr != end || !isXmlCharacter(number)) return std::nullopt;
  return number;
}

/// `name` is what stands between "&" and ";".
std::optional<char32_t> resolveReference(std::string_view name) {
  // Must come before the test for "#" alone, which would pass "x41" on as decimal. The "x" counts
  // in lower case only: "#X41" falls through to the decimal branch and resolves to nothing.
  if (name.starts_with("#x")) return resolveNumber(name.substr(2), 16);
  if (name.starts_with('#')) return resolveNumber(name.substr(1), 10);
  for (const auto& [entity, character] : kPredefinedEntities) {
    if (compareIgnoreCase(name, entity) == 0) return character;
  }
  return std::nullopt;
}

std::optional<TextSlice> sliceAt(const std::vector<TextSlice>& slices, std::size_t index) {
  if (index >= slices.size()) return std::nullopt;
  return slices[index];
}

}  // namespace

XmlResultSet XmlResultSet::parse(std::string_view xml, const XmlQuery& root,
                                 std::string_view stopPath, XmlReaderContext* context,
                                 std::string_view expectedEncoding) {
  return parseXml(xml, root,
                  {.stopPath = stopPath, .context = context, .expectedEncoding = expectedEncoding});
}

XmlResultSet::XmlResultSet(ResultRow columns, const std::string& encoding, bool encodingDeclared)
    : XmlResultSet(ErrorCode::kNone, "", encodingDeclared, std::move(columns)) {
  // The transcoder is made only to learn whether the encoding is known, and is dropped at once.
  // The columns stay readable even when the error is set.
  if (!createTranscoder(encoding, kTranscoderBlockSize)) {
    errorCode_ = ErrorCode::kWrongEncoding;
    errorMessage_ = "Konnte Transcoder fuer \"" + encoding + "\" nicht initialisieren";
  }
}

XmlResultSet::XmlResultSet(ErrorCode code, std::string message, bool encodingDeclared,
                           ResultRow columns)
    : columns_(std::make_shared<const ResultRow>(std::move(columns))),
      errorCode_(code),
      errorMessage_(std::move(message)),
      encodingDeclared_(encodingDeclared) {}

// The pointer aims at `row` but shares ownership with the owner's columns, so the row stays valid
// after the owner is gone and nothing is copied. The owner's error is not taken over: a row starts
// with `kNone`.
XmlResultSet::XmlResultSet(const XmlResultSet& owner, const ResultRow& row)
    : columns_(owner.columns_, &row), encodingDeclared_(owner.encodingDeclared_) {}

int XmlResultSet::indexOf(std::string_view path) const {
  // A column that did not match has a null path and is skipped, so its query can be reached by
  // index but not by path.
  const auto found = std::ranges::find_if(
      *columns_, [&](const ResultColumn& column) { return column.path && *column.path == path; });
  return found == columns_->end() ? -1 : static_cast<int>(found - columns_->begin());
}

std::string XmlResultSet::getPath(int index) const {
  const auto& path = find(index).path;
  return path ? *path : "";
}

std::string XmlResultSet::getValue(Column column) const {
  const ResultColumn& found = find(column);
  try {
    return found.values.empty() ? "" : decodeXmlText(found.values.front());
  } catch (ParseException& error) {
    // Caught by reference and rethrown with a bare `throw`, so the path set here travels on in the
    // same exception.
    if (found.path) error.setPath(*found.path);
    throw;
  }
}

std::vector<std::string> XmlResultSet::getValues(Column column) const {
  std::vector<std::string> values;
  for (const TextSlice value : find(column).values) values.push_back(decodeXmlText(value));
  return values;
}

std::optional<TextSlice> XmlResultSet::getRawValue(Column column) const {
  return sliceAt(find(column).values, 0);
}

std::optional<TextSlice> XmlResultSet::getRawElement(int index, std::size_t match) const {
  return sliceAt(find(index).rawElements, match);
}

std::vector<XmlResultSet> XmlResultSet::getRows(Column column) const {
  std::vector<XmlResultSet> rows;
  for (const ResultRow& row : find(column).rows) rows.push_back({*this, row});
  return rows;
}

XmlResultSet XmlResultSet::getResultSet(Column column) const {
  const std::vector<ResultRow>& rows = find(column).rows;
  if (rows.empty()) return {ErrorCode::kNoResults, "No results", encodingDeclared_};
  return {*this, rows.front()};
}

const ResultColumn& XmlResultSet::find(Column column) const {
  // Static because `find` returns a reference, which must stay valid after the call.
  static const ResultColumn kNoMatches;
  const auto* path = std::get_if<std::string_view>(&column);
  // An unknown path becomes -1 and so fails the same range check as a bad index.
  const int index = path != nullptr ? indexOf(*path) : std::get<int>(column);
  return index >= 0 && index < std::ssize(*columns_) ? (*columns_)[index] : kNoMatches;
}

std::string decodeXmlText(TextSlice text) {
  constexpr std::string_view kCdataStart = "<![CDATA[";
  constexpr std::string_view kCdataEnd = "]]>";
  constexpr std::string_view kCommentStart = "<!--";
  constexpr std::string_view kCommentEnd = "-->";
  constexpr std::string_view kInstructionStart = "<?";
  constexpr std::string_view kInstructionEnd = "?>";
  std::string decoded;
  // Behind the first `end` from `from` on, or to the end of the text where there is none.
  const auto skipPast = [&](std::string_view end, std::size_t from) {
    // Searching from behind the opening keeps the two marks from sharing characters: in "<!-->"
    // the "-->" at position 2 does not close the comment.
    const std::size_t found = text.find(end, from);
    text.remove_prefix(found == TextSlice::npos ? text.size() : found + end.size());
  };
  for (std::size_t start = text.find_first_of("&<"); start != TextSlice::npos;
       start = text.find_first_of("&<")) {
    const TextSlice rest = text.substr(start);
    if (rest.starts_with(kCdataStart)) {
      // Taken as written: a reference in it is text.
      decoded += text.substr(0, start);
      const std::size_t from = start + kCdataStart.size();
      // Without a closing mark the section runs to the end of the text.
      const std::size_t end = std::min(text.find(kCdataEnd, from), text.size());
      decoded += text.substr(from, end - from);
      skipPast(kCdataEnd, from);
    } else if (rest.starts_with(kCommentStart) || rest.starts_with(kInstructionStart)) {
      decoded += text.substr(0, start);
      const bool comment = rest.starts_with(kCommentStart);
      skipPast(comment ? kCommentEnd : kInstructionEnd,
               start + (comment ? kCommentStart : kInstructionStart).size());
    } else if (rest.starts_with('<')) {
      // Markup within the value, which a caller of the raw value takes as it is.
      decoded += text.substr(0, start + 1);
      // Stepping past the "<" keeps the loop moving. What follows is scanned as usual, so
      // "<b>a&amp;b</b>" becomes "<b>a&b</b>".
      text.remove_prefix(start + 1);
    } else {
      const std::size_t end = text.find(';', start);
      if (end == TextSlice::npos) return {};
      const auto character = resolveReference(text.substr(start + 1, end - start - 1));
      // Drops what was decoded so far as well, so a caller never gets half a value.
      if (!character) return {};
      decoded += text.substr(0, start);
      base::appendCodePoint(decoded, *character);
      // The character goes straight to the output and is not scanned again: "&amp;lt;" gives
      // "&lt;", not "<".
      text.remove_prefix(end + 1);
    }
  }
  decoded += text;
  return decoded;
}

}  // namespace varn::util::xml
