#pragma once

#include <string>
#include <string_view>

namespace varn::util {

/// Hides a text from a casual glance, in one of twice the length. This protects no secret.
std::string scrambleText(std::string_view text);

/// The way back; empty for a text of odd length.
std::string unscrambleText(std::string_view text);

}  // namespace varn::util
