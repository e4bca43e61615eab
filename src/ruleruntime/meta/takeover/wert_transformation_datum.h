#pragma once

#include <string>

#include "ruleruntime/meta/takeover/wert_transformation.h"

namespace velmorrules_45_0 {

/// Writes a date, or the same day of the following year, in the target's pattern.
class WertTransformationDatum final : public WertTransformation {
 public:
  WertTransformationDatum() : WertTransformation({NONE, FOLGE_JAHR, KONSTANTE_ZUORDNUNG}) {}

  std::string applyKonvertierung(const std::string& wert,
                                 const KonvertierungsInformation& konvertierung,
                                 const IMetaFeld& quelle, const IMetaFeld& ziel) const override;
};

/// Writes both dates of a range in the target's pattern.
class WertTransformationDatumBereich final : public WertTransformation {
 public:
  std::string applyKonvertierung(const std::string& wert,
                                 const KonvertierungsInformation& konvertierung,
                                 const IMetaFeld& quelle, const IMetaFeld& ziel) const override;
};

}  // namespace velmorrules_45_0
