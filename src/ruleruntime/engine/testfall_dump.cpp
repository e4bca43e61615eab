/*
 * Turns one validation into a single string of XML for the debug log. The scope's destructor calls
 * the writer, which checks the log level, builds the whole text and only then hands it to the
 * logger behind a short heading. Small helpers return elements or attributes as strings, and the
 * builder joins them in a fixed order, inputs first and findings last.
 */
#include "ruleruntime/engine/testfall_dump.h"

#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/text.h"
#include "ruleruntime/engine/addresses/indexed_path.h"
#include "ruleruntime/engine/addresses/meta_queries.h"
#include "ruleruntime/engine/validierungs_modus.h"
#include "ruleruntime/values/dates/date_pattern.h"
#include "ruleruntime/values/meta_data_validierung.h"
#include "ruleruntime/values/text.h"

namespace velmorrules_45_0 {
namespace {

// The numeric value of the enumeration is the position in these tables, so their entries must keep
// the order of the enumerators.
constexpr std::array kPruefungsarten{"nurFormalOhnePflichtFeldPruefung",
                                     "gesamtPruefungMitAbbruchBeiFormalenFehlern",
                                     "gesamtPruefung"};
constexpr std::array kRegelarten{"FEHLER", "HINWEIS", "INFO", "ALLE"};
constexpr std::array kMeldungsarten{"Fehler", "Hinweis", "Info"};

/// Empty for a value outside the enumeration.
template <class Enum>
std::string_view nameOf(Enum value, std::span<const char* const> names) {
  // A negative value wraps to a huge position, so the upper bound alone catches it; position 3 in
  // a table of three names gives "".
  const auto position = static_cast<std::size_t>(value);
  return position < names.size() ? names[position] : "";
}

std::string xmlEscape(std::string_view text) {
  // The ampersand must go first: replaced later, it would turn the "&lt;" made from "<" into
  // "&amp;lt;".
  std::string escaped = base::replaceAll(text, "&", "&amp;");
  for (const auto& [character, entity] : {std::pair{"\"", "&quot;"}, std::pair{"'", "&apos;"},
                                          std::pair{"<", "&lt;"}, std::pair{">", "&gt;"}}) {
    escaped = base::replaceAll(escaped, character, entity);
  }
  return escaped;
}

std::string attribute(std::string_view name, std::string_view value) {
  return " " + std::string(name) + "=\"" + std::string(value) + "\"";
}

std::string identifierPfadText(const IIdentifier& identifier) {
  const std::vector<std::string> pieces = split(identifier.getName(), '/');
  // Drops the first piece, so there must be at least one. The segments are views into `pieces`,
  // which has to outlive them.
  const auto segments = std::span(pieces).subspan(1);
  const auto indizes = identifier.getIndizes();
  // Three segments with two or three indices are layered, with one or four they are paired; a
  // single segment is always paired.
  const bool layered =
      segments.size() >= 2 && (indizes.size() == 2 || indizes.size() == segments.size());
  return (layered ? layeredPath : pairedPath)(identifier.getUsb(), segments, indizes);
}

std::string feldElement(const IIdentifier& feld) {
  return "<Feld" + attribute("name", identifierPfadText(feld)) + "/>";
}

/// The element of the display settings, with a warning for each that holds for one field only.
std::string warnDarstellungsInfoFuerEinFeld(const DarstellungsInformation& info, ILogger& logger) {
  if (info.empty()) return {};
  std::string xml = "<DarstellungsInfo";
  for (const auto& [address, value] : info) {
    const auto& [key, feld] = address;
    // Such an entry is still written below, but without its field, which only the warning names.
    if (!feld.empty()) {
      logger.warn("Die DarstellungsInformation '" + key + "' wurde fuer das Feld '" + feld +
                  "' definiert. Es wird nicht erwartet, dass eine Darstellungsinformation fuer nur "
                  "ein Feld definiert ist.");
    }
    xml += attribute(key, value);
  }
  return xml + " />";
}

std::string toXml(const ValidierungsModus& modus) {
  return "<Modus" + attribute("pruefungsart", nameOf(modus.pruefungsart, kPruefungsarten)) +
         attribute("regelart", nameOf(modus.regelart, kRegelarten)) +
         attribute("aktuellesDatumFuerTest",
                   formatiereDatum(modus.aktuellesDatumFuerTest, "dd.MM.yyyy")) +
         "/>";
}

std::string fehlerElement(const AufgezeichnetesErgebnis& ergebnis) {
  // Any category other than WERT_FEHLER is written as AUSLASSUNGS_FEHLER.
  const bool wertFehler = ergebnis.fehlerkategorie == Fehlerkategorie::WERT_FEHLER;
  return "<Fehler" + attribute("name", identifierPfadText(ergebnis.feld)) +
         attribute("meldungsart", nameOf(ergebnis.meldungsart, kMeldungsarten)) +
         attribute("id", ergebnis.regelId) + attribute("regel", ergebnis.regelName) +
         attribute("kategory", wertFehler ? "WERT_FEHLER" : "AUSLASSUNGS_FEHLER") +
         attribute("fehlerText", xmlEscape(ergebnis.meldung)) + "/>";
}

std::string buildTestfallXml(const Testfall& testfall, const ErgebnisWrapper& ergebnisse,
                             ILogger& logger) {
  std::string xml = R"(<Testfall aktiv="ja" nr="0" beschreibung="")";
  // A set of changed fields that is present but empty still gives "check"; only an absent one
  // gives "checkAll".
  xml += attribute("methodName", testfall.geaenderteFelder ? "check" : "checkAll") + ">";
  for (const IIdentifier* feld : testfall.geaenderteFelder.value_or(IdentifierMenge())) {
    xml += feldElement(*feld);
  }
  for (const auto& bedingung : testfall.applikationsbedingungen) {
    xml += "<ApplBed" + attribute("appl", bedingung.first) + "/>";
  }
  xml += warnDarstellungsInfoFuerEinFeld(testfall.modus.darstellungsInformation, logger);
  xml += toXml(testfall.modus);

  xml += "<Daten>";
  // The iterator already stands on the first entry when created, so each entry is read before
  // `next()` moves on.
  for (const auto werte = testfall.daten.createDatenIterator(); werte->hasNext(); werte->next()) {
    xml += feldElement(*werte->getIdentifier());
  }
  xml += "</Daten><Ergebnis>";
  for (const AufgezeichnetesErgebnis& ergebnis : ergebnisse.getAufzeichnung()) {
    xml += fehlerElement(ergebnis);
  }
  xml += "</Ergebnis></Testfall>";
  return xml;
}

std::string ergebnisKopf(const IMetaDataValidierung& meta) {
  return "Validierungsergebnis (" + meta.getAnwendung() + "_" + meta.getDatenart() + "_" +
         getZeitraum(meta) + " " + meta.getVersion() + "): ";
}

}  // namespace

void writeTestfallDump(const Testfall& testfall, const ErgebnisWrapper& ergebnisse,
                       ILogger& logger) {
  // Leaves before any text is built, so the warnings about display settings are skipped as well
  // when debug is off.
  if (!logger.isDebugEnabled()) return;
  try {
    const std::string xml = buildTestfallXml(testfall, ergebnisse, logger);
    logger.debug(ergebnisKopf(testfall.meta) + xml);
  } catch (...) {
    // Builds the heading anew; if that or the logger throws, the exception leaves this function
    // and the scope's destructor catches it.
    logger.debug(ergebnisKopf(testfall.meta) +
                 "Beim Erstellen der Debug-Ausgabe fliegt folgende Exception: ");
  }
}

// The members still exist while this body runs, so the recorded findings can be read; whatever
// `testfall_` refers to must outlive the scope.
TestfallDumpScope::~TestfallDumpScope() {
  try {
    writeTestfallDump(testfall_, wrapper_, logger_);
  } catch (...) {
    // The logger itself fails, so there is nowhere to tell; throwing would terminate the host.
  }
}

}  // namespace velmorrules_45_0
