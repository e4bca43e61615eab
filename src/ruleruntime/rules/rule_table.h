#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "ruleruntime/rules/datenart.h"
#include "ruleruntime/rules/rule_function.h"

namespace velmorrules_45_0 {

/// All rules of a data type, made ready to run, in order. Built once and then only read, so any
/// thread may use it; the data type's tables must outlive it.
class RuleTable {
 public:
  /// Throws `std::invalid_argument` when a rule names a field that the data type lacks.
  explicit RuleTable(const Datenart& datenart);

  std::span<const RuleFunction> rules() const { return rules_; }

  /// The forms that rules need, in the order of the container table.
  std::span<const std::string_view> forms() const { return forms_; }

  /// The rules' entries in the meta data, in the same order. They point into this table.
  std::vector<MetaRegelDeskriptor> records() const;

 private:
  std::vector<RuleFunction> rules_;
  std::vector<std::string_view> forms_;
};

}  // namespace velmorrules_45_0
