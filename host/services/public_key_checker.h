#pragma once

#include <string_view>

#include "varnapi/schluessel_pruefer.h"

namespace varn::host {

/// Accepts exactly one public key in DER (an X.509 SubjectPublicKeyInfo) of any algorithm that
/// OpenSSL knows, and answers `kInvalidPublicKey` for everything else.
class PublicKeyChecker final : public SchluesselPruefer {
 public:
  ResultCode pruefeSchluessel(std::string_view bytes) const override;
};

}  // namespace varn::host
