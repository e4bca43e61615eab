/*
 * Keeps the field values of one block in a `ValueMap` and writes its header texts as XML. Lookups
 * take a pointer and answer null with an empty text, while storing takes a reference and goes
 * straight to the map. Both iterator factories build the same class over the same range, so either
 * walk meets the values in the same key order.
 */
#include "comp/varnqel2/model/qel_daten.h"

#include <cstddef>

#include "comp/varnqel2/logging/logger.h"
#include "comp/varnqel2/model/identifier_text.h"
#include "comp/varnqel2/model/qel_daten_iterator.h"
#include "util/xml/stream_writer.h"

namespace varn::qel2 {
namespace {

/// The `Info` elements that a `Zusatz` has room for.
constexpr std::size_t kMaxZusatzInfos = 10;

// Indices 1 and 3 with USB 2 give "<path> (1, 3), Usb: 2, Index Lieferung: DEFAULT".
std::string describe(const QELIdentifier& id) {
  std::string indizes;
  for (const int index : id.getIndizes()) {
    indizes += (indizes.empty() ? "" : ", ") + std::to_string(index);
  }
  return id.getName() + " (" + indizes + "), Usb: " + std::to_string(id.getUsb()) +
         ", Index Lieferung: " + id.getIndexLieferung();
}

}  // namespace

// A missing value and a stored empty text look alike here; `getWerte().contains()` tells them
// apart.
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

void QELDaten::writeNutzdatenHeader(util::xml::XmlStreamWriter& xml,
                                    std::string_view extraInfo) const {
  xml.writeStartElement("NutzdatenHeader");
  xml.writeAttribute("version", version_);
  xml.writeTextElement("NutzdatenTicket", nutzdatenTicket_);
  xml.writeStartElement("Empfaenger");
  xml.writeAttribute("id", empfaengerId_);
  xml.writeCharacters(empfaenger_);
  xml.writeEndElement();
  // Either text is enough to open the element, and the empty one is then left out.
  if (!produktName_.empty() || !produktVersion_.empty()) {
    xml.writeStartElement("Hersteller");
    xml.writeTextElementIfNotEmpty("ProduktName", produktName_);
    xml.writeTextElementIfNotEmpty("ProduktVersion", produktVersion_);
    xml.writeEndElement();
  }
  xml.writeTextElementIfNotEmpty("DatenLieferant", datenLieferant_);
  if (!zusatzInfos_.empty() || !extraInfo.empty()) {
    xml.writeStartElement("Zusatz");
    for (const std::string& info : zusatzInfos_) xml.writeTextElement("Info", info);
    // Only the extra text gives way to the limit: after nine own texts it becomes the tenth, after
    // ten it is dropped. The block's own texts are all written, however many there are.
    if (zusatzInfos_.size() < kMaxZusatzInfos) xml.writeTextElementIfNotEmpty("Info", extraInfo);
    xml.writeEndElement();
  }
  xml.writeEndElement();
}

}  // namespace varn::qel2
