#include "comp/varnqel2/model/qel_daten.h"

#include "comp/varnqel2/logging/logger.h"
#include "comp/varnqel2/model/identifier_text.h"
#include "comp/varnqel2/model/qel_daten_iterator.h"

namespace varn::qel2 {
namespace {

std::string describe(const QELIdentifier& id) {
  std::string indizes;
  for (const int index : id.getIndizes()) {
    indizes += (indizes.empty() ? "" : ", ") + std::to_string(index);
  }
  return id.getName() + " (" + indizes + "), Usb: " + std::to_string(id.getUsb()) +
         ", Index Lieferung: " + id.getIndexLieferung();
}

}  // namespace

std::string QELDaten::getWert(const IIdentifier* id) const {
  return id != nullptr ? werte_.get(*id) : std::string();
}

std::string QELDaten::getIdentifierText(const IIdentifier* id) const {
  return id != nullptr ? rootPath_ + identifierPathText(*id) : std::string();
}

std::unique_ptr<velmorrules_45_0::IDatenIterator> QELDaten::createDatenIterator() const {
  return std::make_unique<QELDatenIterator>(werte_.begin(), werte_.end());
}

std::unique_ptr<plugin2::iface::IPrintDatenIterator> QELDaten::createPrintDatenIterator() const {
  return std::make_unique<QELDatenIterator>(werte_.begin(), werte_.end());
}

void QELDaten::addWert(const IIdentifier& id, std::string wert) {
  werte_.assign(id, std::move(wert));
}

bool QELDaten::insertWert(const IIdentifier& id, std::string wert) {
  return werte_.insert(id, std::move(wert));
}

void QELDaten::dump() const {
  logDebug("QELDaten  Nutzdaten mit " + std::to_string(werte_.size()) + " Feldern.");
  for (const auto& [id, wert] : werte_) logDebug("QELDaten  " + describe(id));
}

}  // namespace varn::qel2
