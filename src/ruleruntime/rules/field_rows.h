#pragma once

#include <array>
#include <string_view>

#include "ruleruntime/meta/descriptors.h"

// The words in which a field table states what its rows hold besides formats.

namespace velmorrules_45_0 {

/// As a list of running numbers: every copy of the form.
inline constexpr std::array kInJedemVordruck = {0};

/// As a list of index levels: the running number of the form.
inline constexpr std::array kVordruckEbene = {0};

/// A field's Sachbereich, and then the Kennzahl of each of its rows.
template <class... Texte>
constexpr auto sbKzJeZeile(std::string_view sachbereich, Texte... kennzahlen) {
  int zeile = 0;
  return std::array{SbKzDeskriptor{{++zeile}, sachbereich, kennzahlen}...};
}

}  // namespace velmorrules_45_0
