#pragma once

#include "ruleruntime/engine/interfaces.h"
#include "ruleruntime/rules/rule_table.h"

namespace velmorrules_45_0 {

/// Decides which rules of a table a validation runs, and in which order. It borrows the table,
/// which must outlive it, and holds no state of its own: whoever makes one owns it, and any thread
/// may use it. Both validations throw
/// `std::runtime_error` for a `Regelart` that has no name.
class RuleDispatcher : public IValidatorIntern {
 public:
  explicit RuleDispatcher(const RuleTable& rules) : rules_(rules) {}

  void initialisiere(MainValidatorController& /*controller*/) const override {}

  /// First the rules that always run, then form by form those that need their form.
  void validiere(MainValidatorController& controller,
                 const ValidierungsModus& modus) const override;

  void validiereTeil(MainValidatorController& controller, const ValidierungsModus& modus,
                     const RelevanzTabelle& relevanzTabelle) const override;

 private:
  const RuleTable& rules_;
};

}  // namespace velmorrules_45_0
