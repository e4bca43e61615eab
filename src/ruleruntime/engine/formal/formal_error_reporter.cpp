/*
 * Builds a finding from an engine error or a given template and adds it to the sink as an error,
 * after an optional log line. Both public filing methods end in `melde`, which applies the mode
 * itself, so callers need not ask first.
 */
#include "ruleruntime/engine/formal/formal_error_reporter.h"

#include <array>
#include <string>

#include "base/text.h"
#include "ruleruntime/engine/store/validation_context.h"
#include "ruleruntime/engine/validierungs_modus.h"

namespace velmorrules_45_0 {

bool FormalErrorReporter::isFehlerMeldungAktiv() const {
  const Regelart regelart = kontext_.getModus().regelart;
  return regelart == Regelart::FEHLER || regelart == Regelart::ALLE;
}

void FormalErrorReporter::meldeWertFehler(IErgebnis& ergebnis, const IIdentifier& feld,
                                          const EngineFehler& fehler,
                                          std::initializer_list<Ersetzung> ersetzungen) const {
  // The message is filled in two steps, `ersetzungen` here and the field's name in `melde`, so the
  // log line shows the template with the name still open.
  const std::string_view vorlage =
      getFormalenFehlertext(fehler.id, kontext_.getMeta().isQuelldatenart());
  melde(ergebnis, feld, fehler.key, ersetzePlatzhalter(vorlage, ersetzungen),
        Fehlerkategorie::WERT_FEHLER, fehler.mitInfoZeile);
}

void FormalErrorReporter::melde(IErgebnis& ergebnis, const IIdentifier& feld,
                                std::string_view fehlerKey, std::string_view vorlage,
                                Fehlerkategorie fehlerkategorie, bool mitInfoZeile) const {
  // Leaves before the address text is built, so a silent mode costs neither that nor a log line.
  if (!isFehlerMeldungAktiv()) return;

  const std::string feldText = kontext_.getDaten().getIdentifierText(&feld);
  if (mitInfoZeile && logger_.isInfoEnabled()) {
    logger_.info("Feld <" + feldText + "> hat formalen Fehler " + std::string(fehlerKey) + ": " +
                 std::string(vorlage));
  }
  // `bezug` is a local that holds only the field's address, so a sink must copy what it wants to
  // keep beyond the call.
  const std::array bezug{&feld};
  ergebnis.addFehler({.regelName = kFormalePruefung,
                      .regelId = fehlerKey,
                      .feld = feld,
                      .meldung = base::replaceAll(vorlage, kFieldNamePlatzhalter, feldText),
                      .fehlerkategorie = fehlerkategorie,
                      .bezug = bezug});
}

}  // namespace velmorrules_45_0
