#pragma once

#include <any>
#include <set>
#include <string>

#include "ruleruntime/engine/addresses/identifiers.h"
#include "ruleruntime/values/meta_entity.h"

namespace velmorrules_45_0 {

class MetaDatenartVZApp;

/// Where in a declaration a set of fields lies.
/// A plain value.
struct VordruckZusammenfassung {
  /// Throws `std::out_of_range` when a first index is needed that is not there.
  VordruckZusammenfassung(const std::set<RtInternalIdentifier>& felder,
                          const MetaDatenartVZApp& root);

  bool hatEinenVordruck() const { return vordrucke.size() == 1; }

  std::set<std::string> vordrucke;   ///< The names of their forms.
  int gemeinsamerIndex = kAnyIndex;  ///< The first index, if they all have the same.
  int usb = kNoUsb;                  ///< That of the last field that has one.
};

/// The root's answer to "PflichtFelder". It is empty, and never an exception, when the parameter is
/// not a set of known fields of at most one USB. An index 0 in the answer stands for any.
std::any getPflichtFelder(const MetaDatenartVZApp& root, const ParameterListe& parameter);

}  // namespace velmorrules_45_0
