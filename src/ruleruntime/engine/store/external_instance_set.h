#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "ruleruntime/engine/addresses/identifiers.h"
#include "ruleruntime/engine/store/key_table.h"

namespace velmorrules_45_0 {

/// A set of field instances as the caller names them, which numbers them 0, 1, 2, ... as they
/// arrive. Each path is held once, and an instance costs a few numbers, so that a set of one
/// instance for every value of a large declaration stays small.
/// Belongs to one run; not thread-safe.
class ExternalInstanceSet {
 public:
  /// Answers whether it was not held yet.
  bool insert(const IIdentifier& instanz);

  std::size_t size() const { return keys_.size(); }

  /// Requires `number < size()`.
  RtExternalIdentifier operator[](std::size_t number) const;

  /// All numbers, in the order of the instances.
  std::vector<std::size_t> inOrder() const;

 private:
  /// Each key is the number of the path, the USB and the indices.
  static constexpr std::size_t kIndicesStart = 2;

  std::map<std::string, int, std::less<>> pathNumbers_;
  std::vector<const std::string*> paths_;  ///< By their number, into `pathNumbers_`.
  KeyTable keys_;
};

}  // namespace velmorrules_45_0
