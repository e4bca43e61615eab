#pragma once

#include <string_view>

namespace velmorrules_45_0 {

/// The version of this rule runtime, as its namespace spells it.
inline constexpr std::string_view kRuntimeVersion = "45_0";

}  // namespace velmorrules_45_0
