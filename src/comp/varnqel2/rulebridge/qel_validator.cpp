/*
 * Validates one data block in a fixed sequence: set up the mode and test date, file empty
 * contexts, run the rules, then derive the result code. Empty contexts go straight into the
 * result, whereas rule findings pass through an adapter that counts them, so the verdict has to
 * add the two numbers. A failed test date, unusable meta data or an exception of the rule runtime
 * ends the run early with its own code. The objects that the rules work with are locals of the run
 * and are handed on by reference or pointer, so they must outlive the call into the runtime.
 */
#include "comp/varnqel2/rulebridge/qel_validator.h"

#include <optional>
#include <vector>

#include "comp/varnqel2/logging/logger.h"
#include "comp/varnqel2/logging/qel_logger_adapter.h"
#include "comp/varnqel2/rulebridge/context_fields.h"
#include "comp/varnqel2/rulebridge/defdaten_steuernummer_impl.h"
#include "comp/varnqel2/rulebridge/qel_daten_wrapper.h"
#include "comp/varnqel2/rulebridge/qel_ergebnis_adapter.h"
#include "comp/varnqel2/rulebridge/test_date.h"
#include "comp/varnqel2/steps/field_walk.h"
#include "ruleruntime/engine/validator_exception.h"
#include "ruleruntime/engine/validierungs_modus.h"

