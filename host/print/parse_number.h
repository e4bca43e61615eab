#pragma once

#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

namespace varn::host {

/// The number that the whole text spells; the arguments after it are those of `std::from_chars`.
template <typename Number, typename... Format>
std::optional<Number> parseNumber(std::string_view text, Format... format) {
  Number number{};
  const char* end = text.data() + text.size();
  const std::from_chars_result result = std::from_chars(text.data(), end, number, format...);
  return result.ec == std::errc() && result.ptr == end ? std::optional(number) : std::nullopt;
}

}  // namespace varn::host
