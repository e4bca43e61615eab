#pragma once

#include <string>
#include <string_view>

// The names behind the keys of legal forms and religions; "Schlüssel unbekannt" for any other key.

namespace varn::print2 {

/// The key of a religion that the declaration names in a free text.
inline constexpr std::string_view kSonstigeReligion = "10";

std::string_view rechtsformText(int key);
std::string_view religionText(std::string_view key, int year);

/// The number of the free-text field that belongs to a religion field; empty when there is none.
std::string religionFreitextFeld(std::string_view fieldNumber);

}  // namespace varn::print2
