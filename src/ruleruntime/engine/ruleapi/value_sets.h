#pragma once

#include <set>
#include <string>

#include "ruleruntime/values/rule_values.h"

namespace velmorrules_45_0 {

/// Orders numbers by their value alone. The results of failed arithmetic, which compare with
/// nothing, count as one number below all others.
struct NumberOrder {
  bool operator()(const QELRationalNumber& a, const QELRationalNumber& b) const {
    return a.isWertUngueltig() ? !b.isWertUngueltig() : a.isKleiner(b);
  }
};

// The sets in which rules look for a value. Flags take no part in their order.

using Wertemenge = std::set<QELString>;
using Zahlenmenge = std::set<QELRationalNumber, NumberOrder>;
using Textmenge = std::set<std::string>;

}  // namespace velmorrules_45_0
