#pragma once

#include <string_view>

namespace velmorrules_45_0 {

/// The message templates of formal errors in the standard wording. The texts are static; asking for
/// one that does not exist is a programming error and throws `std::runtime_error`.
class DefaultFehlerLookup {
 public:
  virtual ~DefaultFehlerLookup() = default;

  /// The template for a verifier's error id under the key of its predefined type; empty for id 0.
  virtual std::string_view getFehlertext(std::string_view errorKey, int fehlerId) const;

  /// The template for an id from 0, which is empty, to 86.
  virtual std::string_view getFormalenFehlertext(int fehlerId) const;
};

/// The wording for source data types of data takeover, whose values nobody has just typed in.
class QuonFehlerLookup final : public DefaultFehlerLookup {
 public:
  std::string_view getFehlertext(std::string_view errorKey, int fehlerId) const override;
  std::string_view getFormalenFehlertext(int fehlerId) const override;
};

}  // namespace velmorrules_45_0
