#pragma once

#include <string>

#include "generated/varn_21_2017/words.h"

// How the main form says that the tax is apportioned: by which provision of the GewStG, and by how
// many keys; and how the messages count the keys.

namespace varn_21_2017 {

/// The regular case: by wages alone.
inline Condition imRegelfall() {
  return istInLiteralmenge(kZerlegungNach, {kRegelfall});
}

/// Wind and solar plants: by wages and fixed assets.
inline Condition nachPar29Nr2() {
  return istInLiteralmenge(kZerlegungNach, {kPar29Nr2a, kPar29Nr2b});
}

/// Special cases: by keys that the main form names.
inline Condition nachPar33() {
  return istInLiteralmenge(kZerlegungNach, {kPar33Abs1, kPar33Abs2});
}

/// An establishment that spans several municipalities, and no other provision.
inline Condition nurNachPar30() {
  return alleBelegt(kZerlegungNachPar30) && alleLeer(kZerlegungNach);
}

/// The highest row in which a key is named or weighted.
inline Number numberOfKeys() {
  return maxZeile({kMassstab[kAllRows], kGewichtung[kAllRows]});
}

/// How the messages count the keys: "2. Zerlegungsmaßstab".
inline std::string nthMassstab(int row) {
  return std::to_string(row) + ". Zerlegungsmaßstab";
}

}  // namespace varn_21_2017
