/*
 * Binds the rule runtime to `kDatenart`; the dispatcher and both checkers draw their rules from
 * the one shared validator, so creating any of them builds it if need be.
 */
#include "generated/varn_21_2017/validator.h"

#include "generated/varn_21_2017/datenart.h"

namespace varn_21_2017 {

VRValidator_varn_21_2017::VRValidator_varn_21_2017() : DatenartValidator(kDatenart) {}

const VRValidator_varn_21_2017& getValidator() {
  // Concurrent first callers wait until the single construction is done.
  static const VRValidator_varn_21_2017 validator;
  return validator;
}

R_varn_21_2017::R_varn_21_2017() : RuleDispatcher(getValidator().getRules()) {}

TVCheckFehler_varn_21_2017::TVCheckFehler_varn_21_2017()
    : ErrorRuleChecker(getValidator().getRules()) {}

TVCheckAlle_varn_21_2017::TVCheckAlle_varn_21_2017() : AllRulesChecker(getValidator().getRules()) {}

}  // namespace varn_21_2017
