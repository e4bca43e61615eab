#pragma once

#include <any>
#include <string_view>

#include "ruleruntime/engine/interfaces.h"

namespace varn_21_2017 {

/// The entry to the validation of the trade tax apportionment declaration for 2017. The meta data
/// and the rules are built on first use, once per process; `getWert` needs neither. Any number of
/// threads may call it at once.
class VRValidator_varn_21_2017 final : public velmorrules_45_0::IVRValidator {
 public:
  void checkAll(const velmorrules_45_0::IDaten& daten,
                const velmorrules_45_0::Applikationsbedingungen& applikationsbedingungen,
                velmorrules_45_0::IErgebnis& ergebnis,
                const velmorrules_45_0::ValidierungsModus& modus,
                velmorrules_45_0::ILogger& logger) const override;

  void check(const velmorrules_45_0::IDaten& daten,
             velmorrules_45_0::IdentifierMenge geaenderteFelder,
             const velmorrules_45_0::Applikationsbedingungen& applikationsbedingungen,
             velmorrules_45_0::IErgebnis& ergebnis,
             const velmorrules_45_0::ValidierungsModus& modus,
             velmorrules_45_0::ILogger& logger) const override;

  const velmorrules_45_0::IMetaDatenartVZApp& getMeta() const override;

  /// A text is held as `std::string`, "Dezimaltrenner" as `char`, "MaxAnzahlUSB" as `long` and a
  /// switch as `bool`. "AppVersion" holds nothing.
  std::any getWert(std::string_view schluessel) const override;
};

/// The process-wide validator.
const VRValidator_varn_21_2017& getValidator();

}  // namespace varn_21_2017
