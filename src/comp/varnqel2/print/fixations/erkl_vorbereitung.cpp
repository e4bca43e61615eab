#include "comp/varnqel2/print/fixations/erkl_vorbereitung.h"

#include <memory>
#include <optional>

#include "comp/varnqel2/logging/logger.h"
#include "comp/varnqel2/print/fixations/base_fixation2.h"
#include "comp/varnqel2/print/print_variables.h"
#include "util/date_time.h"
#include "util/numeric_text.h"
#include "util/text.h"
#include "util/utf8.h"

namespace varn::print2 {
namespace {

using businesslogic::BaseFixation2;
using qel2::logError;
using qel2::QELErklDaten;

constexpr int kFirstYearWithDocumentTypes = 2017;

/// Holds "1" when the assessment's data are asked for electronically.
constexpr std::string_view kBescheiddatenFeld = "0100076";

constexpr businesslogic::DokumentTextNamen kDokumentTexte{"1031_lang", "1031_kurz", "1030_lang",
                                                          "1030_kurz", "1030_unterschriftlinie"};

/// Logs an error when it answers null.
const QELErklDaten* findErklaerung(const IPrintDaten& printDaten) {
  const auto* erklaerung = dynamic_cast<const QELErklDaten*>(&printDaten.getNutzdatenblock());
  if (erklaerung == nullptr) logError("Steuerfalldaten liegen in einem unbekannten Format vor");
  return erklaerung;
}

std::string_view chooseDokumentTyp(const RequestOptions& options, bool hasMitwirkung) {
  if (options.isDokumenttypUnterdrueckt()) return "";
  if (hasMitwirkung) return dokument_typ::kFzd;
  return options.isElektronischAuthentifiziert() ? dokument_typ::kFzdOhneBerater
                                                 : dokument_typ::kKe;
}

void exportAusfertigungsdatum(SimplyTypedMap& out) {
  std::string datum = getText(out, variable::kUebermittlungsdatum);
  if (datum.empty()) {
    qel2::logInfo("Lokale Rechnerzeit ermitteln.");
    datum = util::SimpleDate().format("%d.%m.%Y");
  }
  out.setStringVariable("export.meta.ausfertigungsdatum", datum);
}

bool wantsBescheiddaten(const DataSetServiceVarnDataImpl& service, const QELErklDaten& erklaerung) {
  const std::string& bescheid = erklaerung.getBescheid();
  return findFeldwert(service, kBescheiddatenFeld) == "1" || bescheid == "ja" || bescheid == "1";
}

/// Under what the tax office files the case, as three places of the printout show it.
struct Ordnungsmerkmal {
  std::string seite1;
  std::string schluesselbereich;
  std::string folgeseiten;
};

Ordnungsmerkmal everywhere(const std::string& text) {
  return {text, text, text};
}

Ordnungsmerkmal steuernummer(const std::string& stNr, const IFinanzamtsdatenService* service,
                             const SimplyTypedMap& in) {
  const std::string shown = businesslogic::toLaenderformat(service, stNr).value_or(stNr);
  return everywhere(getText(in, "prefix.steuernummer") + util::trim(shown));
}

Ordnungsmerkmal ordnungsbegriff(const std::string& key, const SimplyTypedMap& in) {
  const std::string prefix = getText(in, "prefix.ordnungsbegriff");
  const std::string replacement = getText(in, "ordnungsbegriff.text.stb_erste_seite_druck");
  return {prefix + (replacement.empty() ? key : replacement), " ", prefix + key};
}

std::optional<Ordnungsmerkmal> aktenzeichen(const QELErklDaten& erklaerung,
                                            const IFinanzamtsdatenService* service) {
  const auto* service2 = dynamic_cast<const IFinanzamtsdatenService2*>(service);
  if (service2 == nullptr) {
    logError(
        "varn::print2::ErklVorbereitung::exportSteuernummerOderOrdnungsbegriff nicht in "
        "commonData. Wahrscheinlich wird eine zu alte Version eingesetzt.");
    return std::nullopt;
  }
  const auto id = qel2::QELIdentifier::first("/Vorsatz/Aktenzeichen");
  if (const auto shown = service2->convertToBescheidEWAz(erklaerung.getWert(&id))) {
    return everywhere("Aktenzeichen: " + *shown);
  }
  logError("convertToBescheidEWAz: ");
  return std::nullopt;
}

std::optional<Ordnungsmerkmal> ordnungsmerkmalOf(const QELErklDaten& erklaerung,
                                                 const IFinanzamtsdatenService* service,
                                                 const SimplyTypedMap& in) {
  const std::string art = erklaerung.getOrdNrArt();
  if (art == "S") return steuernummer(erklaerung.getStNr(), service, in);
  if (art == "O") return ordnungsbegriff(erklaerung.getStNr(), in);
  if (art == "A") return aktenzeichen(erklaerung, service);
  logError(
      "Weder Steuernummer oder Einheitswert-Aktenzeichen noch Ordnungsbegriff sind verfuegbar!");
  return std::nullopt;
}

}  // namespace

void ErklVorbereitung::evaluate(FormatState& state, std::span<const std::string> exportNames,
                                const SimplyTypedMap& in, SimplyTypedMap& out) {
  const DataSetServiceVarnDataImpl* service = getDataSetService(state);
  if (service == nullptr) return;
  const IPrintDaten* printDaten = service->getPrintDaten();
  if (printDaten == nullptr) return logError(businesslogic::kNoPrintDatenMessage);
  const QELErklDaten* erklaerung = findErklaerung(*printDaten);
  if (erklaerung == nullptr) return;
  const RequestOptions& options = printDaten->getRequestOptions();

  BaseFixation2 base;
  base.evaluate(state, exportNames, in, out);
  BaseFixation2::exportFinanzamtname(printDaten, out);
  base.exportSteuernamen(*service, in, out);
  BaseFixation2::exportUnterfallart(erklaerung->getUnterfallart(), out);
  exportAusfertigungsdatum(out);
  base.exportDokumentTyp(options.isElektronischAuthentifiziert(),
                         wantsBescheiddaten(*service, *erklaerung), kDokumentTexte, in, out);
  exportHerstellerId(printDaten, in, out);
  exportSteuernummerOderOrdnungsbegriff(*printDaten, in, out);
  out.setStringVariable("export.meta.telenummer", erklaerung->getTeleNummer());
  out.setStringVariable("export.meta.vorgang", erklaerung->getVorgang());
  exportVeranlagungszeitraum(erklaerung->getZeitraum(), out);
  exportMitwirkungTelefon(*service, in, out);
  out.setStringVariable(variable::kCopyright, erklaerung->getCopyright());
  exportDateiname(options, *erklaerung, out);
}

std::string ErklVorbereitung::exportMitwirkung(std::string_view fieldNumber, int year,
                                               IPrintDaten& printDaten, const SimplyTypedMap& in,
                                               SimplyTypedMap& out) {
  const std::optional<std::string> path = printDaten.getFeldPfad(fieldNumber);
  const auto mitwirkung = path ? printDaten.createIteratorUnter(*path) : nullptr;
  const bool hasMitwirkung = mitwirkung != nullptr;
  if (hasMitwirkung && mitwirkung->getWert() == "1") {
    out.setStringVariable("export.mitwirkung.berater", getText(in, "mitwirkung.berater"));
  }
  std::string typ;
  if (year >= kFirstYearWithDocumentTypes) {
    typ = chooseDokumentTyp(printDaten.getRequestOptions(), hasMitwirkung);
    out.setStringVariable("export.block103031.beschreibung.zusatz",
                          hasMitwirkung ? "" : getText(in, "block103031_beschreibung_zusatz"));
  }
  out.setStringVariable(variable::kDokumentTyp, typ);
  if (hasSpecialDocumentType(out)) printDaten.setKennzahlenUnterdrueckt(true);
  return typ;
}

bool ErklVorbereitung::exportSteuernummerOderOrdnungsbegriff(const IPrintDaten& printDaten,
                                                             const SimplyTypedMap& in,
                                                             SimplyTypedMap& out) {
  const QELErklDaten* erklaerung = findErklaerung(printDaten);
  if (erklaerung == nullptr) return false;
  if (const auto shown =
          ordnungsmerkmalOf(*erklaerung, printDaten.getFinanzamtsdatenService(), in)) {
    out.setStringVariable("steuernummer_oder_ordnungsbegriff_seite1", shown->seite1);
    out.setStringVariable("steuernummer_oder_ordnungsbegriff_seite1_sb", shown->schluesselbereich);
    out.setStringVariable("steuernummer_oder_ordnungsbegriff_seite2ff", shown->folgeseiten);
  }
  return true;
}

void ErklVorbereitung::exportHerstellerId(const IPrintDaten* printDaten, const SimplyTypedMap& in,
                                          SimplyTypedMap& out) {
  if (printDaten == nullptr) return logError("Steuerfall ist nicht gesetzt!");
  const std::string& id = printDaten->getRequestOptions().getHerstellerId();
  out.setStringVariable(
      "export.schluesselbereich.herstellerid",
      id.empty() ? " " : getText(in, "schluesselbereich.prefixFuerSteuerIds") + id);
}

void ErklVorbereitung::exportMitwirkungTelefon(const DataSetServiceVarnDataImpl& service,
                                               const SimplyTypedMap& in, SimplyTypedMap& out) {
  const std::string fieldId = getText(in, "mitwirkung.telefon.feldid");
  const std::optional<std::string> number = findFeldwert(service, fieldId);
  if (!number) {
    return qel2::logDebug("Daten für das Feld " + fieldId +
                          " (Telefonnummer im Bereich Mitwirkung) wurden nicht gefunden.");
  }
  const std::string prefix =
      util::isInteger(*number) ? getText(in, "mitwirkung.telefon.prefixWennNumerisch") : "";
  const std::string name = "export.mitwirkung.aufbereiteteTelefonNr";
  out.setStringVariable(hasSpecialDocumentType(out) ? name + ".ende" : name, prefix + *number);
}

void ErklVorbereitung::exportVeranlagungszeitraum(std::string_view zeitraum, SimplyTypedMap& out) {
  out.setStringVariable(variable::kVeranlagungszeitraum, zeitraum);
  out.setStringVariable("export.meta.veranlagungszeitraum.kurzform",
                        util::left(util::dropLeft(zeitraum, 2), 2));
}

void ErklVorbereitung::exportDateiname(const RequestOptions& options,
                                       const QELErklDaten& erklaerung, SimplyTypedMap& out) {
  std::string name = erklaerung.getStNr();
  for (const std::string& id : {erklaerung.getID(), erklaerung.getIDEhefrau()}) {
    if (!id.empty()) name += '_' + id;
  }
  BaseFixation2::exportAusgabeDateiname(options, erklaerung.getZeitraum(), name, out);
}

}  // namespace varn::print2
