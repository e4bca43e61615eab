#pragma once

#include <memory>
#include <string_view>

#include "varnapi/factory.h"
#include "varnapi/result_code.h"

namespace varn {

/// Checks the public key with which an assessment is to be sent back. Belongs to the call that
/// obtained it.
class SchluesselPruefer {
 public:
  static constexpr FactoryId kFactoryId = FactoryId::kSchluesselPruefer;
  using Factory = std::unique_ptr<SchluesselPruefer> (*)(const HostContext&);

  virtual ~SchluesselPruefer() = default;

  /// `kOk` when the bytes are a valid key, else the code that says why not.
  virtual ResultCode pruefeSchluessel(std::string_view bytes) const = 0;
};

}  // namespace varn
