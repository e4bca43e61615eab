#pragma once

#include <cstddef>
#include <string>
#include <string_view>

/// Checks and case mapping over the permitted characters (`util/character_table.h`). The Latin-9
/// subset is what is printable in ISO 8859-15, without "©", "¶" and "·".
namespace varn::util {

/// Whether all characters are in the Latin-9 subset or, without `latin9Only`, in the repertoire;
/// then a combining circumflex may also follow one of "DLMNdlmn" and a combining caron a "J".
bool containsOnlyAllowedChars(std::string_view text, bool latin9Only);

/// The same; `position` becomes the start of the first refused character, or npos.
bool containsOnlyAllowedChars(std::string_view text, bool latin9Only, std::size_t& position);

/// The position just *behind* the first character outside the Latin-9 subset; npos if none.
std::size_t findFirstInvalidChar(std::string_view text, bool allowTabAndLineBreaks);

/// Maps letters within the repertoire only, so "ß" stays. A byte that is not UTF-8 is read as
/// ISO 8859-1.
/// The rule runtime's `toLower` maps ASCII letters only.
std::string toUpper(std::string_view text);
std::string toLower(std::string_view text);

}  // namespace varn::util
