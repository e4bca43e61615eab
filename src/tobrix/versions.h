#pragma once

#include <string_view>

namespace varn::tobrix {

/// The versions of this library, each as four numbers with commas between them.
std::string_view productVersion();
std::string_view fileVersion();

}  // namespace varn::tobrix
