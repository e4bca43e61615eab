#pragma once

#include <span>

#include "generated/varn_21_2017/fields.h"
#include "ruleruntime/engine/interfaces.h"

// What a partial validation runs for one changed field. The checkers hold no state.

namespace varn_21_2017 {

/// Runs the error rules whose error field it is, whatever other fields they read.
class TVCheckFehler_varn_21_2017 final : public vr::ITeilValidierungChecker {
 public:
  void check(vr::MainValidatorController& controller, int feldNummer,
             std::span<const int> indizes) const override;
};

/// For a kind of rule that this data type does not have.
class CheckerWithoutRules final : public vr::ITeilValidierungChecker {
 public:
  void check(vr::MainValidatorController& /*controller*/, int /*feldNummer*/,
             std::span<const int> /*indizes*/) const override {}
};

using TVCheckHinweis_varn_21_2017 = CheckerWithoutRules;
using TVCheckInfo_varn_21_2017 = CheckerWithoutRules;
/// Sees every changed field before any other checker does.
using TVCheckPreliminary_varn_21_2017 = CheckerWithoutRules;

/// Errors, then hints, then infos.
class TVCheckAlle_varn_21_2017 final : public vr::ITeilValidierungChecker {
 public:
  void check(vr::MainValidatorController& controller, int feldNummer,
             std::span<const int> indizes) const override;

 private:
  TVCheckFehler_varn_21_2017 fehler_;
  TVCheckHinweis_varn_21_2017 hinweise_;
  TVCheckInfo_varn_21_2017 infos_;
};

/// The running numbers and rows to which a checker may confine a rule.
struct IndexFilter {
  vr::IndexRange lfdNummern;
  vr::IndexRange zeilen;

  /// An index of 0 passes any range, and a range that ends at 0 passes any index.
  bool accepts(int lfdNr, int zeile) const;
};

}  // namespace varn_21_2017
