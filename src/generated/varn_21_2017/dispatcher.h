#pragma once

#include "ruleruntime/engine/interfaces.h"

namespace varn_21_2017 {

/// Decides which rules a validation runs, and in which order. It holds no state. Both validations
/// throw `std::runtime_error` for a `Regelart` that has no name.
class R_varn_21_2017 final : public velmorrules_45_0::IValidatorIntern {
 public:
  void initialisiere(velmorrules_45_0::MainValidatorController& /*controller*/) const override {}

  /// First the rules that always run, then form by form those that need their form.
  void validiere(velmorrules_45_0::MainValidatorController& controller,
                 const velmorrules_45_0::ValidierungsModus& modus) const override;

  void validiereTeil(velmorrules_45_0::MainValidatorController& controller,
                     const velmorrules_45_0::ValidierungsModus& modus,
                     const velmorrules_45_0::RelevanzTabelle& relevanzTabelle) const override;
};

}  // namespace varn_21_2017
