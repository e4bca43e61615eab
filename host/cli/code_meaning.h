#pragma once

#include <string_view>

#include "varnapi/result_code.h"

namespace varn::host {

/// What a code means, in words.
std::string_view meaningOf(ResultCode code);

}  // namespace varn::host
