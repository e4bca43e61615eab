/*
 * Keeps external instances as flat integer keys of path number, USB and indices, and lets the key
 * table drop duplicates and hand out the numbers. Reading an instance back turns the path number
 * into its text again. Sorting moves the numbers alone, so that the stored instances keep theirs.
 */
#include "ruleruntime/engine/store/external_instance_set.h"

#include <algorithm>
#include <compare>
#include <numeric>

namespace velmorrules_45_0 {

bool ExternalInstanceSet::insert(const IIdentifier& instanz) {
  const auto [path, isNewPath] =
      pathNumbers_.try_emplace(instanz.getName(), static_cast<int>(paths_.size()));
  // A map entry stays where it is when others are added, so the pointer to its key remains good.
  if (isNewPath) paths_.push_back(&path->first);

  IndexVector key{path->second, instanz.getUsb()};
  key.append(instanz.getIndizes());
  return keys_.insert(key).isNew;
}

RtExternalIdentifier ExternalInstanceSet::operator[](std::size_t number) const {
  const InstanceKey key = keys_[number];
  return {*paths_[static_cast<std::size_t>(key[0])], key.subspan(kIndicesStart), key[1]};
}

std::vector<std::size_t> ExternalInstanceSet::inOrder() const {
  std::vector<std::size_t> numbers(size());
  std::iota(numbers.begin(), numbers.end(), std::size_t{0});
  // As `RtExternalIdentifier` orders them: by path, USB, then indices.
  std::ranges::sort(numbers, [&](std::size_t a, std::size_t b) {
    const InstanceKey keyA = keys_[a];
    const InstanceKey keyB = keys_[b];
    // Path numbers follow arrival, not the alphabet, so paths that differ are compared by their
    // text.
    if (keyA[0] != keyB[0]) {
      return *paths_[static_cast<std::size_t>(keyA[0])] <
             *paths_[static_cast<std::size_t>(keyB[0])];
    }
    if (keyA[1] != keyB[1]) return keyA[1] < keyB[1];
    return std::is_lt(std::lexicographical_compare_three_way(
        keyA.begin() + kIndicesStart, keyA.end(), keyB.begin() + kIndicesStart, keyB.end()));
  });
  return numbers;
}

}  // namespace velmorrules_45_0
