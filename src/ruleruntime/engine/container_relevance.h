#pragma once

#include <set>

#include "ruleruntime/engine/store/instance_patterns.h"
#include "ruleruntime/values/meta_data_validierung.h"

namespace velmorrules_45_0 {

/// The container instances that take part in a partial validation as a whole: those of which every
/// field and every container below is among `instanzen`. For data types with PfadDV.
InstancePatterns bildeContainerRelevanz(const std::set<RtInternalIdentifier>& instanzen,
                                        const IMetaDataValidierung& meta);

}  // namespace velmorrules_45_0
