#pragma once

#include <string_view>

#include "ruleruntime/values/fehler_lookup.h"
#include "ruleruntime/verifiers/verifier.h"

namespace velmorrules_45_0 {

/// Einheitswert-Aktenzeichen, the file numbers of assessed values. The stored form is the federal
/// tax office number, the marker digit of the federal state and the file number proper. The screen
/// form drops the digits that name the state and the marker, and ends in "@" and the state's
/// abbreviation: 9102412345678901233 is "10212345678901233@BY".
///
/// Without tax-office data every operation throws `std::invalid_argument`.
class EWAzVerifier final : public Verifier<EWAzVerifier> {
 public:
  int verify(std::string_view wert, const IDefdatenSteuernummer* defdaten) const override;

  /// Takes separators where the state's mask allows them. Throws `std::invalid_argument` when what
  /// follows the "@" is no state's abbreviation.
  KonvertierterWert convertFromOberflaeche(std::string_view wert,
                                           const IDefdatenSteuernummer* defdaten) const override;
  KonvertierterWert convertToOberflaeche(std::string_view wert,
                                         const IDefdatenSteuernummer* defdaten) const override;
};

/// The messages of the predefined types without their opening "Feld '...': ".
class UtilFehlerLookup final : public DefaultFehlerLookup {
 public:
  std::string_view getFehlertext(std::string_view errorKey, int fehlerId) const override;
};

}  // namespace velmorrules_45_0
