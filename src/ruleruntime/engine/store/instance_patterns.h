#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "ruleruntime/engine/addresses/identifiers.h"

namespace velmorrules_45_0 {

/// Which levels of a key are open: 0 where it holds `kAnyIndex`, else 1.
IndexVector shapeOf(IndexVector key);

/// The leading levels of `key`, open wherever `shape` is. Requires as many levels as `shape` has.
IndexVector openedLike(InstanceKey key, IndexVector shape);

/// Instances by name, each of which may hold `kAnyIndex` on any level: those that take part in a
/// partial validation.
/// Belongs to one run; not thread-safe.
class InstancePatterns {
 public:
  InstancePatterns() = default;
  explicit InstancePatterns(const std::set<RtInternalIdentifier>& patterns);

  void insert(const RtInternalIdentifier& pattern);

  bool empty() const { return byName_.empty(); }

  /// Whether some pattern covers the instance.
  bool covers(const RtInternalIdentifier& identifier) const;

  /// The USB and indices of the patterns of one name; null when there are none.
  const std::set<IndexVector>* find(std::string_view name) const;

 private:
  struct Patterns {
    std::set<IndexVector> keys;
    /// The distinct shapes of the keys. There are few, and a look-up for each takes the place of a
    /// scan of all keys.
    std::set<IndexVector> shapes;
  };

  std::map<std::string, Patterns, std::less<>> byName_;
};

inline bool tabelleEnthaelt(const InstancePatterns& tabelle,
                            const RtInternalIdentifier& identifier) {
  return tabelle.covers(identifier);
}

inline bool tabelleEnthaeltOderFehlt(const InstancePatterns* tabelle,
                                     const RtInternalIdentifier& identifier) {
  return tabelle == nullptr || tabelle->covers(identifier);
}

}  // namespace velmorrules_45_0