namespace varn::qel2 {
namespace {

namespace keys = velmorrules_45_0::keys;
using velmorrules_45_0::Fehlerkategorie;
using velmorrules_45_0::IDaten;
using velmorrules_45_0::IMetaDatenartVZApp;
using velmorrules_45_0::IVRValidator;
using velmorrules_45_0::Regelart;
using velmorrules_45_0::ValidierungsModus;

// Root container from which the fields of a first-page print are collected.
constexpr char kFirstPageForm[] = "/ESt1A";

// The dot belongs to the comparison: "1.2" switches the check off, while "2.0" and also "10.1"
// switch it on. Without a version it is off.
bool canHaveEmptyContexts(const IMetaDatenartVZApp& meta) {
  const std::string* version = findProperty(meta, keys::kEXMLSchemaSpecificationVersion);
  if (version == nullptr) {
    logDebug("Keine E-XML Schemaversion angegeben, Pruefung auf leere Kontexte inaktiv");
    return false;
  }
  const bool active = !version->starts_with("1.");
  logDebug("E-XML Schemaversion " + *version + ", Pruefung auf leere Kontexte " +
           (active ? "aktiv" : "inaktiv"));
  return active;
}

// Errors alone give FEHLER, hints alone HINWEIS, both together ALLE. A request for neither is
// still checked for errors.
Regelart regelartFor(const RequestOptions& options) {
  if (!options.wantsHinweise()) return Regelart::FEHLER;
  return options.wantsFehler() ? Regelart::ALLE : Regelart::HINWEIS;
}

// Bypasses the adapter, whose counters therefore know nothing of these errors.
void fileEmptyContext(const QELIdentifier& id, const QELDaten& daten, VorgangsErgebnis& ergebnis) {
  const std::string name = daten.getIdentifierText(&id);
  const std::string text = "Der Kontext '" + name + "' ist leer.";
  ergebnis.addFehler({.nutzdatenticket = daten.shareNutzdatenTicket(),
                      .feldidentifikator = name,
                      .lfdNrVordruck = std::to_string(id.getIndizes().front()),
                      .regelName = kFormalePruefung,
                      .regelId = "kontextLeer",
                      .text = text});
  logInfo(text);
}

/// How many were filed; none when the meta data failed.
std::optional<int> fileEmptyContexts(const QELDaten& daten, const IMetaDatenartVZApp& meta,
                                     VorgangsErgebnis& ergebnis) {
  int count = 0;
  const auto checkField = [&](const std::string& path, const ValueMap::Instances& instances) {
    // Ordinary fields are passed over; only a path that names a container marks an empty context,
    // and each of its instances becomes one error.
    if (findMetaObject(meta, keys::kMetaContainer, path) == nullptr) return;
    for (const auto& [id, wert] : instances) {
      fileEmptyContext(id, daten, ergebnis);
      ++count;
    }
  };
  // Errors filed before the walk failed stay in the result.
  if (!walkFields(daten, checkField)) return std::nullopt;
  return count;
}

// Errors outrank hints: two value errors, one omission and one empty context make 4 and yield
// kErrorsFound, however many hints there are. Hints decide only when that sum is 0.
ResultCode verdict(const QelErgebnisAdapter& findings, int emptyContexts) {
  const int fehler = findings.getAnzahl(Fehlerkategorie::WERT_FEHLER) +
                     findings.getAnzahl(Fehlerkategorie::AUSLASSUNGS_FEHLER) + emptyContexts;
  if (fehler > 0) {
    logInfo("Es wurden " + std::to_string(fehler) + " Plausibilisierungsfehler gefunden");
    return ResultCode::kErrorsFound;
  }
  if (const int hinweise = findings.getAnzahlHinweise(); hinweise > 0) {
    logInfo("Es wurden " + std::to_string(hinweise) + " Hinweise gefunden");
    return ResultCode::kHintsFound;
  }
  logDebug("Beende Validierung: Keine Fehler gefunden");
  return ResultCode::kOk;
}

}  // namespace

QelValidator::QelValidator(const IVRValidator& validator)
    : validator_(validator), reportEmptyContexts_(canHaveEmptyContexts(validator.getMeta())) {}

QelValidator::QelValidator(const IVRValidator& validator, bool reportEmptyContexts)
    : validator_(validator), reportEmptyContexts_(reportEmptyContexts) {
  logDebug(std::string("Pruefung auf leere Kontexte explizit ") +
           (reportEmptyContexts ? "aktiviert" : "deaktiviert"));
}

ResultCode QelValidator::run(const RequestOptions& options, QELDaten& daten,
                             const VerarbeitungsKontext& kontext,
                             VorgangsErgebnis& ergebnis) const {
  const DefdatenSteuernummerImpl defdaten(kontext.getFinanzamtsdaten());
  ValidierungsModus modus{.defdatenSteuernummer = &defdaten,
                          .pruefungsart = velmorrules_45_0::Pruefungsart::kGesamtPruefung,
                          .regelart = regelartFor(options)};
  // Writes the date into `modus`, so it has to come before the rules run. Nothing has been filed
  // yet if it fails.
  const ResultCode dated =
      applyTestDate(kontext.getHostContext(), options, modus.aktuellesDatumFuerTest);
  if (dated != ResultCode::kOk) return dated;

  const IMetaDatenartVZApp& meta = validator_.getMeta();
  // A disabled check counts as 0 empty contexts, which keeps it apart from the empty optional of a
  // failed one.
  const std::optional<int> emptyContexts =
      reportEmptyContexts_ ? fileEmptyContexts(daten, meta, ergebnis) : 0;
  if (!emptyContexts) return ResultCode::kInternalError;

  const QELDatenWrapper wrapper(daten, meta);
  // Only the adapter reads through the wrapper; the rules get `daten` itself. The cast gives both
  // branches a common type, which the two classes would not have otherwise.
  const IDaten& werte = reportEmptyContexts_ ? static_cast<const IDaten&>(wrapper) : daten;
  QelErgebnisAdapter findings(options, daten, werte, meta, ergebnis);
  try {
    validate(options, daten, modus, kontext, findings);
  } catch (const velmorrules_45_0::ValidatorException& error) {
    logError(std::string("Aufruf des Validators scheiterte: ") + error.what());
    return ResultCode::kInternalError;
  }
  return verdict(findings, *emptyContexts);
}

void QelValidator::validate(const RequestOptions& options, const QELDaten& daten,
                            const ValidierungsModus& modus, const VerarbeitungsKontext& kontext,
                            velmorrules_45_0::IErgebnis& sink) const {
  // Must precede the check and be repeated in every run, since the conditions keep bare pointers
  // and the sink is a local of the caller. It reaches conditions that have lost their name too.
  for (const auto& bedingung : bedingungen_.all()) {
    bedingung->setKontext(options, daten, kontext, sink);
  }
  QelLoggerAdapter logger(kontext.getHostContext());
  if (!options.isErsteSeiteDruck()) {
    validator_.checkAll(daten, bedingungen_.byName(), sink, modus, logger);
    return;
  }
  const std::vector<QELIdentifier> felder =
      collectContextFields(kFirstPageForm, validator_.getMeta());
  // Holds pointers to the elements of `felder`, which must not be changed or destroyed before the
  // check returns.
  std::vector<const IIdentifier*> geaendert;
  geaendert.reserve(felder.size());
  for (const QELIdentifier& feld : felder) geaendert.push_back(&feld);
  validator_.check(daten, geaendert, bedingungen_.byName(), sink, modus, logger);
}

}  // namespace varn::qel2
