#pragma once

#include <string>
#include <string_view>

#include "generated/varn_21_2017/condition.h"
#include "generated/varn_21_2017/fields.h"

namespace varn_21_2017 {

/// When a full validation runs a rule.
enum class Runs {
  kAlways,
  kWithItsForm,  ///< Only when the form of its error field holds a value.
};

/// A plausibility rule as it is written down. All of them report errors.
struct Rule {
  std::string_view name;
  std::string_view id;
  Runs runs = Runs::kAlways;

  /// Where its findings go, and so where it is evaluated: at a fixed instance once, at a field of
  /// the current establishment for every establishment, at the current row for every row in use.
  Field errorField;

  /// A finding is certain where this is `WAHR` and uncertain where it is `UNBESTIMMT`.
  Condition firesIf;

  /// The engine expands what stands between two "$".
  std::string message;

  /// Findings are certain without a second look at the condition.
  bool alwaysCertain = false;
};

/// How the messages count the apportionment keys: "2. Zerlegungsmaßstab".
inline std::string nthMassstab(int row) {
  return std::to_string(row) + ". Zerlegungsmaßstab";
}

}  // namespace varn_21_2017
