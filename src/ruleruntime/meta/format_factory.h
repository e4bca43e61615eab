#pragma once

#include <memory>

#include "ruleruntime/values/formats/format_definition.h"
#include "ruleruntime/values/formats/format_parameters.h"

namespace velmorrules_45_0 {

class MetaDatenartVZApp;

/// The format that the record describes; never null. Only an enumeration from a table needs `root`,
/// and fails as its `getTableCache` does.
std::unique_ptr<const IFormatDefinition> createFormatDefinition(const FormatParameter& parameter,
                                                                const MetaDatenartVZApp& root);

}  // namespace velmorrules_45_0
