#pragma once

#include <exception>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "ruleruntime/engine/ruleapi/runtime_controller.h"
#include "ruleruntime/values/ergebnis.h"

namespace velmorrules_45_0 {

/// What a rule is handed: it adds the rule that is running and the way from that rule's findings to
/// the result sink. `feld` is always a field's unique name, and the finding is filed under its
/// instance at `state`.
/// Belongs to one run; not thread-safe.
class MainValidatorController final : public RuntimeController {
 public:
  MainValidatorController(IErgebnis& ergebnis, ValidationContext& kontext,
                          const ValidationLogger& logger, const ValidierungsModus& modus,
                          const IMetaDataValidierung& meta);

  /// Works out from the context's relevant instances which levels a partial validation iterates,
  /// and from then on lets only those instances take part.
  void berechneIterierteEbenen();

  /// The first call of every rule. Findings of a `kontextbezogen` rule name the declared USB, those
  /// of any other the USB of the state as it stands.
  void startRegel(std::string_view regelPfad, Meldungsart meldungsart, bool kontextbezogen);

  void regelWirdGeprueft(std::string_view regel) const { logger_.regelWirdGeprueft(regel); }
  void regelNichtAusgewertet(std::string_view grund) const override;

  /// Files a finding; the placeholders of `meldung` are expanded.
  void addErgebnis(std::string_view feld, const IterationState& state, std::string_view regelId,
                   Fehlerkategorie fehlerkategorie, std::string_view meldung) {
    insertErgebnis(feld, state, regelId, fehlerkategorie, meldung, {});
  }

  void addWertFehler(std::string_view feld, const IterationState& state, std::string_view regelId,
                     std::string_view meldung) {
    addErgebnis(feld, state, regelId, Fehlerkategorie::WERT_FEHLER, meldung);
  }

  /// Files the exception that ended the rule as a finding.
  void addAuswertungsFehler(std::string_view feld, const IterationState& state,
                            std::string_view regelId, const std::exception& fehler);

  /// `addErgebnis` for a rule that references fields with `kIndexPerFinding`: each of them counts
  /// once per row of `zeilenTabelle`, whose rows are laid out like a state.
  void insertErgebnis(std::string_view feld, const IterationState& state, std::string_view regelId,
                      Fehlerkategorie fehlerkategorie, std::string_view meldung,
                      std::span<const IndexVector> zeilenTabelle);

  /// Files the formal error `fehlerId`, and marks the instance erroneous for the rules that follow.
  void meldeFormalenFehlerAusRegel(std::string_view feld, const IterationState& state,
                                   std::string_view fehlerKey, int fehlerId,
                                   Fehlerkategorie fehlerkategorie);

  /// Asks the caller's condition of that name. Throws `ValidatorException` when there is none or
  /// when it throws.
  ValidType pruefeApplikationsbedingung(std::string_view name,
                                        const RtInternalIdentifier& feld) const;

  std::string expandiereMeldung(const IterationState& state, std::string_view meldung) const;

 private:
  void file(std::string_view feld, const IterationState& state, std::string_view regelId,
            Fehlerkategorie fehlerkategorie, std::string_view text,
            std::span<const IndexVector> zeilenTabelle);
  void insertErgebnisNachArt(const Befund& befund);
  std::set<RtExternalIdentifier> getReferenzierteFelder(
      const IterationState& state, std::span<const IndexVector> zeilenTabelle) const;

  std::string regelPfad_;
  Meldungsart meldungsart_ = Meldungsart::kFehler;
  bool kontextbezogen_ = false;
};

}  // namespace velmorrules_45_0
