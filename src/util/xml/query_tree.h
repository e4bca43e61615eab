#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "util/xml/query.h"
#include "util/xml/result_set.h"
#include "util/xml/xpath.h"

namespace varn::util::xml {

/// The queries of one parse with their paths made absolute, and the results found so far.
/// Belongs to one parse; not thread-safe.
class QueryTree {
 public:
  /// An element or attribute that the parser has read to its end.
  struct Candidate {
    std::span<const PathStep> openPath;
    TextSlice value;
    TextSlice rawElement;
    const NamespaceMap& namespaces;
  };

  explicit QueryTree(const XmlQuery& root);
  QueryTree(const QueryTree&) = delete;
  QueryTree& operator=(const QueryTree&) = delete;

  /// Records the candidate for each query that it matches; false if there is none.
  bool recordMatches(const Candidate& candidate) { return recordMatches(root_, candidate); }

  /// Whether every query has its maximum. One with sub-queries never has.
  bool allQueriesSatisfied() const { return isSatisfied(root_); }

  /// The results of the root's sub-queries; no columns if nothing matched. Ends the recording.
  ResultRow takeColumns();

 private:
  struct QueryNode {
    std::vector<PathStep> steps;
    std::shared_ptr<const std::string> path;
    /// Unsigned, so that a negative maximum is never reached.
    std::uint64_t maximum = 0;
    std::vector<QueryNode> children;
    QueryNode* parent = nullptr;
    /// Where the next value goes; null until the query matches within its parent's current match.
    /// Stays valid as rows are added, because a row that is moved keeps its columns in place.
    ResultColumn* column = nullptr;
  };

  static void compile(QueryNode& node, const XmlQuery& query);
  static bool recordMatches(QueryNode& node, const Candidate& candidate);
  static void record(QueryNode& node, const Candidate& candidate);
  static void attachColumn(QueryNode& node);
  static void detachColumns(QueryNode& node);
  static bool isSatisfied(const QueryNode& node);

  ResultColumn rootColumn_;
  QueryNode root_;
};

}  // namespace varn::util::xml
