/*
 * Turns the `Regelart` of a validation into runs of a rule table. A full validation walks the
 * table's rules itself, while a partial one hands each changed field to a checker chosen for the
 * `Regelart`. The controller is passed through both, and the table is only read.
 */
#include "ruleruntime/rules/dispatcher.h"

#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "ruleruntime/engine/main_validator_controller.h"
#include "ruleruntime/rules/checkers.h"

namespace velmorrules_45_0 {
namespace {

std::runtime_error unsupported(Regelart regelart) {
  return std::runtime_error("Regelart " + std::to_string(static_cast<int>(regelart)) +
                            " wird nicht unterstuetzt.");
}

// Rules of one group keep their table order. The empty form selects the rules that always run,
// since `requiredForm` is empty for them.
void runGroup(const RuleTable& rules, MainValidatorController& controller, std::string_view form,
              int lfdNr) {
  for (const RuleFunction& rule : rules.rules()) {
    if (rule.requiredForm() == form) rule.run(controller, std::array{lfdNr});
  }
}

void runErrorRules(const RuleTable& rules, MainValidatorController& controller) {
  runGroup(rules, controller, /*form=*/"", kAnyIndex);
  for (const std::string_view form : rules.forms()) {
    // Only a certain `FALSCH` skips the form: where its presence is undetermined, its rules still
    // run.
    if (controller.containerVorhandenOhneZustand(form, kLfdNr, kAnyIndex) != ValidType::FALSCH) {
      runGroup(rules, controller, form, kLfdNr);
    }
  }
}

std::unique_ptr<ITeilValidierungChecker> createChecker(const RuleTable& rules, Regelart regelart) {
  switch (regelart) {
    case Regelart::FEHLER:
      return std::make_unique<ErrorRuleChecker>(rules);
    case Regelart::HINWEIS:
    case Regelart::INFO:
      return std::make_unique<CheckerWithoutRules>();
    case Regelart::ALLE:
      return std::make_unique<AllRulesChecker>(rules);
  }
  throw unsupported(regelart);
}

void checkEach(const ITeilValidierungChecker& checker, MainValidatorController& controller,
               const RelevanzTabelle& relevanzTabelle) {
  const IMetaDataValidierung& meta = controller.getKontext().getMeta();
  // The key of the entry plays no part; the field's name and indices come from the value.
  for (const auto& [name, changed] : relevanzTabelle) {
    checker.check(controller, meta.getValidierung(changed.getName()), changed.getIndizes());
  }
}

}  // namespace

// All rules of the table report errors, so `ALLE` comes to the same as `FEHLER` here, and
// `HINWEIS` and `INFO` have nothing to run.
void RuleDispatcher::validiere(MainValidatorController& controller,
                               const ValidierungsModus& modus) const {
  switch (modus.regelart) {
    case Regelart::FEHLER:
    case Regelart::ALLE:
      return runErrorRules(rules_, controller);
    case Regelart::HINWEIS:
    case Regelart::INFO:
      return;
  }
  throw unsupported(modus.regelart);
}

void RuleDispatcher::validiereTeil(MainValidatorController& controller,
                                   const ValidierungsModus& modus,
                                   const RelevanzTabelle& relevanzTabelle) const {
  // Chosen before the preliminary check, so that an unsupported `Regelart` throws before any field
  // is checked.
  const auto checker = createChecker(rules_, modus.regelart);
  // The preliminary check, which sees every changed field before the others do.
  checkEach(CheckerWithoutRules(), controller, relevanzTabelle);
  checkEach(*checker, controller, relevanzTabelle);
}

}  // namespace velmorrules_45_0
