#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "ruleruntime/verifiers/ustid/validator.h"

namespace velmorrules_45_0 {

/// Owns the validators of the member states, GB and XI. Built on first use and then immutable, so
/// any thread may ask.
class UstIdNrValidatorRegistry {
 public:
  static const UstIdNrValidatorRegistry& getInstance();

  /// Null for an unknown prefix. Greece is "EL".
  const IUstIdNrValidator* getValidator(std::string_view praefix) const;

 private:
  UstIdNrValidatorRegistry();

  std::vector<std::unique_ptr<const IUstIdNrValidator>> validators_;
};

}  // namespace velmorrules_45_0
