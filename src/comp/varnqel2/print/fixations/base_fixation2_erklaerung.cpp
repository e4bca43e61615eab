// What the base fixation exports for a declaration as a whole.

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>

#include "comp/varnqel2/logging/logger.h"
#include "comp/varnqel2/model/qel_daten.h"
#include "comp/varnqel2/print/fixations/base_fixation2.h"
#include "comp/varnqel2/print/print_variables.h"
#include "util/convert.h"
#include "util/text.h"

namespace varn::print2::businesslogic {
namespace {

using qel2::logError;
using qel2::logWarning;

constexpr std::string_view kBeschreibung = "export.block103031.beschreibung";

struct Zeitraum {
  int code;
  std::string_view name;
};

constexpr int kKalenderjahr = 19;

constexpr auto kZeitraeume = std::to_array<Zeitraum>({
    {1, "Januar"},
    {2, "Februar"},
    {3, "März"},
    {4, "April"},
    {5, "Mai"},
    {6, "Juni"},
    {7, "Juli"},
    {8, "August"},
    {9, "September"},
    {10, "Oktober"},
    {11, "November"},
    {12, "Dezember"},
    {kKalenderjahr, "Kalenderjahr"},
    {41, "1. Kalendervierteljahr"},
    {42, "2. Kalendervierteljahr"},
    {43, "3. Kalendervierteljahr"},
    {44, "4. Kalendervierteljahr"},
});

std::string finanzamtName(const qel2::QELDaten& block, const IFinanzamtsdatenService* service) {
  const std::string& nummer = block.getEmpfaenger();
  if (service != nullptr && block.getEmpfaengerId() == "F") {
    if (const std::optional<Finanzamtsdaten> amt = service->getFinanzamtsdaten(nummer)) {
      return amt->namenszusatz.empty() ? amt->name : amt->name + ' ' + amt->namenszusatz;
    }
  }
  logWarning("Kann Namen fuer Finanzamt mit Nr=" + nummer + " nicht ermitteln - vermerke Nummer");
  return nummer;
}

/// The values of those fields that have one, each behind a blank.
std::string nameParts(const DataSetServiceVarnDataImpl& service,
                      std::initializer_list<std::string> fieldIds) {
  std::string parts;
  for (const std::string& fieldId : fieldIds) {
    if (const auto part = findFeldwert(service, fieldId)) parts += ' ' + *part;
  }
  return parts;
}

void exportSentences(std::string_view text, SimplyTypedMap& out) {
  constexpr std::string_view kBreak = ". ";
  for (int number = 1;; ++number) {
    const std::string name = std::string(kBeschreibung) + '.' + std::to_string(number);
    const std::size_t end = text.find(kBreak);
    if (end == text.npos) return out.setStringVariable(name, text);
    out.setStringVariable(name, text.substr(0, end + 1));
    text.remove_prefix(end + kBreak.size());
  }
}

}  // namespace

void BaseFixation2::exportFinanzamtname(const IPrintDaten* printDaten, SimplyTypedMap& out) {
  if (printDaten == nullptr) return logWarning("Steuerfall ist nicht gesetzt!");
  const auto* block = dynamic_cast<const qel2::QELDaten*>(&printDaten->getNutzdatenblock());
  if (block == nullptr) return logWarning("Steuerfalldaten liegen nicht im erwarteten Format vor");
  out.setStringVariable("export.meta.finanzamtname",
                        finanzamtName(*block, printDaten->getFinanzamtsdatenService()));
}

void BaseFixation2::exportSteuernamen(const DataSetServiceVarnDataImpl& service,
                                      const SimplyTypedMap& in, SimplyTypedMap& out) {
  const std::string nachnameId = getText(in, "feldid.stpfl1.nachname");
  const std::string vornameId = getText(in, "feldid.stpfl1.vorname");
  if (nachnameId.empty() && vornameId.empty()) return;

  std::string namen = util::trim(nameParts(service, {nachnameId, vornameId}));
  if (!namen.empty()) {
    const std::string second = nameParts(
        service, {getText(in, "feldid.stpfl2.nachname"), getText(in, "feldid.stpfl2.vorname")});
    if (!second.empty()) namen = util::trim(namen + " und" + second);
  } else if (getText(in, "stpfl.name.optional") != "ja") {
    return logError("Name(n) fuer Steuerpflichtige(r) nicht exportierbar! Entweder >" + nachnameId +
                    "< oder >" + vornameId + "< muss im Nutzdatensatz vorhanden sein.");
  }
  out.setStringVariable("export.steuernamen", namen);
}

void BaseFixation2::exportUnterfallart(std::string_view unterfallart, SimplyTypedMap& out) {
  out.setStringVariable("export.meta.unterfallart", unterfallart);
}

void BaseFixation2::exportDokumentTyp(bool signiert, bool longText, const DokumentTextNamen& names,
                                      const SimplyTypedMap& in, SimplyTypedMap& out) {
  if (!signiert) {
    out.setStringVariable(kBeschreibung, getText(in, longText ? names.lang1030 : names.kurz1030));
    out.setStringVariable("export.block1030.unterschriftlinie",
                          getText(in, names.unterschriftlinie));
    return;
  }
  const std::string text = getText(in, longText ? names.lang1031 : names.kurz1031);
  const bool inSentences = hasSpecialDocumentType(out);
  if (inSentences) exportSentences(text, out);
  out.setStringVariable(kBeschreibung, inSentences ? "-" : text);
}

void BaseFixation2::exportAusgabeDateiname(const RequestOptions& options,
                                           const std::string& zeitraum, const std::string& name,
                                           SimplyTypedMap& out) {
  const std::string stem = zeitraum + options.getDatenart() + name;
  out.setStringVariable("varnprint.output.filename",
                        stem + (options.isVorschau() ? "_Preview.pdf" : ".pdf"));
}

bool BaseFixation2::exportSteuernummerLaenderformat(const IFinanzamtsdatenService* service,
                                                    std::string_view steuernummer,
                                                    const SimplyTypedMap& in, SimplyTypedMap& out,
                                                    std::string_view variableName) {
  const std::optional<std::string> converted = toLaenderformat(service, steuernummer);
  if (!converted) return false;
  out.setStringVariable(variableName, getText(in, "prefix.steuernummer") + *converted);
  return true;
}

std::string_view BaseFixation2::monatsname(int monat) {
  constexpr int kDezember = 12;
  if (monat < 1 || monat > kDezember) return {};
  return std::ranges::find(kZeitraeume, monat, &Zeitraum::code)->name;
}

void BaseFixation2::exportZeitraum(SimplyTypedMap& out, std::string_view variableName,
                                   const std::string& year, const std::string& periodCode) {
  const int code = periodCode.empty() ? kKalenderjahr : util::toInt(periodCode);
  const auto* found = std::ranges::find(kZeitraeume, code, &Zeitraum::code);
  const bool isKnown = found != kZeitraeume.end();
  if (!isKnown) {
    logError("Quartal/Monat im Veranlagungszeitraum nicht aufloesbar: " + periodCode +
             " - wird ignoriert");
  }
  out.setStringVariable(variableName, std::string(isKnown ? found->name : "") + ' ' + year);
}

std::optional<std::string> toLaenderformat(const IFinanzamtsdatenService* service,
                                           std::string_view steuernummer) {
  auto converted = service != nullptr ? service->convertSteuernummer(steuernummer) : std::nullopt;
  if (!converted) logError("Kann Steuernummer nicht in das laenderspezifische Format konvertieren");
  return converted;
}

}  // namespace varn::print2::businesslogic
