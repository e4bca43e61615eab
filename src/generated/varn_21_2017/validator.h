#pragma once

#include "ruleruntime/rules/checkers.h"
#include "ruleruntime/rules/datenart_validator.h"
#include "ruleruntime/rules/dispatcher.h"

// The validator of the trade tax apportionment declaration for 2017, and its parts. Each binds the
// rule runtime to this data type.

namespace varn_21_2017 {

/// The entry to the validation; `getValidator` holds the one of the process. Any number of threads
/// may call it at once.
class VRValidator_varn_21_2017 final : public velmorrules_45_0::DatenartValidator {
 public:
  VRValidator_varn_21_2017();
};

/// The process-wide validator, which builds the meta data and the rules on first use.
const VRValidator_varn_21_2017& getValidator();

/// Runs the rules of a validation, as the validator does. It holds no state.
class R_varn_21_2017 final : public velmorrules_45_0::RuleDispatcher {
 public:
  R_varn_21_2017();
};

/// The checkers of a partial validation; the data type has error rules only. They hold no state.
class TVCheckFehler_varn_21_2017 final : public velmorrules_45_0::ErrorRuleChecker {
 public:
  TVCheckFehler_varn_21_2017();
};
using TVCheckHinweis_varn_21_2017 = velmorrules_45_0::CheckerWithoutRules;
using TVCheckInfo_varn_21_2017 = velmorrules_45_0::CheckerWithoutRules;
using TVCheckPreliminary_varn_21_2017 = velmorrules_45_0::CheckerWithoutRules;
class TVCheckAlle_varn_21_2017 final : public velmorrules_45_0::AllRulesChecker {
 public:
  TVCheckAlle_varn_21_2017();
};

}  // namespace varn_21_2017
