/*
 * Chooses the rules for a validation by their kind and runs them on the controller. A full
 * validation goes through the rule table by required form, while a partial one goes through the
 * changed fields and gives each to a checker. Only errors have rules in this data type, so a full
 * run for hints or infos returns at once, and one for all kinds equals one for errors.
 */
#include "generated/varn_21_2017/dispatcher.h"

#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "generated/varn_21_2017/checkers.h"
#include "generated/varn_21_2017/rule_table.h"
#include "ruleruntime/engine/main_validator_controller.h"

namespace varn_21_2017 {
namespace {

std::runtime_error unsupported(vr::Regelart regelart) {
  return std::runtime_error("Regelart " + std::to_string(static_cast<int>(regelart)) +
                            " wird nicht unterstuetzt.");
}

// Runs the rules that require exactly this form, with `lfdNr` as their only index. The array lives
// only until the rule returns, so a rule must not keep a view of it.
void runGroup(vr::MainValidatorController& controller, std::string_view form, int lfdNr) {
  for (const RuleFunction& rule : ruleTable()) {
    if (rule.requiredForm() == form) rule.run(controller, std::array{lfdNr});
  }
}

void runErrorRules(vr::MainValidatorController& controller) {
  // Rules with an empty form depend on none, so they run without a test for presence.
  runGroup(controller, /*form=*/"", vr::kAnyIndex);
  for (const std::string_view form : {kMainForm, kEstablishmentForm, kHeaderForm}) {
    // Only `FALSCH` skips the rules of a form; any other answer lets them run.
    if (controller.containerVorhandenOhneZustand(form, kLfdNr, vr::kAnyIndex) !=
        vr::ValidType::FALSCH) {
      runGroup(controller, form, kLfdNr);
    }
  }
}

std::unique_ptr<vr::ITeilValidierungChecker> createChecker(vr::Regelart regelart) {
  switch (regelart) {
    case vr::Regelart::FEHLER:
      return std::make_unique<TVCheckFehler_varn_21_2017>();
    case vr::Regelart::HINWEIS:
      return std::make_unique<TVCheckHinweis_varn_21_2017>();
    case vr::Regelart::INFO:
      return std::make_unique<TVCheckInfo_varn_21_2017>();
    case vr::Regelart::ALLE:
      return std::make_unique<TVCheckAlle_varn_21_2017>();
  }
  // Reached only by a value outside the enumeration, such as one cast from a number.
  throw unsupported(regelart);
}

void checkEach(const vr::ITeilValidierungChecker& checker, vr::MainValidatorController& controller,
               const vr::RelevanzTabelle& relevanzTabelle) {
  const vr::IMetaDataValidierung& meta = controller.getKontext().getMeta();
  for (const auto& [name, changed] : relevanzTabelle) {
    // The relevance table knows a field by name and the rules know it by number, so the meta data
    // translates.
    checker.check(controller, meta.getValidierung(changed.getName()), changed.getIndizes());
  }
}

}  // namespace

void R_varn_21_2017::validiere(vr::MainValidatorController& controller,
                               const vr::ValidierungsModus& modus) const {
  switch (modus.regelart) {
    case vr::Regelart::FEHLER:
    case vr::Regelart::ALLE:
      return runErrorRules(controller);
    case vr::Regelart::HINWEIS:
    case vr::Regelart::INFO:
      return;
  }
  throw unsupported(modus.regelart);
}

void R_varn_21_2017::validiereTeil(vr::MainValidatorController& controller,
                                   const vr::ValidierungsModus& modus,
                                   const vr::RelevanzTabelle& relevanzTabelle) const {
  // Made before the first pass, so that an unsupported kind throws before any field is checked.
  const auto checker = createChecker(modus.regelart);
  checkEach(TVCheckPreliminary_varn_21_2017(), controller, relevanzTabelle);
  checkEach(*checker, controller, relevanzTabelle);
}

}  // namespace varn_21_2017
