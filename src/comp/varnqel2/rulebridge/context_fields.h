#pragma once

#include <string>
#include <vector>

#include "comp/varnqel2/model/qel_identifier.h"
#include "ruleruntime/values/meta_entity.h"

namespace varn::qel2 {

/// The first-page fields in and below a container, each standing for all of its instances. Gaps in
/// the meta data are logged and passed over.
std::vector<QELIdentifier> collectContextFields(const std::string& path,
                                                const velmorrules_45_0::IMetaDatenartVZApp& meta);

}  // namespace varn::qel2
