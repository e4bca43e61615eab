/*
 * Logs the number of declarations, then each one under its position counted from 1, leaving the
 * content to the declaration's own virtual `dump`.
 */
#include "comp/varnqel2/model/qel_nutzdaten_liste.h"

#include <string>

#include "comp/varnqel2/logging/logger.h"

namespace varn::qel2 {

void QELNutzdatenListe::dump() const {
  logInfo("QELNutzdatenListe  Nutzdatenliste mit " + std::to_string(size()) + " Nutzdatensaetzen:");
  for (std::size_t position = 0; position < size(); ++position) {
    logDebug("QELNutzdatenListe  - " + std::to_string(position + 1) + ". Nutzdatensatz:");
    at(position).dump();
  }
}

}  // namespace varn::qel2
