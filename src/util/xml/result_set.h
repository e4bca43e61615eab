#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "util/xml/query.h"

namespace varn::util::xml {

struct ResultColumn;
struct XmlReaderContext;

/// Bytes of the caller's input.
using TextSlice = std::string_view;

/// From prefix to namespace URI.
using NamespaceMap = std::map<std::string, std::string>;

/// One column for each sub-query of a query.
using ResultRow = std::vector<ResultColumn>;

/// The matches of one query within one row, in the order in which they end.
/// A plain value.
struct ResultColumn {
  /// Null if the query did not match.
  std::shared_ptr<const std::string> path;
  /// All between the tags or the quotes, markup and references included.
  std::vector<TextSlice> values;
  /// What the matched element itself declares.
  std::vector<NamespaceMap> namespaces;
  /// The elements with their tags; empty for attributes.
  std::vector<TextSlice> rawElements;
  /// The results of the sub-queries, for each match.
  std::vector<ResultRow> rows;
  /// Also those beyond the query's maximum, which are not recorded.
  std::uint64_t matches = 0;
};

/// The answer to the sub-queries of one query. It points into the parsed input, which must outlive
/// it and every row taken from it. Immutable and cheap to copy.
///
/// A column that does not exist answers like one without matches.
class XmlResultSet {
 public:
  enum class ErrorCode {
    kNone = 0,
    kWrongEncoding = 1,
    kParser = 2,
    /// What was found before the fault is still there.
    kMalformed = 3,
    kHandler = 4,
    kNoResults = 5,
  };

  /// A character reference without digits. Its text is meant to be followed by the path.
  class ParseException : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;

    /// The query whose value was being read by `getValue`; otherwise empty.
    const std::string& getPath() const { return path_; }
    void setPath(std::string_view path) { path_ = path; }

   private:
    std::string path_;
  };

  /// The index that `XmlQuery::addSubQuery` returned, or the sub-query's path.
  using Column = std::variant<int, std::string_view>;

  /// Reads the document in one pass, which ends once every query has its maximum or at the first
  /// element at `stopPath`. A `context` continues where its last parse of the same input stopped.
  /// With an `expectedEncoding` the input is read in that one and may declare no other.
  ///
  /// A faulty document gives an error code; only a faulty path throws, as `parseXPath` does.
  /// Requires an initialised parser library.
  static XmlResultSet parse(std::string_view xml, const XmlQuery& root,
                            std::string_view stopPath = {}, XmlReaderContext* context = nullptr,
                            std::string_view expectedEncoding = {});

  XmlResultSet() : XmlResultSet(ErrorCode::kNone, "", false) {}

  /// Has the error `kWrongEncoding` if the parser does not know the encoding.
  XmlResultSet(ResultRow columns, const std::string& encoding, bool encodingDeclared);
  XmlResultSet(ErrorCode code, std::string message, bool encodingDeclared, ResultRow columns = {});

  bool hasError() const { return errorCode_ != ErrorCode::kNone; }
  ErrorCode getErrorCode() const { return errorCode_; }
  const std::string& getErrorMessage() const { return errorMessage_; }
  bool isEncodingDeclared() const { return encodingDeclared_; }

  /// The first column that matched with this path, or -1.
  int indexOf(std::string_view path) const;

  /// Empty for a column without matches.
  std::string getPath(int index) const;

  bool hasValue(Column column) const { return getValueCount(column) > 0; }
  std::size_t getValueCount(Column column) const { return find(column).values.size(); }
  /// Also those beyond the maximum of the column's query.
  std::uint64_t getMatchCount(Column column) const { return find(column).matches; }

  /// The first value, or nothing, and all values; through `decodeXmlText`.
  std::string getValue(Column column) const;
  std::vector<std::string> getValues(Column column) const;

  std::optional<TextSlice> getRawValue(Column column) const;
  std::vector<TextSlice> getRawValues(Column column) const { return find(column).values; }
  std::optional<TextSlice> getRawElement(int index, std::size_t match) const;
  std::vector<NamespaceMap> getNamespaces(Column column) const { return find(column).namespaces; }

  /// For each match, the results of the column's sub-queries.
  std::vector<XmlResultSet> getRows(Column column) const;

  /// The first row, or the error `kNoResults`.
  XmlResultSet getResultSet(Column column) const;

 private:
  XmlResultSet(const XmlResultSet& owner, const ResultRow& row);

  const ResultColumn& find(Column column) const;

  std::shared_ptr<const ResultRow> columns_;
  ErrorCode errorCode_ = ErrorCode::kNone;
  std::string errorMessage_;
  bool encodingDeclared_;
};

/// Resolves character references and the five predefined entities, these in any case, takes the
/// content of a CDATA section as it is written and leaves out comments and processing
/// instructions. A reference that cannot be resolved, or that names a character XML cannot hold,
/// makes the whole text empty; "&#;" and "&#x;" throw `XmlResultSet::ParseException`.
std::string decodeXmlText(TextSlice text);

}  // namespace varn::util::xml
