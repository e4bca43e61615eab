#pragma once

#include <string_view>

namespace velmorrules_45_0 {

/// Judges the VAT identification numbers of one country. Immutable; any thread may ask.
class IUstIdNrValidator {
 public:
  virtual ~IUstIdNrValidator() = default;

  /// Whether `nummer`, the national part after the two-letter prefix, has the country's length,
  /// fixed characters and check digits. Takes any text and never throws for one.
  virtual bool isValid(std::string_view nummer) const = 0;

  /// The two-letter prefix.
  virtual std::string_view getLaenderkennzeichen() const = 0;
};

/// A validator that knows its prefix.
/// Owned by the registry of validators; immutable, so any thread may ask.
class UstIdNrValidatorBase : public IUstIdNrValidator {
 public:
  /// The prefix must outlive the validator.
  explicit UstIdNrValidatorBase(std::string_view laenderkennzeichen)
      : laenderkennzeichen_(laenderkennzeichen) {}

  std::string_view getLaenderkennzeichen() const final { return laenderkennzeichen_; }

 private:
  std::string_view laenderkennzeichen_;
};

}  // namespace velmorrules_45_0
