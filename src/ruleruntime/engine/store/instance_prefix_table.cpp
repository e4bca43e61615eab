/*
 * Stores each key with all its prefixes, so one look-up tells whether anything lies below an
 * address. For questions that disregard one index, the first such question adds copies of all
 * prefixes with that level neutralised; keys added later would lack them.
 */
#include "ruleruntime/engine/store/instance_prefix_table.h"

#include "ruleruntime/engine/addresses/index_codes.h"

namespace velmorrules_45_0 {

void InstancePrefixTable::addInstanz(InstanceKey key) {
  // A prefix that is already known came with all the shorter ones.
  while (!key.empty() && prefixes_.insert(key).isNew) key = key.first(key.size() - 1);
}

bool InstancePrefixTable::enthaeltMitSemantik(InstanceKey praefix, int ebene) {
  if (ebene < 0) return enthaelt(praefix);

  // Level 0 is the USB, so the index at position 0 is on level 1.
  const std::size_t level = static_cast<std::size_t>(ebene) + 1;
  if (neutralisedLevels_.insert(level).second) neutralise(level);
  IndexVector key = praefix;
  if (level + 1 < key.size()) key[level] = kSemanticIndex;
  return enthaelt(key);
}

void InstancePrefixTable::neutralise(std::size_t level) {
  // The count is fixed beforehand because the loop itself adds entries.
  const std::size_t originals = prefixes_.size();
  for (std::size_t number = 0; number < originals; ++number) {
    IndexVector key = prefixes_[number];
    if (level >= key.size()) continue;
    key[level] = kSemanticIndex;
    prefixes_.insert(key);
  }
}

}  // namespace velmorrules_45_0
