#pragma once

#include <string_view>

#include "ruleruntime/verifiers/verifier.h"

namespace velmorrules_45_0 {

/// E-mail addresses in ASCII whose last label is in resources/top-level-domains.txt.
class EMailVerifier final : public Verifier<EMailVerifier> {
 public:
  int verify(std::string_view wert, const IDefdatenSteuernummer* defdaten) const override;
};

}  // namespace velmorrules_45_0
