/*
 * Declares one stateless validator for each country whose VAT numbers follow a single pattern, so
 * that callers can work through IUstIdNrValidator alone. A constructor passes the country prefix
 * to UstIdNrValidatorBase, which answers getLaenderkennzeichen, and isValid receives the text
 * after that prefix.
 */
#pragma once

#include <string_view>

#include "ruleruntime/verifiers/ustid/validator.h"

// The countries whose VAT identification numbers have one form.

namespace velmorrules_45_0 {

// Expects a capital "U" and eight digits; the "U" belongs to the national part, not to the prefix.
struct AustriaValidator final : UstIdNrValidatorBase {
  // The base keeps only a view of the prefix. A string literal lives as long as the program,
  // whereas a temporary std::string would leave the view dangling.
  AustriaValidator() : UstIdNrValidatorBase("AT") {}
  bool isValid(std::string_view nummer) const override;
};

// Expects ten digits, the first of them 0 or 1.
struct BelgienValidator final : UstIdNrValidatorBase {
  BelgienValidator() : UstIdNrValidatorBase("BE") {}
  bool isValid(std::string_view nummer) const override;
};

struct DaenemarkValidator final : UstIdNrValidatorBase {
  DaenemarkValidator() : UstIdNrValidatorBase("DK") {}
  bool isValid(std::string_view nummer) const override;
};

struct DeutschlandValidator final : UstIdNrValidatorBase {
  DeutschlandValidator() : UstIdNrValidatorBase("DE") {}
  bool isValid(std::string_view nummer) const override;
};

struct EstlandValidator final : UstIdNrValidatorBase {
  EstlandValidator() : UstIdNrValidatorBase("EE") {}
  bool isValid(std::string_view nummer) const override;
};

struct FinnlandValidator final : UstIdNrValidatorBase {
  FinnlandValidator() : UstIdNrValidatorBase("FI") {}
  bool isValid(std::string_view nummer) const override;
};

// The prefix is "EL", not the ISO country code "GR", so a lookup must use "EL" too.
struct GriechenlandValidator final : UstIdNrValidatorBase {
  GriechenlandValidator() : UstIdNrValidatorBase("EL") {}
  bool isValid(std::string_view nummer) const override;
};

struct ItalienValidator final : UstIdNrValidatorBase {
  ItalienValidator() : UstIdNrValidatorBase("IT") {}
  bool isValid(std::string_view nummer) const override;
};

struct KroatienValidator final : UstIdNrValidatorBase {
  KroatienValidator() : UstIdNrValidatorBase("HR") {}
  bool isValid(std::string_view nummer) const override;
};

struct LuxemburgValidator final : UstIdNrValidatorBase {
  LuxemburgValidator() : UstIdNrValidatorBase("LU") {}
  bool isValid(std::string_view nummer) const override;
};

struct MaltaValidator final : UstIdNrValidatorBase {
  MaltaValidator() : UstIdNrValidatorBase("MT") {}
  bool isValid(std::string_view nummer) const override;
};

struct PolenValidator final : UstIdNrValidatorBase {
  PolenValidator() : UstIdNrValidatorBase("PL") {}
  bool isValid(std::string_view nummer) const override;
};

struct PortugalValidator final : UstIdNrValidatorBase {
  PortugalValidator() : UstIdNrValidatorBase("PT") {}
  bool isValid(std::string_view nummer) const override;
};

// Takes five to ten digits; the other validators here demand one fixed length.
struct RumaenienValidator final : UstIdNrValidatorBase {
  RumaenienValidator() : UstIdNrValidatorBase("RO") {}
  bool isValid(std::string_view nummer) const override;
};

// Expects twelve digits ending in "01"; that ending is outside the checksum.
struct SchwedenValidator final : UstIdNrValidatorBase {
  SchwedenValidator() : UstIdNrValidatorBase("SE") {}
  bool isValid(std::string_view nummer) const override;
};

struct SlowakeiValidator final : UstIdNrValidatorBase {
  SlowakeiValidator() : UstIdNrValidatorBase("SK") {}
  bool isValid(std::string_view nummer) const override;
};

struct SlowenienValidator final : UstIdNrValidatorBase {
  SlowenienValidator() : UstIdNrValidatorBase("SI") {}
  bool isValid(std::string_view nummer) const override;
};

struct UngarnValidator final : UstIdNrValidatorBase {
  UngarnValidator() : UstIdNrValidatorBase("HU") {}
  bool isValid(std::string_view nummer) const override;
};

// Expects eight digits and a capital check letter, and refuses numbers that begin with "12".
struct ZypernValidator final : UstIdNrValidatorBase {
  ZypernValidator() : UstIdNrValidatorBase("CY") {}
  bool isValid(std::string_view nummer) const override;
};

}  // namespace velmorrules_45_0
