#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "ruleruntime/engine/addresses/index_vector.h"

namespace velmorrules_45_0 {

/// A set of instance keys that numbers them 0, 1, 2, ... as they arrive, so that what belongs to a
/// key can stand in a plain array.
///
/// Rules visit USB after USB. Keys that differ in their USB alone therefore fall into neighbouring
/// buckets, and such a walk reads memory in order. All keys lie in one array.
class KeyTable {
 public:
  struct Insertion {
    std::size_t number;
    bool isNew;
  };

  /// Requires that `key` is not empty and lies outside this table.
  Insertion insert(InstanceKey key);

  std::optional<std::size_t> find(InstanceKey key) const {
    if (entries_.empty() || key.empty()) return std::nullopt;
    for (Link link = buckets_[bucketOf(key)]; link != kEnd; link = entries_[link].next) {
      if (holds(entries_[link], key)) return link;
    }
    return std::nullopt;
  }

  bool contains(InstanceKey key) const { return find(key).has_value(); }
  std::size_t size() const { return entries_.size(); }

  /// Valid until the next insertion. Requires `number < size()`.
  InstanceKey operator[](std::size_t number) const {
    return {keys_.data() + entries_[number].start, entries_[number].length};
  }

 private:
  using Link = std::uint32_t;
  static constexpr Link kEnd = std::numeric_limits<Link>::max();

  struct Entry {
    std::uint32_t start;
    std::uint32_t length;
    Link next;
  };

  std::size_t bucketOf(InstanceKey key) const {
    constexpr std::uint64_t kScatter = 0x9e3779b97f4a7c15;
    std::uint64_t offset = 0;
    for (const int index : key.subspan(1)) {
      offset = (offset + static_cast<std::uint32_t>(index)) * kScatter;
      offset ^= offset >> 32;
    }
    return (offset + static_cast<std::uint32_t>(key.front())) & (buckets_.size() - 1);
  }

  // Keys are too short for a call of memcmp to pay.
  bool holds(const Entry& entry, InstanceKey key) const {
    if (entry.length != key.size()) return false;
    const int* stored = keys_.data() + entry.start;
    for (const int value : key) {
      if (value != *stored++) return false;
    }
    return true;
  }

  void link(std::size_t number);

  std::vector<Link> buckets_;  ///< A power of two of them, and no fewer than entries.
  std::vector<Entry> entries_;
  std::vector<int> keys_;
};

}  // namespace velmorrules_45_0
