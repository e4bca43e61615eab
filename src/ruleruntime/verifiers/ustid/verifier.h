#pragma once

#include <string_view>

#include "ruleruntime/verifiers/verifier.h"

namespace velmorrules_45_0 {

/// VAT identification numbers with their country prefix.
class UStIdNrVerifier final : public Verifier<UStIdNrVerifier> {
 public:
  int verify(std::string_view wert, const IDefdatenSteuernummer* defdaten) const override;
};

/// German VAT identification numbers without the prefix.
class DeutscheUStIdNrVerifier final : public Verifier<DeutscheUStIdNrVerifier> {
 public:
  int verify(std::string_view wert, const IDefdatenSteuernummer* defdaten) const override;
};

}  // namespace velmorrules_45_0
