/*
 * Carries the settings of the current rule and turns its outcomes into findings. `startRegel` has
 * to come first, because path, message kind and context flag are read by all later reporting
 * calls. A finding passes from message expansion through `file`, which gathers the addressed and
 * referenced fields, to the result object and then the log. Formal errors take a separate path
 * through a reporter, and application conditions are evaluated against the same context. For a
 * partial validation, the levels still to be iterated are derived beforehand from the relevant
 * instances.
 */
#include "ruleruntime/engine/main_validator_controller.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "base/text.h"
#include "ruleruntime/engine/addresses/meta_queries.h"
#include "ruleruntime/engine/formal/formal_error_reporter.h"
#include "ruleruntime/engine/message_placeholders.h"
#include "ruleruntime/engine/validator_exception.h"
#include "ruleruntime/values/formal_messages.h"
#include "ruleruntime/values/no_verdict.h"

namespace velmorrules_45_0 {
namespace {

/// Clears the bit of every level that could repeat and on which `instanz` names one value.
void fixiereEbenen(EbenenBitVektor& bits, const RtInternalIdentifier& instanz,
                   const IMetaDataValidierung& meta) {
  const std::string& name = instanz.getName();
  std::span<const int> gruppen = instanz.getIndizes();
  if (meta.hasMetaFeldEindeutig(name) && !gruppen.empty()) {
    // Bit 0 is the USB and the last bit the row, whatever the depth of the field. A row index
    // therefore clears the last bit, not the one at its own position, and is then removed from the
    // group indices.
    if (meta.getMaxZeile(name) > 1 && gruppen.back() != kAnyIndex) bits.fixiere(bits.size() - 1);
    gruppen = gruppen.first(gruppen.size() - 1);
  }
  for (std::size_t position = 0; position < gruppen.size(); ++position) {
    // Index position 0 belongs to bit 1. For groups {2, kAnyIndex} that can both repeat, bit 1 is
    // cleared and bit 2 stays. A level with a maximum of 1 is left alone, as its value selects
    // nothing.
    if (bits.istIteriert(position + 1) && getMaxIndex(name, position, meta) > 1 &&
        gruppen[position] != kAnyIndex) {
      bits.fixiere(position + 1);
    }
  }
  // A field without a USB in the metadata says nothing about which USB is meant.
  if (instanz.getUsb() != kAnyIndex && meta.getMaxUSB(name) != kNoUsb) bits.fixiere(0);
}

RtExternalIdentifier inZeile(const RtExternalIdentifier& feld, const IndexVector& zeile) {
  IndexVector indizes = feld.getIndizes();
  for (std::size_t position = 0; position < indizes.size(); ++position) {
    // The row lists the USB first, hence the offset of one. For indices {1, kIndexPerFinding} and
    // row {4, 1, 7}, position 1 takes element 2, giving {1, 7}. A row that is too short throws
    // `std::out_of_range`.
    if (indizes[position] == kIndexPerFinding) indizes[position] = zeile.at(position + 1);
  }
  return {feld.getName(), std::move(indizes), kNoUsb};
}

// The result points at the same objects as `menge` and owns none of them.
std::vector<const IIdentifier*> filterMarkierteIdentifier(IdentifierMenge menge) {
  std::vector<const IIdentifier*> markierte;
  std::ranges::copy_if(menge, std::back_inserter(markierte), [](const IIdentifier* feld) {
    return holdsIndex(feld->getIndizes(), kUnknownIndex);
  });
  return markierte;
}

}  // namespace

MainValidatorController::MainValidatorController(IErgebnis& ergebnis, ValidationContext& kontext,
                                                 const ValidationLogger& logger,
                                                 const ValidierungsModus& modus,
                                                 const IMetaDataValidierung& meta)
    : RuntimeController(ergebnis, kontext, logger, modus, meta) {}

void MainValidatorController::berechneIterierteEbenen() {
  EbenenBitVektor bits = initialisiereIterierteEbenen();
  // Instances can only clear bits, so their order does not matter; a level stays iterated only if
  // no instance fixes it.
  for (const RtInternalIdentifier& instanz : kontext_.getRelevanteInstanzen()) {
    fixiereEbenen(bits, instanz, meta_);
  }
  // Stored only after all instances have been read, so an exception on the way leaves the old
  // levels in place.
  iterierteEbenen_ = std::move(bits);
  kontext_.setTeilvalidierung();
}

void MainValidatorController::startRegel(std::string_view regelPfad, Meldungsart meldungsart,
                                         bool kontextbezogen) {
  regelPfad_ = regelPfad;
  meldungsart_ = meldungsart;
  kontextbezogen_ = kontextbezogen;
}

void MainValidatorController::regelNichtAusgewertet(std::string_view grund) const {
  logger_.regelNichtAusgewertet(regelPfad_, grund);
}

std::string MainValidatorController::expandiereMeldung(const IterationState& state,
                                                       std::string_view meldung) const {
  return MessagePlaceholders(kontext_, state, kontextbezogen_).expandiereMeldung(meldung);
}

void MainValidatorController::addAuswertungsFehler(std::string_view feld,
                                                   const IterationState& state,
                                                   std::string_view regelId,
                                                   const std::exception& fehler) {
  const std::string meldung =
      std::string("Es trat ein Fehler beim Auswerten der Datenprüfung auf: ") + fehler.what();
  std::string text;
  // Expansion may itself throw. The error is then reported with its raw text instead of being
  // lost.
  try {
    text = expandiereMeldung(state, meldung);
  } catch (const std::exception&) {
    // A dollar sign in the text of an exception need not open a placeholder.
    text = meldung;
  }
  // Goes straight to `file`, since `insertErgebnis` would expand the text a second time. With no
  // row table, references that need one per finding add no field.
  file(feld, state, regelId, Fehlerkategorie::WERT_FEHLER, text, {});
}

void MainValidatorController::insertErgebnis(std::string_view feld, const IterationState& state,
                                             std::string_view regelId,
                                             Fehlerkategorie fehlerkategorie,
                                             std::string_view meldung,
                                             std::span<const IndexVector> zeilenTabelle) {
  file(feld, state, regelId, fehlerkategorie, expandiereMeldung(state, meldung), zeilenTabelle);
}

void MainValidatorController::file(std::string_view feld, const IterationState& state,
                                   std::string_view regelId, Fehlerkategorie fehlerkategorie,
                                   std::string_view text,
                                   std::span<const IndexVector> zeilenTabelle) {
  RtExternalIdentifier instanz = kontext_.toExternalIdentifier(identifierAmZustand(feld, state));
  // Outside a row context the USB is taken from level 0 of the state, replacing whatever the
  // conversion set.
  if (!kontextbezogen_) instanz.setUsb(state.get(0));

  // Owns the fields for the whole call. `bezug` and `markiert` hold pointers into this set, so the
  // finding is valid only until `file` returns.
  const std::set<RtExternalIdentifier> referenzierte = getReferenzierteFelder(state, zeilenTabelle);
  const std::vector<const IIdentifier*> bezug = zeigerMenge(referenzierte);
  const std::vector<const IIdentifier*> markiert = filterMarkierteIdentifier(bezug);
  insertErgebnisNachArt({.regelName = regelPfad_,
                         .regelId = regelId,
                         .feld = instanz,
                         .meldung = text,
                         .fehlerkategorie = fehlerkategorie,
                         .bezug = bezug,
                         .markiert = markiert});
}

void MainValidatorController::insertErgebnisNachArt(const Befund& befund) {
  // Takes the log line and the member function together, so each kind of message is logged just
  // before it is added.
  const auto insert = [&](std::string_view line, void (IErgebnis::*add)(const Befund&)) {
    if (logger_.isDebugEnabled()) logger_.debug(line);
    (ergebnis_.*add)(befund);
  };
  switch (meldungsart_) {
    case Meldungsart::kFehler:
      insert("Fuege Fehler ein", &IErgebnis::addFehler);
      break;
    case Meldungsart::kHinweis:
      insert("Fuege Hinweis ein", &IErgebnis::addHinweis);
      break;
    // Every kind other than error and hint ends up as an info.
    default:
      insert("Fuege Info ein", &IErgebnis::addInfo);
  }
  // Comes after the insertion: if adding the finding throws, the rule is not logged as fired.
  logger_.regelFeuert(regelPfad_, befund.feld, kontext_.getDaten());
}

std::set<RtExternalIdentifier> MainValidatorController::getReferenzierteFelder(
    const IterationState& state, std::span<const IndexVector> zeilenTabelle) const {
  std::set<RtExternalIdentifier> felder;
  for (const RtInternalIdentifier& referenz : meta_.getReferenzierteFeldIdentifier(regelPfad_)) {
    // A reference that spans a range is represented by its first instance. The per-finding marker
    // is filled in afterwards, from the rows.
    RtExternalIdentifier feld =
        kontext_.toExternalIdentifier(TemplateInstanceIterator(referenz, state).erstesElement());
    if (holdsIndex(referenz.getIndizes(), kIndexPerFinding)) {
      // One field per row: rows {1, 1} and {1, 2} give two fields if the marker is on the last
      // index, but only one if it is on the USB's neighbour in a longer address, as the set drops
      // equal ones.
      for (const IndexVector& zeile : zeilenTabelle) felder.insert(inZeile(feld, zeile));
    } else {
      felder.insert(std::move(feld));
    }
  }
  return felder;
}

void MainValidatorController::meldeFormalenFehlerAusRegel(std::string_view feld,
                                                          const IterationState& state,
                                                          std::string_view fehlerKey, int fehlerId,
                                                          Fehlerkategorie fehlerkategorie) {
  const RtInternalIdentifier instanz = identifierAmZustand(feld, state);
  const RtExternalIdentifier gemeldet = kontext_.toExternalIdentifier(instanz);
  // The entered value is put in before the text reaches the reporter, which receives it as a
  // template.
  const std::string vorlage =
      base::replaceAll(getFormalenFehlertext(fehlerId, meta_.isQuelldatenart()),
                       "$<fieldName>.Value$", kontext_.getEingabe(instanz));
  FormalErrorReporter(kontext_, logger_)
      .meldeFormalenFehler(ergebnis_, gemeldet, fehlerKey, vorlage, fehlerkategorie);
  // Marks the internal address, not the external one used for the report, and does so once the
  // report has been made.
  kontext_.markiereFehlerhaftMitExtern(instanz);
}

ValidType MainValidatorController::pruefeApplikationsbedingung(
    std::string_view name, const RtInternalIdentifier& feld) const {
  const RtExternalIdentifier instanz = kontext_.toExternalIdentifier(feld);
  const auto describe = [&](const char* relation) {
    return "Applikationsbedingung '" + std::string(name) + "' " + relation + " Regel '" +
           regelPfad_ + "' ";
  };
  IApplikationsBed* bedingung = kontext_.getApplikationsBedingung(name);
  // A missing condition ends in an exception, not in FALSCH, so it cannot pass for a condition
  // that was not met.
  if (bedingung == nullptr) throwValidatorException(describe("für") + "fehlt", meta_);

  // In a full validation the condition receives an empty set here, which therefore does not mean
  // that no field is relevant.
  const IdentifierMenge relevante =
      isTeilvalidierung() ? kontext_.getRelevanteFelder() : IdentifierMenge();
  std::string meldung;
  try {
    const bool erfuellt =
        bedingung->isErfuellt(kontext_.getDaten(), instanz, relevante,
                              kontext_.getFehlerhafteFelder(), logger_.getLogger());
    return erfuellt ? ValidType::WAHR : ValidType::FALSCH;
  } catch (const std::exception& fehler) {
    // Ends the run as any other lack of memory or internal error, not as a failure of the
    // condition.
    rethrowIfNoVerdict();
    meldung = describe("in") + "wirft Exception: '" + fehler.what() + "'.";
  } catch (...) {
    // Something thrown that is not a `std::exception` has no text to quote, so the message names
    // only condition and rule.
    meldung = describe("in") + "wirft unbekannte Exception";
  }
  if (logger_.isErrorEnabled()) logger_.error(meldung);
  // Reached only after a failed evaluation, as a verdict returns from inside the try block. The
  // message is logged first because this call leaves the method by throwing.
  throwValidatorException(meldung, meta_);
}

}  // namespace velmorrules_45_0
