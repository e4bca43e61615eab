#pragma once

#include <string_view>

#include "ruleruntime/verifiers/verifier.h"

namespace velmorrules_45_0 {

/// Four-digit numbers of tax offices that exist. Without tax-office data every value passes.
class BundesfinanzamtsnummerVerifier final : public Verifier<BundesfinanzamtsnummerVerifier> {
 public:
  int verify(std::string_view wert, const IDefdatenSteuernummer* defdaten) const override;
};

/// Country codes that the host knows. Without tax-office data every value passes.
class LaenderkuerzelVerifier final : public Verifier<LaenderkuerzelVerifier> {
 public:
  int verify(std::string_view wert, const IDefdatenSteuernummer* defdaten) const override;
};

}  // namespace velmorrules_45_0
