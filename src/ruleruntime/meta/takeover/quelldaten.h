#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "ruleruntime/meta/takeover/value_maps.h"
#include "ruleruntime/values/string_map.h"

namespace velmorrules_45_0 {

/// The source values of one takeover, with the instances of each field at hand: the order of the
/// values does not keep those of one name together.
/// Belongs to one takeover; not thread-safe.
class Quelldaten {
 public:
  /// `werte` must outlive this object and stay unchanged.
  explicit Quelldaten(const InterneWerte& werte) : werte_(werte) {
    for (const auto& [feld, wert] : werte) instanzen_[feld.getName()].push_back(&feld);
  }

  const InterneWerte& getWerte() const { return werte_; }

  std::span<const RtInternalIdentifier* const> getInstanzen(std::string_view name) const {
    const auto found = instanzen_.find(name);
    if (found == instanzen_.end()) return {};
    return found->second;
  }

 private:
  const InterneWerte& werte_;
  StringMap<std::vector<const RtInternalIdentifier*>> instanzen_;
};

}  // namespace velmorrules_45_0
