#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace varn::util::xml {

/// What to pull out of a document: a path (`util/xml/xpath.h`), the most matches to record, and
/// sub-queries whose paths are relative to it. A parse starts from a root query, whose own path is
/// not matched.
/// A plain value; a parse only reads it.
class XmlQuery {
 public:
  static constexpr std::int64_t kUnlimited = -1;

  /// The root.
  XmlQuery() = default;
  XmlQuery(std::string path, std::int64_t maxMatches)
      : path_(std::move(path)), maxMatches_(maxMatches) {}

  /// No path and no matches.
  static XmlQuery empty() { return {"", 0}; }

  /// A root with one sub-query, which has the column 0.
  static XmlQuery rootWith(std::string path) {
    return rootWith(XmlQuery(std::move(path), kUnlimited));
  }
  static XmlQuery rootWith(XmlQuery query) {
    XmlQuery root;
    root.addSubQuery(std::move(query));
    return root;
  }

  /// Returns the index of the column that will hold its results. Requires `query` to be complete,
  /// since it is taken by value.
  int addSubQuery(XmlQuery query) {
    subQueries_.push_back(std::move(query));
    return static_cast<int>(subQueries_.size()) - 1;
  }
  int addQuery(XmlQuery query) { return addSubQuery(std::move(query)); }

  const std::string& getPath() const { return path_; }
  std::int64_t getMaxMatches() const { return maxMatches_; }
  const std::vector<XmlQuery>& getSubQueries() const { return subQueries_; }

 private:
  std::string path_ = "/";
  std::int64_t maxMatches_ = kUnlimited;
  std::vector<XmlQuery> subQueries_;
};

}  // namespace varn::util::xml
