#pragma once

#include <cstddef>
#include <string_view>

// Paths of fields and containers: "/Form/Section/4100301". Results point into the argument.

namespace velmorrules_45_0 {

int anzahlSchraegstriche(std::string_view pfad);

/// The number of containers above the last step.
int pfadTiefe(std::string_view pfad);

/// The first `n + 1` steps; the whole path when it has fewer.
std::string_view pfadPraefix(std::string_view pfad, std::size_t n);

/// The text before the last "/"; the whole text when it has none.
std::string_view parentPfad(std::string_view pfad);

/// The text after the last "/"; the whole text when it has none.
std::string_view letzterSchritt(std::string_view pfad);

/// The first step, without its "/".
std::string_view formName(std::string_view pfad);

}  // namespace velmorrules_45_0
