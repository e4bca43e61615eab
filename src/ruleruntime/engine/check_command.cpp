/*
 * Runs one validation of a data set, with the formal check first and the rules after it, if the
 * mode and the number of value errors let them start. The entry points load the data, and for rule
 * runs the application's conditions, into one shared context that the later steps work on, so this
 * has to come first. A full run hands everything to the rule dispatcher. A partial run first works
 * out the relevant instances from the changed fields and passes the dispatcher a table of them.
 */
#include "ruleruntime/engine/check_command.h"

#include <string>
#include <string_view>
#include <utility>

#include "ruleruntime/engine/main_validator_controller.h"
#include "ruleruntime/engine/partial_relevance.h"

namespace velmorrules_45_0 {

// The members are initialised in the order of their declaration, so `modus_` is ready when
// `darstellung_` and `kontext_` read it. They must use the member, since the parameter has been
// moved from by then.
CheckCommand::CheckCommand(const IValidatorIntern& regelDispatcher, ValidierungsModus modus,
                           const IMetaDataValidierung& meta, ILogger& logger)
    : regelDispatcher_(regelDispatcher),
      meta_(meta),
      logger_(logger),
      modus_(std::move(modus)),
      darstellung_(meta.getDezimaltrenner(), modus_.darstellungsInformation,
                   meta.getVeranlagungsjahr()),
      kontext_(meta, modus_, darstellung_) {}

void CheckCommand::checkFormal(const IDaten& daten, IErgebnis& ergebnis) {
  kontext_.setDaten(daten);
  // The empty set means no restriction, so every value is checked.
  FormalCheck::run(kontext_, logger_, {}, ergebnis);
}

void CheckCommand::checkAll(const IDaten& daten,
                            const Applikationsbedingungen& applikationsbedingungen,
                            IErgebnis& ergebnis) {
  const auto start = logger_.startTimer();
  kontext_.setDaten(daten);
  kontext_.setApplikationsBedingungen(applikationsbedingungen);
  runAlleRegeln(ergebnis);
  logger_.logDauer("Die Validierung der neuen Schnittstelle benoetigt ", start);
}

void CheckCommand::checkTeil(const IDaten& daten, IdentifierMenge geaenderteFelder,
                             const Applikationsbedingungen& applikationsbedingungen,
                             IErgebnis& ergebnis) {
  const auto start = logger_.startTimer();
  kontext_.setDaten(daten);
  kontext_.setApplikationsBedingungen(applikationsbedingungen);
  runTeilRegeln(geaenderteFelder, ergebnis);
  logger_.logDauer("Die Teilvalidierung der neuen Schnittstelle benoetigt ", start);
}

void CheckCommand::runAlleRegeln(IErgebnis& ergebnis) {
  const FormalCheckSummary formal = FormalCheck::run(kontext_, logger_, {}, ergebnis);
  // The formal errors are already in `ergebnis` at this point, so stopping here loses none of
  // them.
  if (!isRegelpruefungNoetig(formal, ergebnis)) return;

  MainValidatorController controller(ergebnis, kontext_, logger_, modus_, meta_);
  logger_.info("Starte alleRegeln");
  regelDispatcher_.initialisiere(controller);
  regelDispatcher_.validiere(controller, modus_);
}

void CheckCommand::runTeilRegeln(IdentifierMenge geaenderteFelder, IErgebnis& ergebnis) {
  kontext_.setRelevanteFelder(geaenderteFelder);
  const auto relevante = sammleRelevanteFelder(geaenderteFelder, kontext_);
  // If `relevante` is empty, this call looks the same as that of a full run and checks every
  // value.
  const FormalCheckSummary formal = FormalCheck::run(kontext_, logger_, relevante, ergebnis);
  // The test spares building the message when nobody reads it.
  if (logger_.isInfoEnabled()) {
    logger_.info("Ende der formalen Ueberpruefung fuer relevante Felder - " +
                 std::to_string(ergebnis.getAnzahl(Fehlerkategorie::WERT_FEHLER)) +
                 " Fehler gefunden.");
  }
  if (!isRegelpruefungNoetig(formal, ergebnis)) return;

  const auto instanzen = kontext_.getFieldIndexRegistry().toInternalUsbSet(relevante);
  // This needs the highest USB found by the formal check, so it cannot move ahead of that check.
  uebernehmeRelevanteInstanzen(instanzen, formal.hoechsterMaxUsb, kontext_);

  // The controller is created only after the context has taken over the relevant instances.
  MainValidatorController controller(ergebnis, kontext_, logger_, modus_, meta_);
  controller.berechneIterierteEbenen();
  regelDispatcher_.validiereTeil(controller, modus_, bildeRelevanzTabelle(instanzen));
}

bool CheckCommand::isRegelpruefungNoetig(const FormalCheckSummary& formal,
                                         const IErgebnis& ergebnis) const {
  // Logs the reason and returns false, so that a caller can end with it in one statement.
  const auto stop = [this](std::string_view zeile) {
    if (logger_.isInfoEnabled()) logger_.info(zeile);
    return false;
  };
  if (modus_.pruefungsart == Pruefungsart::kNurFormal) {
    return stop("Ende der Plausibilitaetspruefung, da nur formale Pruefung.");
  }
  // Value errors up to the number of `testIdNrTreffer` do not stop the run: with 2 such hits, 2
  // errors still lead on to the rules and 3 end it.
  if (modus_.pruefungsart == Pruefungsart::kAbbruchBeiFormalenFehlern &&
      ergebnis.getAnzahl(Fehlerkategorie::WERT_FEHLER) > formal.testIdNrTreffer) {
    return stop("Ende der Plausibilitaetspruefung, da Fehlern in der formalen Pruefung");
  }
  return true;
}

}  // namespace velmorrules_45_0
