/*
 * Adds to a data block what a declaration has beyond it: `Vorsatz` entries, private numbers and
 * unreadable USB texts. The entries are stored through `addWert`, so they are walked, counted and
 * copied with the field values, while the other two have containers of their own.
 */
#include "comp/varnqel2/model/qel_erkl_daten.h"

#include "comp/varnqel2/logging/logger.h"
#include "comp/varnqel2/model/identifier_text.h"

namespace varn::qel2 {
namespace {

// Reading and writing must build the same key: "StNr" becomes "/Vorsatzdat/Vorsatzdaten/StNr" with
// indices 1 and 1 and no USB.
QELIdentifier vorsatzIdentifier(std::string_view name) {
  return QELIdentifier::first(std::string("/Vorsatzdat/Vorsatzdaten/").append(name));
}

}  // namespace

std::string QELErklDaten::getIdentifierText(const IIdentifier* id) const {
  return id != nullptr ? identifierShortText(*id) : std::string();
}

void QELErklDaten::dump() const {
  logInfo("QELErklDaten  Nutzdaten eines Erklaerungssteuerfalls inklusive Vorsatzdaten");
  QELDaten::dump();
}

std::string QELErklDaten::getPrivateKennnummer(const IIdentifier& id) const {
  return privateKennnummern_.get(id);
}

void QELErklDaten::addPrivateKennnummer(const IIdentifier& id, std::string nummer) {
  // `insert` leaves an existing number untouched, so the first one is still stored after the
  // throw.
  if (!privateKennnummern_.insert(id, std::move(nummer))) {
    throw PrivateKennnummerFehler("Unter " + id.getName() +
                                  " ist bereits eine private Kennnummer hinterlegt worden");
  }
}

void QELErklDaten::addUngueltigeUsb(QELIdentifier id, std::string text) {
  ungueltigeUsbs_.emplace(std::move(id), std::move(text));
}

std::string QELErklDaten::getVorsatz(std::string_view name) const {
  const QELIdentifier id = vorsatzIdentifier(name);
  return getWert(&id);
}

void QELErklDaten::setVorsatz(std::string_view name, std::string text) {
  addWert(vorsatzIdentifier(name), std::move(text));
}

}  // namespace varn::qel2
