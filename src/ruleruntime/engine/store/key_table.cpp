/*
 * A hash set with chaining in plain arrays: a bucket holds the number of its newest entry, and
 * each entry leads to the one before it.
 */
#include "ruleruntime/engine/store/key_table.h"

#include <algorithm>
#include <stdexcept>

namespace velmorrules_45_0 {
namespace {

constexpr std::size_t kFirstBucketCount = 8;

}  // namespace

KeyTable::Insertion KeyTable::insert(InstanceKey key) {
  if (const auto number = find(key)) return {*number, false};
  // Both key offsets and entry numbers must stay below `kEnd`, which marks the end of a chain.
  if (keys_.size() + key.size() >= kEnd) throw std::length_error("Too many field instances.");

  if (entries_.size() == buckets_.size()) {
    // Doubling keeps the power of two that the mask in `bucketOf` needs. Each entry is linked
    // anew, which overwrites its old `next`.
    buckets_.assign(std::max(kFirstBucketCount, 2 * buckets_.size()), kEnd);
    for (std::size_t number = 0; number < entries_.size(); ++number) link(number);
  }
  const auto start = static_cast<std::uint32_t>(keys_.size());
  for (const int value : key) keys_.push_back(value);
  entries_.push_back({start, static_cast<std::uint32_t>(key.size()), kEnd});
  link(entries_.size() - 1);
  return {entries_.size() - 1, true};
}

void KeyTable::link(std::size_t number) {
  Link& head = buckets_[bucketOf((*this)[number])];
  entries_[number].next = head;
  head = static_cast<Link>(number);
}

}  // namespace velmorrules_45_0
