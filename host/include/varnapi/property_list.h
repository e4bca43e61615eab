#pragma once

#include <string>
#include <utility>
#include <vector>

namespace varn {

/// How a data type may be processed, as keys and values in a fixed order, such as "allowPrinting"
/// with "true".
using PropertyList = std::vector<std::pair<std::string, std::string>>;

}  // namespace varn
