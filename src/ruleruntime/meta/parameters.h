#pragma once

#include <any>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "ruleruntime/values/meta_entity.h"

// Reading the parameters of a key. Whatever is wrong with them is a `std::runtime_error`.

namespace velmorrules_45_0 {

inline constexpr std::string_view kEinParameterErwartet =
    "Anzahl der zusaetzlich zum Schluessel uebergebenen Parameter muss 1 sein";

inline void checkParameter(bool bedingung, std::string_view fehlertext) {
  if (!bedingung) throw std::runtime_error(std::string(fehlertext));
}

/// The parameter at `position`; fails with `fehlertext` when it is missing or not a `T`.
template <class T>
const T& getParameter(const ParameterListe& parameter, std::size_t position,
                      std::string_view fehlertext) {
  const T* wert = position < parameter.size() ? std::any_cast<T>(&parameter[position]) : nullptr;
  if (wert == nullptr) throw std::runtime_error(std::string(fehlertext));
  return *wert;
}

/// The one parameter of the keys about annotations.
inline const std::string& getAnnotationsName(const ParameterListe& parameter) {
  checkParameter(parameter.size() == 1, kEinParameterErwartet);
  return getParameter<std::string>(
      parameter, 0, "Falscher Datentyp fuer Parameter (erwartet: std::string als Annotation key).");
}

}  // namespace velmorrules_45_0
