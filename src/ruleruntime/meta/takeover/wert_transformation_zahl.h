#pragma once

#include <string>

#include "ruleruntime/meta/takeover/wert_transformation.h"

namespace velmorrules_45_0 {

/// Rounds a number or turns its sign, and writes it with the target's places and separator.
class WertTransformationZahl final : public WertTransformation {
 public:
  WertTransformationZahl();

  std::string applyKonvertierung(const std::string& wert,
                                 const KonvertierungsInformation& konvertierung,
                                 const IMetaFeld& quelle, const IMetaFeld& ziel) const override;
};

}  // namespace velmorrules_45_0
