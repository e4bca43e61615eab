#pragma once

#include <vector>

#include "generated/varn_21_2017/words.h"

// The rules by the section of their error fields. Their order is the order of the findings.

namespace varn_21_2017 {

std::vector<Rule> generalRules();
std::vector<Rule> apportionmentRules();
std::vector<Rule> establishmentRules();
std::vector<Rule> headerRules();

}  // namespace varn_21_2017
