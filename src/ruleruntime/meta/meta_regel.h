#pragma once

#include "ruleruntime/meta/descriptors.h"
#include "ruleruntime/meta/meta_object.h"

namespace velmorrules_45_0 {

class MetaDatenartVZApp;

/// A plausibility rule: its texts and the fields it reads.
class MetaRegel final : public MetaObject<IMetaRegel> {
 public:
  /// Requires that `root` has all its fields. A reference to a field that it does not know is
  /// skipped, but throws `std::invalid_argument` where it serves as a semantic index.
  MetaRegel(const MetaDatenartVZApp& root, const MetaRegelDeskriptor& deskriptor);
};

}  // namespace velmorrules_45_0
