/*
 * Checks a predefined field type against groups of values, each group sharing the id that verify
 * is to return. The verifier is looked up by type name for each value.
 */
#pragma once

#include <initializer_list>
#include <string_view>

#include <gtest/gtest.h>

#include "ruleruntime/verifiers/vordefinierter_feldtyp.h"

namespace test_support {

/// The values for which a verifier is to answer one id.
struct VerifierCases {
  int fehlerId;
  std::initializer_list<std::string_view> werte;
};

inline const velmorrules_45_0::IFeldtypVordefiniert& verifierOf(std::string_view typName) {
  return velmorrules_45_0::FeldtypVordefiniertFactory::getVerifier(typName);
}

inline void expectIds(std::string_view typName,
                      const velmorrules_45_0::IDefdatenSteuernummer* defdaten,
                      std::initializer_list<VerifierCases> cases) {
  for (const auto& [fehlerId, werte] : cases) {
    for (const std::string_view wert : werte) {
      // The type and the value are added to the message because many cases share this one line.
      EXPECT_EQ(verifierOf(typName).verify(wert, defdaten), fehlerId) << typName << ' ' << wert;
    }
  }
}

}  // namespace test_support
