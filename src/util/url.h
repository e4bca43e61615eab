#pragma once

#include <string>
#include <string_view>

namespace varn::util {

/// Writes control bytes, bytes beyond ASCII and each of "$&+,/:;=?@ #%" as "%XX".
std::string urlEncode(std::string_view text);

/// Reads the two characters behind each "%" as far as they are a hexadecimal number, and throws
/// `std::invalid_argument` if they are none. A "+" stays.
std::string urlDecode(std::string_view text);

}  // namespace varn::util
