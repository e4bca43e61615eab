#pragma once

#include <stdexcept>
#include <string>

#include "comp/varnqel2/logging/logger.h"
#include "comp/varnqel2/model/qel_daten.h"

namespace varn::qel2 {

/// Calls `visit(path, instances)` for each field of a block in key order, so that a check asks the
/// meta data once per field and touches only the values that it has to report. A
/// `std::runtime_error` is logged as a failure of the meta data, and ends the walk with false.
template <class Visit>
[[nodiscard]] bool walkFields(const QELDaten& daten, Visit visit) {
  for (const auto& [path, instances] : daten.getWerte().byField()) {
    try {
      visit(path, instances);
    } catch (const std::runtime_error& error) {
      logError("Unerwarteter Fehler beim Zugriff auf die Meta-Informationen zu \"" + path +
               "\" : " + error.what());
      return false;
    }
  }
  return true;
}

}  // namespace varn::qel2
