#pragma once

#include <cstddef>
#include <set>

#include "ruleruntime/engine/store/key_table.h"

namespace velmorrules_45_0 {

/// Knows every prefix of the keys of the stored values, so that a walk can skip what holds none.
/// Belongs to one run; not thread-safe.
class InstancePrefixTable {
 public:
  /// Requires that `enthaeltMitSemantik` has not been asked yet.
  void addInstanz(InstanceKey key);

  bool enthaelt(InstanceKey praefix) const { return prefixes_.contains(praefix); }

  /// Like `enthaelt`, but whatever the index at position `ebene`, unless that is the prefix's last
  /// or negative.
  bool enthaeltMitSemantik(InstanceKey praefix, int ebene);

 private:
  void neutralise(std::size_t level);

  KeyTable prefixes_;
  std::set<std::size_t> neutralisedLevels_;
};

}  // namespace velmorrules_45_0
