#pragma once

#include <string_view>

#include "ruleruntime/verifiers/verifier.h"

namespace velmorrules_45_0 {

/// Tax numbers. The stored form has 13 digits: the federal tax office number, "0", the district,
/// the distinguishing number and the check digit. The screen form is the federal state's own,
/// followed by "@" and the first two stored digits: 9181081508155 is "181/815/08155@91".
///
/// Without tax-office data only the syntax is verified, and the conversions throw
/// `std::runtime_error`.
class SteuernummerVerifier final : public Verifier<SteuernummerVerifier> {
 public:
  int verify(std::string_view wert, const IDefdatenSteuernummer* defdaten) const override;

  /// Throws `std::runtime_error` for a value without "@".
  KonvertierterWert convertFromOberflaeche(std::string_view wert,
                                           const IDefdatenSteuernummer* defdaten) const override;
  KonvertierterWert convertToOberflaeche(std::string_view wert,
                                         const IDefdatenSteuernummer* defdaten) const override;

  /// What `verify` asks once it knows the office: district, excluded patterns and check digit.
  /// Requires 13 digits. Throws `std::runtime_error` for a pattern that does not compile or a
  /// method without twelve factors, `std::domain_error` for a negative number in the
  /// "2er-Verfahren".
  static int checkPruefziffer(std::string_view wert, const IDefdatenSteuernummer& defdaten,
                              int finanzamt);
};

/// Federal tax numbers: tax numbers that begin with "91160" and belong to no tax office. Without
/// tax-office data every value passes.
class BundessteuernummerVerifier final : public Verifier<BundessteuernummerVerifier> {
 public:
  int verify(std::string_view wert, const IDefdatenSteuernummer* defdaten) const override;
};

}  // namespace velmorrules_45_0
