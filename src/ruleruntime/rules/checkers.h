#pragma once

#include <span>

#include "ruleruntime/engine/interfaces.h"
#include "ruleruntime/rules/rule_table.h"

// What a partial validation runs for one changed field. A checker borrows its table, which must
// outlive it, and holds no state of its own: whoever makes one owns it, and any thread may use it.

namespace velmorrules_45_0 {

/// Runs the error rules whose error field it is, whatever other fields they read.
class ErrorRuleChecker : public ITeilValidierungChecker {
 public:
  explicit ErrorRuleChecker(const RuleTable& rules) : rules_(rules) {}

  void check(MainValidatorController& controller, int feldNummer,
             std::span<const int> indizes) const override;

 private:
  const RuleTable& rules_;
};

/// For a kind of rule that the data type does not have.
class CheckerWithoutRules final : public ITeilValidierungChecker {
 public:
  void check(MainValidatorController& /*controller*/, int /*feldNummer*/,
             std::span<const int> /*indizes*/) const override {}
};

/// Errors, then hints, then infos.
class AllRulesChecker : public ITeilValidierungChecker {
 public:
  explicit AllRulesChecker(const RuleTable& rules) : fehler_(rules) {}

  void check(MainValidatorController& controller, int feldNummer,
             std::span<const int> indizes) const override;

 private:
  ErrorRuleChecker fehler_;
  CheckerWithoutRules hinweise_;
  CheckerWithoutRules infos_;
};

/// The running numbers and rows to which a checker may confine a rule. A plain value.
struct IndexFilter {
  IndexRange lfdNummern;
  IndexRange zeilen;

  /// An index of 0 passes any range, and a range that ends at 0 passes any index.
  bool accepts(int lfdNr, int zeile) const;
};

}  // namespace velmorrules_45_0
