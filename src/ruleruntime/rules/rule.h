#pragma once

#include <string>
#include <string_view>

#include "ruleruntime/rules/condition.h"
#include "ruleruntime/rules/field.h"

namespace velmorrules_45_0 {

/// When a full validation runs a rule.
enum class Runs {
  kAlways,
  kWithItsForm,  ///< Only when the form of its error field holds a value.
};

/// A plausibility rule as it is written down. All of them report errors. A plain value; a
/// `RuleTable` keeps each rule, built once and then only read, from any thread.
struct Rule {
  std::string_view name;
  std::string_view id;
  Runs runs = Runs::kAlways;

  /// Where its findings go, and so where it is evaluated: at a fixed instance once, at a field of
  /// the current sub-area for every sub-area, at the current row for every row in use.
  Field errorField;

  /// A finding is certain where this is `WAHR` and uncertain where it is `UNBESTIMMT`.
  Condition firesIf;

  /// The engine expands what stands between two "$".
  std::string message;

  /// Findings are certain without a second look at the condition.
  bool alwaysCertain = false;
};

}  // namespace velmorrules_45_0
