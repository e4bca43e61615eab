#pragma once

#include <string_view>

#include "ruleruntime/verifiers/verifier.h"

namespace velmorrules_45_0 {

/// International bank account numbers of the supported countries, without blanks.
class IBANVerifier final : public Verifier<IBANVerifier> {
 public:
  int verify(std::string_view wert, const IDefdatenSteuernummer* defdaten) const override;
};

/// Bank identifier codes of the supported countries.
class BICVerifier final : public Verifier<BICVerifier> {
 public:
  int verify(std::string_view wert, const IDefdatenSteuernummer* defdaten) const override;
};

}  // namespace velmorrules_45_0
