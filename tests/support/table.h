#pragma once

#include <string>
#include <tuple>
#include <vector>

namespace test_support {

/// Test cases that each begin with a text.
template <typename... Columns>
using Table = std::vector<std::tuple<std::string, Columns...>>;

}  // namespace test_support
