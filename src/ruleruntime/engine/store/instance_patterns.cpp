/*
 * Tests instances against patterns with open levels without going through all patterns. `insert`
 * files a pattern under its name together with its shape; `covers` opens the asked key like each
 * known shape and looks the result up.
 */
#include "ruleruntime/engine/store/instance_patterns.h"

#include <algorithm>
#include <functional>

namespace velmorrules_45_0 {

IndexVector shapeOf(IndexVector key) {
  for (int& level : key) level = level == kAnyIndex ? 0 : 1;
  return key;
}

IndexVector openedLike(InstanceKey key, IndexVector shape) {
  // Key (4, 2, 3) with shape (1, 0, 1) gives (4, 0, 3). This relies on `kAnyIndex` being 0.
  std::ranges::transform(shape, key, shape.begin(), std::multiplies());
  return shape;
}

InstancePatterns::InstancePatterns(const std::set<RtInternalIdentifier>& patterns) {
  for (const RtInternalIdentifier& pattern : patterns) insert(pattern);
}

void InstancePatterns::insert(const RtInternalIdentifier& pattern) {
  Patterns& patterns = byName_[pattern.getName()];
  patterns.keys.insert(pattern.usbUndIndizes());
  patterns.shapes.insert(shapeOf(pattern.usbUndIndizes()));
}

bool InstancePatterns::covers(const RtInternalIdentifier& identifier) const {
  const auto found = byName_.find(identifier.getName());
  if (found == byName_.end()) return false;

  const Patterns& patterns = found->second;
  const IndexVector& key = identifier.usbUndIndizes();
  return std::ranges::any_of(patterns.shapes, [&](const IndexVector& shape) {
    // Without the comparison of sizes a longer key would be cut to the shape's length and could
    // match a pattern of fewer levels.
    return key.size() == shape.size() && patterns.keys.contains(openedLike(key, shape));
  });
}

const std::set<IndexVector>* InstancePatterns::find(std::string_view name) const {
  const auto found = byName_.find(name);
  return found == byName_.end() ? nullptr : &found->second.keys;
}

}  // namespace velmorrules_45_0
