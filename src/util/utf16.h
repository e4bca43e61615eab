#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Strict conversion between UTF-16 and UTF-8 over the whole of Unicode.
namespace varn::util {

/// Whether a unit is the first half of a surrogate pair.
constexpr bool isLeadSurrogate(char16_t unit) {
  return unit >= 0xD800 && unit < 0xDC00;
}

/// Whether every surrogate in `text` stands in a pair.
bool isWellFormedUtf16(std::u16string_view text);

/// Appends the UTF-8 form of `text`, allocating only when `output` must grow. Stops with false at
/// a surrogate without its partner.
[[nodiscard]] bool tryAppendUtf8(std::string& output, std::u16string_view text);

/// None if `text` is not well-formed UTF-8.
std::optional<std::u16string> toUtf16(std::string_view text);

}  // namespace varn::util
