/*
 * Builds the output text of the request's single declaration in a local string and gives it to the
 * request as the last step, so an early return hands over nothing. `writeNdsXml` opens the outer
 * elements, then `writeJahressteuererklaerung` adds the `Vorsatz` and the values grouped by form.
 * The functions share one stream writer and write strictly in document order, each closing the
 * elements it opened, except for the two outermost. Errors below travel as `std::runtime_error`
 * and become a result code in `writeNdsXml`.
 */
#include "comp/varnqel2/model/erkl_steuer_writer.h"

#include <cstddef>
#include <span>
#include <stdexcept>
#include <utility>

#include "comp/varnqel2/logging/logger.h"
#include "comp/varnqel2/logging/progress.h"
#include "comp/varnqel2/model/identifier_text.h"
#include "comp/varnqel2/model/qel_nutzdaten_liste.h"
#include "comp/varnqel2/model/vordruck_gruppen.h"
#include "util/date_time.h"
#include "util/xml/stream_writer.h"

namespace varn::qel2 {
namespace {

using util::xml::XmlStreamWriter;

// With an empty date nothing is parsed, the stored time is ignored, and both elements come from
// the default-constructed `VarnDate`. A date that cannot be parsed together with its time ends the
// whole writing.
void writeErstellzeitpunkt(XmlStreamWriter& xml, const QELErklDaten& erklaerung) {
  util::VarnDate zeitpunkt;
  const std::string datum = erklaerung.getErstelldatum();
  if (!datum.empty() &&
      !util::parseCompactTimestamp(datum + erklaerung.getErstellzeit(), zeitpunkt)) {
    throw std::runtime_error(
        "Erstellzeit ist falsch und kann im ErklSteuerWriter nicht geparst werden");
  }
  xml.writeTextElement("Erstelldatum",
                       zeitpunkt.getYearText() + zeitpunkt.getMonthText() + zeitpunkt.getDayText());
  xml.writeTextElement("Erstellzeit", zeitpunkt.getHourText() + zeitpunkt.getMinuteText() +
                                          zeitpunkt.getSecondText());
}

void writeVorsatz(XmlStreamWriter& xml, const QELErklDaten& erklaerung) {
  xml.writeStartElement("Vorsatz");
  xml.writeAttribute("ordNrArt", erklaerung.getOrdNrArt());
  xml.writeAttribute("unterfallart", erklaerung.getUnterfallart());
  xml.writeAttribute("vorgang", erklaerung.getVorgang());
  // These three are left out when empty; the text elements further down are written even without
  // content.
  xml.writeTextElementIfNotEmpty("StNr", erklaerung.getStNr());
  xml.writeTextElementIfNotEmpty("ID", erklaerung.getID());
  xml.writeTextElementIfNotEmpty("IDEhefrau", erklaerung.getIDEhefrau());
  xml.writeTextElement("Zeitraum", erklaerung.getZeitraum());
  writeErstellzeitpunkt(xml, erklaerung);
  xml.writeTextElement("AbsName", erklaerung.getAbsName());
  xml.writeTextElement("AbsStr", erklaerung.getAbsStr());
  xml.writeTextElement("AbsPlz", erklaerung.getAbsPlz());
  xml.writeTextElement("AbsOrt", erklaerung.getAbsOrt());
  xml.writeTextElement("Copyright", erklaerung.getCopyright());
  xml.writeTextElement("TeleNummer", erklaerung.getTeleNummer());
  xml.writeEndElement();
}

void writeFeld(XmlStreamWriter& xml, const VordruckGruppen::Wert& wert) {
  const auto& [id, text] = *wert.entry;
  const bool hasUsb = id.getUsb() != kNoUsb;
  const std::string index = std::to_string(id.getIndizes().back());
  // The choice must be made before the tag is begun: an empty element closes itself, while a
  // `Feld` with a USB has to stay open for its `Kz` and needs the matching `writeEndElement`
  // below.
  if (hasUsb) {
    xml.writeStartElement("Feld");
  } else {
    xml.writeEmptyElement("Feld");
  }
  xml.writeAttribute("format", wert.feld->format);
  // Single digits get a leading zero: 1 becomes "01", 12 stays "12". Only the last index is
  // written here; the form carries `lfdNr`.
  xml.writeAttribute("index", index.size() == 1 ? '0' + index : index);
  xml.writeAttribute("nr", wert.feld->nr);
  xml.writeAttribute("wert", text);
  if (hasUsb) {
    xml.writeEmptyElement("Kz");
    xml.writeAttribute("usb", usbText(id.getUsb()));
    xml.writeEndElement();
  }
}

void writeFelder(XmlStreamWriter& xml, std::span<const VordruckGruppen::Wert> werte) {
  for (const VordruckGruppen::Wert& wert : werte) {
    // The form's element is already open at this point, so a group with nothing but transient
    // values yields a `Vordruck` without children.
    if (!wert.feld->transient) writeFeld(xml, wert);
  }
}

void writeVordrucke(XmlStreamWriter& xml, const VordruckGruppen& gruppen,
                    const HostContext& context) {
  Progress progress = createProgress(context);
  const std::size_t total = gruppen.get().size();
  std::size_t done = 0;
  for (const auto& [vordruck, werte] : gruppen.get()) {
    // Reports the forms finished before this one: with three forms 0, 1 and 2 of 3, and the call
    // behind the loop adds 3 of 3.
    progress.report(ProgressStage::kWriting, done++, total);
    xml.writeStartElement("Vordruck");
    xml.writeAttribute("lfdNr", std::to_string(vordruck.lfdNr));
    // The first value's form name stands for the whole group, which therefore must not be empty.
    xml.writeAttribute("name", werte.front().feld->vordruckName);
    writeFelder(xml, werte);
    xml.writeEndElement();
  }
  progress.report(ProgressStage::kWriting, total, total);
}

void writeJahressteuererklaerung(XmlStreamWriter& xml, const QELErklDaten& erklaerung,
                                 const velmorrules_45_0::IMetaDatenartVZApp& meta,
                                 const ErklSteuerWriter::VordruckNamen& vordruckNamen,
                                 const HostContext& context) {
  xml.writeStartElement("Jahressteuererklaerung");
  xml.writeAttribute("version", "1");
  writeVorsatz(xml, erklaerung);
  // The temporary grouping lives until `writeVordrucke` returns, which keeps the pointers in its
  // values usable throughout the writing.
  writeVordrucke(xml, VordruckGruppen(erklaerung.getWerte(), meta, vordruckNamen), context);
  xml.writeEndElement();
}

}  // namespace

ResultCode ErklSteuerWriter::writeNdsXml(const HostContext& context, Request& request,
                                         const velmorrules_45_0::IMetaDatenartVZApp& meta,
                                         const VordruckNamen& vordruckNamen) {
  const QELNutzdatenListe* liste = findNutzdatenListe(request);
  if (liste == nullptr || liste->size() != 1) {
    logError(liste == nullptr ? "Nutzdatenliste entspricht nicht dem richtigen Typ"
                              : "Falsche Anzahl an Nutzdaten Elementen in der Nutzdatenliste");
    return ResultCode::kFailed;
  }
  const QELErklDaten& erklaerung = liste->at(0);

  std::string output;
  XmlStreamWriter xml(output, "UTF-8", /*layout=*/true);
  xml.setDefaultNamespace(getVelmorXmlNamespace());
  // Treating the namespace as declared keeps the declaration out of the `Nutzdatenblock` tag.
  xml.setNamespaceDeclared(true);
  xml.writeStartElement("Nutzdatenblock");
  erklaerung.writeNutzdatenHeader(xml, "");
  xml.writeStartElement("Nutzdaten");
  try {
    writeJahressteuererklaerung(xml, erklaerung, meta, vordruckNamen, context);
  } catch (const std::runtime_error& error) {
    logError(std::string("Fehler beim Schreiben der NDS-XML: ") + error.what());
    return ResultCode::kXmlWriteFailed;
  }
  // `Nutzdaten` and `Nutzdatenblock` are still open and are left to this call. It has to come
  // before the move, since the writer works on `output`; nothing may be written through it
  // afterwards.
  xml.writeEndDocument();
  request.setAusgabeXml(std::move(output));
  return ResultCode::kOk;
}

}  // namespace varn::qel2
