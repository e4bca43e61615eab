#pragma once

#include <stdexcept>
#include <string>

#include "ruleruntime/values/meta_keys.h"

// The outcome of a field's key "Validierung".

namespace velmorrules_45_0 {

/// How a field refuses a value.
inline std::runtime_error wertNichtGueltig(const std::string& wert, const IMetaFeld& feld) {
  return std::runtime_error("Der Wert '" + wert + "' ist fuer das Feld '" +
                            getProperty(feld, keys::kPfadName) + "' nicht gueltig.");
}

/// Whether the field accepts the value. Without `defdaten`, one that would need them passes.
inline bool istGueltig(const std::string& wert, const IMetaFeld& feld,
                       const IDefdatenSteuernummer* defdaten = nullptr) {
  try {
    feld.getWertParams(keys::kValidierung, {wert, defdaten});
    return true;
  } catch (const std::runtime_error&) {
    return false;
  }
}

}  // namespace velmorrules_45_0
