#pragma once

#include <string_view>

#include "ruleruntime/verifiers/verifier.h"

namespace velmorrules_45_0 {

/// Tax identification numbers of eleven digits. One that is correct but begins with "0" is a test
/// number, and gets `kIdNrTestnummer`.
class IdNrVerifier final : public Verifier<IdNrVerifier> {
 public:
  int verify(std::string_view wert, const IDefdatenSteuernummer* defdaten) const override;
};

}  // namespace velmorrules_45_0
