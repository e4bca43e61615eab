/*
 * Turns the run's print data and global variables into the export variables of a printout.
 * `evaluate` first makes sure that the service, the print data and the globals exist, then runs
 * the export steps in a fixed order. The steps are virtual and can be called singly, which is why
 * some repeat a check. The signed status and the operating mode go into the globals, where a value
 * already present wins; the other steps write to `out`.
 */
#include "comp/varnqel2/print/fixations/base_fixation2.h"

#include <memory>

#include "base/text.h"
#include "comp/varnqel2/logging/logger.h"
#include "comp/varnqel2/print/print_variables.h"
#include "util/convert.h"
#include "util/date_time.h"
#include "util/text.h"
#include "varnapi/print2/print_exception.h"
#include "varnapi/print2/print_util.h"

namespace varn::print2::businesslogic {
namespace {

using qel2::logDebug;
using qel2::logError;

constexpr auto kGlobal = FormatState::variable_scope_t::kGlobal;

// What "varn.betriebsmodus" holds.
constexpr int kServerBetrieb = 1;
constexpr int kClientBetrieb = 2;

/// A reason to end the print, with the line by which the host knows it.
struct Abort {
  const char* message;
  int line;
};

// The numbers here are literals, so moving code within this file does not change what is reported.
constexpr Abort kNoService{"DataSetService nicht vorhanden - BaseFixation wird abgebrochen", 97};
constexpr Abort kNoPrintDaten{
    "Keine Steuerfalldaten vorhanden. Besteht eine VarnData Anbindung? Klasse nicht "
    "funktionsfaehig - BaseFixation wird abgebrochen",
    102};
constexpr Abort kNoGlobals{"Keine globalen Variablen gefunden - BaseFixation wird abgebrochen",
                           109};
constexpr Abort kNoServiceForOperatingMode{
    "DataSetService nicht vorhanden - exportOperatingMode wird abgebrochen", 164};
constexpr Abort kNoSteuerfall{"Kein Steuerfall übergeben! - Abbruch.", 663};

// Turns a pointer that must be set into a reference, so the code after it needs no further null
// check. Ownership does not change.
template <class T>
T& require(T* object, Abort abort) {
  if (object != nullptr) return *object;
  throw PrintException(abort.message, R"(src\main\c\comp\varnqel2\print\fixations\BaseFixation2)",
                       abort.line);
}

struct Druckmodus {
  std::string_view name;
  std::string_view hinweis;
  bool isFault = false;
};

constexpr Druckmodus describe(PrintMode mode) {
  switch (mode) {
    case PrintMode::kUnknown:
      return {"UNKNOWN", "Unbekannter Druckmodus", true};
    case PrintMode::kPreview:
      return {"PREVIEW", "*** Entwurf ***"};
    case PrintMode::kLive:
      return {"LIVE", " "};
    case PrintMode::kDebug:
      return {"DEBUG", "*** Debugversion ***"};
  }
  // Reached for an integer outside the enumeration, since `getPrintMode` casts without a check. As
  // the switch has no `default`, a compiler can still warn about a new enumerator without a case.
  return {"UNGUELTIG", "Ungueltiger Druckmodus", true};
}

// An unset variable counts as the mode with the value 0.
PrintMode getPrintMode(const FormatStateVariables& globals) {
  return static_cast<PrintMode>(
      globals.getIntVariable(getVARNPRINT2_CONTEXT_PRINT_MODE()).value_or(0));
}

void logVersandart(const IPrintDaten& printDaten) {
  logDebug("Steuerfall Versandart: " + printDaten.getRequestOptions().getVersandart());
}

// The item supplies both halves: its `property` names the variable and its value fills it. If the
// item or the property is missing, an error is logged and `out` stays as it is.
void exportDebugVariable(const DataField& field, const std::string& property, SimplyTypedMap& out) {
  const AbstractDataItem* item = findDataItem(field);
  if (item == nullptr) {
    logError(kNoDataItemMessage);
  } else if (const std::optional<std::string> name = item->getProperty(property)) {
    out.setStringVariable(*name, item->getValue());
  } else {
    logError("Bei Feld mit ID >" + property + "< ist die Eigenschaft >" + item->getKey() +
             "< nicht gesetzt.Konnte Wert nicht laden - Feld wird ignoriert");
  }
}

}  // namespace

void BaseFixation2::evaluate(FormatState& state, std::span<const std::string> /*exportNames*/,
                             const SimplyTypedMap& in, SimplyTypedMap& out) {
  const DataSetServiceVarnDataImpl& service = require(getDataSetService(state), kNoService);
  const IPrintDaten& printDaten = require(service.getPrintDaten(), kNoPrintDaten);
  FormatStateVariables& globals = require(getVariables(state, kGlobal), kNoGlobals);
  const RequestOptions& options = printDaten.getRequestOptions();

  // Has to stay ahead of `exportOperatingMode`, whose hooks receive the same globals and can then
  // read the signed status.
  exportSignaturStatus(globals, &printDaten);
  exportTestfall(printDaten, out);
  exportOperatingMode(state, globals);
  exportProgrammversion(printDaten, globals, out);
  exportHashcode(options.getHashcode(), out);
  exportDatenuebermittlung(&printDaten, out);
  // Both lists take the same path; the flag handed on to `exportDataField` tells the required
  // fields from the optional ones.
  exportFeldvariablen(state, in, out, "feldvariablen.feldids", /*optional=*/false);
  exportFeldvariablen(state, in, out, "feldvariablen.feldids.optional", /*optional=*/true);
  exportDebugVariablen(state, out, "VarnPrintDebugVariable");
  exportDruckmodus(getPrintMode(globals), out);
  out.setStringVariable("export.ist_erste_seite_druck", options.isErsteSeiteDruck() ? "1" : "0");
  out.setStringVariable(variable::kCopyright, "");
}

bool BaseFixation2::istVersandartSigniert(const IPrintDaten* printDaten) const {
  if (printDaten == nullptr) logError("Kein Steuerfall übergeben!");
  const IPrintDaten& steuerfall = require(printDaten, kNoSteuerfall);
  logVersandart(steuerfall);
  return steuerfall.getRequestOptions().isElektronischAuthentifiziert();
}

void BaseFixation2::exportSignaturStatus(FormatStateVariables& globals,
                                         const IPrintDaten* printDaten) {
  // No subclass has a say in whether a printout counts as signed.
  const bool signiert = BaseFixation2::istVersandartSigniert(printDaten);
  if (globals.hasVariable(variable::kIstSigniert)) {
    logDebug("Ausdruck gilt bereits als signiert: " + getText(globals, variable::kIstSigniert));
    return;
  }
  // Reached only with print data, since `istVersandartSigniert` has thrown for null by now.
  logVersandart(*printDaten);
  globals.setStringVariable(variable::kIstSigniert, signiert ? "ja" : "nein");
  logDebug(signiert ? "Ausdruck gilt als signiert" : "Ausdruck gilt als nicht signiert");
}

void BaseFixation2::exportTestfall(const IPrintDaten& printDaten, SimplyTypedMap& out) {
  const RequestOptions& options = printDaten.getRequestOptions();
  const std::string& merker = options.getTestmerker();
  out.setStringVariable("datensatz.testmerker", merker);
  logDebug("Testmerker: " + merker);
  logDebug("Hersteller: " + options.getHerstellerId());
  // Exactly these three texts mean no test case; any other, even "00", makes it one.
  const bool isTestfall = !merker.empty() && merker != "0" && merker != "000000000";
  logDebug(isTestfall ? "Steuerfall ist ein Testfall" : "Steuerfall ist kein Testfall");
  out.setStringVariable("export.steuerfall.istTestfall", isTestfall ? "ja" : "nein");
}

void BaseFixation2::exportOperatingMode(FormatState& state, FormatStateVariables& globals) {
  // Within `evaluate` this has been checked already; it matters when the step is called on its
  // own.
  require(getDataSetService(state), kNoServiceForOperatingMode);
  if (globals.hasVariable(variable::kBetriebsmodus)) return;

  const std::optional<std::string> given = globals.getStringVariable("varn.betriebsmodus");
  if (!given) {
    qel2::logWarning(
        "Betriebsmodus per Variable varn.betriebsmodus NICHT angegeben - Annahme: Client - "
        "Betrieb");
  }
  // No setting means client. A setting that converts to neither 1 nor 2, say "3", gives
  // "unbekannt" and an error line, and neither hook runs.
  const int modus = given ? util::toInt(*given, 0) : kClientBetrieb;
  std::string name = "unbekannt";
  if (modus == kServerBetrieb) {
    name = "server";
  } else if (modus == kClientBetrieb) {
    name = "client";
  } else {
    logError("Unbekannter Betriebsmodus von varnprint: " + std::to_string(modus));
  }
  // Set before the hooks so that they find it. An existing value has returned early above, so a
  // hook runs only in the call that sets the mode.
  globals.setStringVariable(variable::kBetriebsmodus, name);
  if (modus == kServerBetrieb) onServerBetrieb(globals);
  if (modus == kClientBetrieb) onClientBetrieb(globals);
  if (given) logDebug("VarnPrint Betriebsmodus: " + name);
}

void BaseFixation2::exportProgrammversion(const IPrintDaten& printDaten,
                                          const FormatStateVariables& globals,
                                          SimplyTypedMap& out) {
  const std::string& fusstext = printDaten.getRequestOptions().getFusstext();
  if (!fusstext.empty()) out.setStringVariable("export.meta.fusstext", fusstext);
  // With the engine "37, 2, 2, 0", the plug-in "checkTobrix_2017" and its version "1, 4, 3, 0" the
  // text ends in "37.2.2/Tobrix_2017 1.4.3".
  const std::string engine = formatVersion(getText(globals, "varn.print.varnPrintVersion"));
  const std::string plugin = formatPluginName(getText(globals, variable::kPluginName));
  const std::string version = formatVersion(getText(globals, variable::kPluginVersion));
  out.setStringVariable("export.meta.programmversion",
                        "gedruckt mit Varn-Print " + engine + '/' + plugin + ' ' + version);
}

std::string BaseFixation2::formatVersion(std::string_view version) const {
  // From the inside out: "37, 2, 2, 0" is cut to "37, 2, 2", becomes "37. 2. 2" and then "37.2.2".
  // The cut has to come first because it looks for a comma.
  return util::removeChar(base::replaceAll(util::substringBeforeLast(version, ","), ",", "."), ' ');
}

std::string BaseFixation2::formatPluginName(std::string_view name) const {
  constexpr std::string_view kPrefix = "check";
  // Only a leading "check" is removed; a name that contains it further on stays whole.
  return std::string(name.starts_with(kPrefix) ? name.substr(kPrefix.size()) : name);
}

void BaseFixation2::exportHashcode(std::string_view hash, SimplyTypedMap& out) {
  if (!hash.empty()) out.setStringVariable("export.hashcode", hash);
}

void BaseFixation2::exportDatenuebermittlung(const IPrintDaten* printDaten, SimplyTypedMap& out) {
  if (printDaten == nullptr) return logError("Steuerfall ist nicht gesetzt!");
  const std::string& stamp = printDaten->getRequestOptions().getUebermittlungszeitpunkt();
  // Without a stamp both variables stay unset instead of empty, so their mere presence tells that
  // a time of transmission was given.
  if (stamp.empty()) return logDebug("Uebermittlungszeitpunkt nicht gesetzt!");
  util::VarnDate time;
  util::parseCompactTimestamp(stamp, time);
  out.setStringVariable(variable::kUebermittlungsdatum, time.format("%d.%m.%Y"));
  out.setStringVariable("export.meta.datenuebermittlung.zeit", time.format("%H:%M:%S"));
}

void BaseFixation2::exportFeldvariablen(FormatState& state, const SimplyTypedMap& in,
                                        SimplyTypedMap& out, std::string_view listVariable,
                                        bool optional) {
  const std::string prefix = getText(in, "prefix.feldvariablen");
  // With the prefix "feld_" and the list "A1,B2" the variables are named "feld_A1" and "feld_B2".
  for (const std::string& fieldId : PrintUtil_splitStringX(getText(in, listVariable), ',')) {
    exportDataField(state, fieldId, out, prefix + fieldId, optional, "");
  }
}

void BaseFixation2::exportDebugVariablen(FormatState& state, SimplyTypedMap& out,
                                         const std::string& property) {
  const DataSetServiceVarnDataImpl* service = getDataSetService(state);
  if (service == nullptr) return;
  // Missing data ends just this step with a log line; it does not throw as `evaluate` does.
  if (service->getPrintDaten() == nullptr) return logError(kNoPrintDatenMessage);
  const FormatStateVariables* globals = getVariables(state, kGlobal);
  if (globals == nullptr) return;
  if (getPrintMode(*globals) != PrintMode::kDebug) {
    return logDebug(
        "Debug-Variablen wurden nicht gesetzt, da diese Funktionalitaet nur im Druckmodus >DEBUG< "
        "moeglich ist!");
  }
  int number = 0;
  // Counting starts at 1 and ends at the first missing item, so with .1, .2 and .4 present the
  // last is not exported. An item that `exportDebugVariable` rejects does not end the loop.
  while (const auto field = service->getDataItem(property + '.' + std::to_string(++number))) {
    exportDebugVariable(*field, property, out);
  }
}

void BaseFixation2::exportDruckmodus(PrintMode mode, SimplyTypedMap& out) {
  const Druckmodus modus = describe(mode);
  // A fault is logged but does not stop the export; `out` then receives the fault's name and hint.
  if (modus.isFault) logError(modus.hinweis);
  out.setStringVariable("export.druckmodus", modus.name);
  out.setStringVariable("export.druckmodus.hinweis", modus.hinweis);
}

}  // namespace varn::print2::businesslogic
