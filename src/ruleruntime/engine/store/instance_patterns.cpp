#include "ruleruntime/engine/store/instance_patterns.h"

#include <algorithm>
#include <functional>

namespace velmorrules_45_0 {

InstancePatterns::InstancePatterns(const std::set<RtInternalIdentifier>& patterns) {
  for (const RtInternalIdentifier& pattern : patterns) insert(pattern);
}

void InstancePatterns::insert(const RtInternalIdentifier& pattern) {
  IndexVector shape = pattern.usbUndIndizes();
  for (int& level : shape) level = level == kAnyIndex ? 0 : 1;

  Patterns& patterns = byName_[pattern.getName()];
  patterns.keys.insert(pattern.usbUndIndizes());
  patterns.shapes.insert(std::move(shape));
}

bool InstancePatterns::covers(const RtInternalIdentifier& identifier) const {
  const auto found = byName_.find(identifier.getName());
  if (found == byName_.end()) return false;

  const Patterns& patterns = found->second;
  return std::ranges::any_of(patterns.shapes, [&](const IndexVector& shape) {
    IndexVector key = identifier.usbUndIndizes();
    if (key.size() != shape.size()) return false;
    std::ranges::transform(key, shape, key.begin(), std::multiplies());
    return patterns.keys.contains(key);
  });
}

const std::set<IndexVector>* InstancePatterns::find(std::string_view name) const {
  const auto found = byName_.find(name);
  return found == byName_.end() ? nullptr : &found->second.keys;
}

}  // namespace velmorrules_45_0
