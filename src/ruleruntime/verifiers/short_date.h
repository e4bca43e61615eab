#pragma once

#include <string_view>

#include "ruleruntime/verifiers/verifier.h"

namespace velmorrules_45_0 {

/// Months written "MM.JJ".
class DatumMMJJVerifier final : public Verifier<DatumMMJJVerifier> {
 public:
  int verify(std::string_view wert, const IDefdatenSteuernummer* defdaten) const override;
};

/// Days written "TT.MM.JJ". There is no century, so every fourth year is a leap year.
class DatumTTMMJJVerifier final : public Verifier<DatumTTMMJJVerifier> {
 public:
  int verify(std::string_view wert, const IDefdatenSteuernummer* defdaten) const override;
};

}  // namespace velmorrules_45_0
