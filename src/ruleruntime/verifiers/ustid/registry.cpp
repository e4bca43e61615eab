/*
 * Holds one validator object for each supported country code and finds it by that code. The list
 * is filled once, in the constructor, and `getInstance` hands it out as constant; callers look up
 * a validator there and then pass it the number.
 */
#include "ruleruntime/verifiers/ustid/registry.h"

#include <algorithm>

#include "ruleruntime/verifiers/ustid/multi_form.h"
#include "ruleruntime/verifiers/ustid/single_form.h"

namespace velmorrules_45_0 {

// A country is supported only if it has a line here. The order has no effect on the result as long
// as no two validators return the same code, since the search stops at the first match.
UstIdNrValidatorRegistry::UstIdNrValidatorRegistry() {
  validators_.push_back(std::make_unique<AustriaValidator>());
  validators_.push_back(std::make_unique<BelgienValidator>());
  // The same rules apply to both codes, but each object carries a single code, so two are needed.
  validators_.push_back(std::make_unique<BritannienValidator>("GB"));
  validators_.push_back(std::make_unique<BritannienValidator>("XI"));
  validators_.push_back(std::make_unique<BulgarienValidator>());
  validators_.push_back(std::make_unique<DaenemarkValidator>());
  validators_.push_back(std::make_unique<DeutschlandValidator>());
  validators_.push_back(std::make_unique<EstlandValidator>());
  validators_.push_back(std::make_unique<FinnlandValidator>());
  validators_.push_back(std::make_unique<FrankreichValidator>());
  validators_.push_back(std::make_unique<GriechenlandValidator>());
  validators_.push_back(std::make_unique<IrlandValidator>());
  validators_.push_back(std::make_unique<ItalienValidator>());
  validators_.push_back(std::make_unique<KroatienValidator>());
  validators_.push_back(std::make_unique<LettlandValidator>());
  validators_.push_back(std::make_unique<LitauenValidator>());
  validators_.push_back(std::make_unique<LuxemburgValidator>());
  validators_.push_back(std::make_unique<MaltaValidator>());
  validators_.push_back(std::make_unique<NiederlandeValidator>());
  validators_.push_back(std::make_unique<PolenValidator>());
  validators_.push_back(std::make_unique<PortugalValidator>());
  validators_.push_back(std::make_unique<RumaenienValidator>());
  validators_.push_back(std::make_unique<SchwedenValidator>());
  validators_.push_back(std::make_unique<SlowakeiValidator>());
  validators_.push_back(std::make_unique<SlowenienValidator>());
  validators_.push_back(std::make_unique<SpanienValidator>());
  validators_.push_back(std::make_unique<TschechienValidator>());
  validators_.push_back(std::make_unique<UngarnValidator>());
  validators_.push_back(std::make_unique<ZypernValidator>());
}

// Built at the first call; C++ guarantees that this happens once even when several threads arrive
// together.
const UstIdNrValidatorRegistry& UstIdNrValidatorRegistry::getInstance() {
  static const UstIdNrValidatorRegistry instance;
  return instance;
}

// Compares the code exactly and returns null for one without a validator, so callers must test the
// result. The registry keeps ownership, and callers must not delete the pointer.
const IUstIdNrValidator* UstIdNrValidatorRegistry::getValidator(std::string_view praefix) const {
  const auto validator =
      std::ranges::find(validators_, praefix, &IUstIdNrValidator::getLaenderkennzeichen);
  return validator == validators_.end() ? nullptr : validator->get();
}

}  // namespace velmorrules_45_0
