/*
 * Matches finished elements and attributes against a tree of queries and files their values in
 * nested rows. Inner elements end first, so the matches of sub-queries usually arrive before that
 * of the element around them: `attachColumn` opens the row on the first inner match, and `record`
 * later adds the outer value and ends the match by detaching the columns.
 */
#include "util/xml/query_tree.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace varn::util::xml {

QueryTree::QueryTree(const XmlQuery& root) : root_{.column = &rootColumn_} {
  compile(root_, root);
}

ResultRow QueryTree::takeColumns() {
  // The root's column is never detached, so `attachColumn` gives it one row at most, which all
  // matches share.
  return rootColumn_.rows.empty() ? ResultRow() : std::move(rootColumn_.rows.front());
}

void QueryTree::compile(QueryNode& node, const XmlQuery& query) {
  node.path = std::make_shared<const std::string>(query.getPath());
  node.maximum = query.getMaxMatches();
  // The children must not move once their own children point to them.
  node.children.reserve(query.getSubQueries().size());
  for (const XmlQuery& subQuery : query.getSubQueries()) {
    // The child starts with its parent's steps, which makes its path absolute: c below /a/b
    // becomes /a/b/c.
    QueryNode& child = node.children.emplace_back(QueryNode{.steps = node.steps, .parent = &node});
    std::ranges::move(parseXPath(subQuery.getPath()), std::back_inserter(child.steps));
    compile(child, subQuery);
  }
}

bool QueryTree::recordMatches(QueryNode& node, const Candidate& candidate) {
  bool recorded = false;
  for (QueryNode& child : node.children) {
    const PathMatch match = matchPath(child.steps, candidate.openPath);
    if (match == PathMatch::kWhole) {
      record(child, candidate);
      recorded = true;
    } else if (match == PathMatch::kPrefix && recordMatches(child, candidate)) {
      recorded = true;
    }
  }
  return recorded;
}

void QueryTree::record(QueryNode& node, const Candidate& candidate) {
  if (node.column == nullptr) attachColumn(node);
  ResultColumn& column = *node.column;
  // Counts the matches beyond the maximum too, for which no value is stored.
  ++column.matches;
  if (column.values.size() < node.maximum) {
    column.values.push_back(candidate.value);
    column.namespaces.push_back(candidate.namespaces);
    column.rawElements.push_back(candidate.rawElement);
    // A match in which no sub-query found anything still gets its row.
    if (!node.children.empty() && column.rows.size() < column.values.size()) {
      column.rows.emplace_back(node.children.size());
    }
  } else if (column.rows.size() > column.values.size()) {
    // What the sub-queries found in a match beyond the maximum.
    column.rows.pop_back();
  }
  if (!node.children.empty()) detachColumns(node);
}

void QueryTree::attachColumn(QueryNode& node) {
  QueryNode& holder = *node.parent;
  const bool startsNewMatch = holder.column == nullptr;
  if (startsNewMatch) attachColumn(holder);
  std::vector<ResultRow>& rows = holder.column->rows;
  if (startsNewMatch || rows.empty()) rows.emplace_back(holder.children.size());
  // The node's place among its siblings is its column index, the one that `addSubQuery` returned.
  node.column = &rows.back()[&node - holder.children.data()];
  node.column->path = node.path;
}

void QueryTree::detachColumns(QueryNode& node) {
  node.column = nullptr;
  std::ranges::for_each(node.children, detachColumns);
}

bool QueryTree::isSatisfied(const QueryNode& node) {
  // The column is null before the first match, so even a maximum of 0 is not met until then.
  const bool full = node.column != nullptr && node.column->values.size() >= node.maximum;
  return (node.steps.empty() || full) && std::ranges::all_of(node.children, isSatisfied);
}

}  // namespace varn::util::xml
