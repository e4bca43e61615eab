#pragma once

#include <string>
#include <string_view>

#include "ruleruntime/values/meta_entity.h"

namespace varn::qel2 {

/// The path of the field with this number. Throws `std::runtime_error` when the meta data has none.
std::string fieldPathFromMeta(std::string_view fieldNumber,
                              const velmorrules_45_0::IMetaDatenartVZApp& meta);

}  // namespace varn::qel2
