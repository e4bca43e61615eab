#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

// The errors for a name that the meta data does not hold.

namespace velmorrules_45_0 {

inline std::invalid_argument feldNichtDefiniert(std::string_view name) {
  return std::invalid_argument("Feld <" + std::string(name) + "> in Regelmenge nicht definiert");
}

inline std::invalid_argument containerNichtDefiniert(std::string_view pfad) {
  return std::invalid_argument("Container <" + std::string(pfad) +
                               "> in Regelmenge nicht definiert");
}

}  // namespace velmorrules_45_0
