#pragma once

#include <string_view>

#include "ruleruntime/verifiers/ustid/validator.h"

// The countries whose VAT identification numbers have several forms. Those of Bulgaria, Latvia and
// Czechia may hold a date of birth, whose century depends on the current year.

namespace velmorrules_45_0 {

/// Serves both "GB" and "XI".
struct BritannienValidator final : UstIdNrValidatorBase {
  using UstIdNrValidatorBase::UstIdNrValidatorBase;
  bool isValid(std::string_view nummer) const override;
};

struct BulgarienValidator final : UstIdNrValidatorBase {
  BulgarienValidator() : UstIdNrValidatorBase("BG") {}
  bool isValid(std::string_view nummer) const override;
};

struct FrankreichValidator final : UstIdNrValidatorBase {
  FrankreichValidator() : UstIdNrValidatorBase("FR") {}
  bool isValid(std::string_view nummer) const override;
};

struct IrlandValidator final : UstIdNrValidatorBase {
  IrlandValidator() : UstIdNrValidatorBase("IE") {}
  bool isValid(std::string_view nummer) const override;
};

struct LettlandValidator final : UstIdNrValidatorBase {
  LettlandValidator() : UstIdNrValidatorBase("LV") {}
  bool isValid(std::string_view nummer) const override;
};

struct LitauenValidator final : UstIdNrValidatorBase {
  LitauenValidator() : UstIdNrValidatorBase("LT") {}
  bool isValid(std::string_view nummer) const override;
};

struct NiederlandeValidator final : UstIdNrValidatorBase {
  NiederlandeValidator() : UstIdNrValidatorBase("NL") {}
  bool isValid(std::string_view nummer) const override;
};

struct SpanienValidator final : UstIdNrValidatorBase {
  SpanienValidator() : UstIdNrValidatorBase("ES") {}
  bool isValid(std::string_view nummer) const override;
};

struct TschechienValidator final : UstIdNrValidatorBase {
  TschechienValidator() : UstIdNrValidatorBase("CZ") {}
  bool isValid(std::string_view nummer) const override;
};

}  // namespace velmorrules_45_0
