#pragma once

#include <span>
#include <vector>

#include "generated/varn_21_2017/rule_function.h"

namespace varn_21_2017 {

/// All rules of the data type, in order. Built on first use, once per process.
std::span<const RuleFunction> ruleTable();

/// Their entries in the meta data, in the same order.
std::vector<vr::MetaRegelDeskriptor> ruleRecords();

}  // namespace varn_21_2017
