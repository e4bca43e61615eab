/*
 * Verifies values by looking them up in the tax-office data passed with each call; with no data
 * there is nothing to compare, and the value passes.
 */
#include "ruleruntime/verifiers/lookup_verifiers.h"

#include "ruleruntime/verifiers/check_digits.h"

namespace velmorrules_45_0 {

int BundesfinanzamtsnummerVerifier::verify(std::string_view wert,
                                           const IDefdatenSteuernummer* defdaten) const {
  if (defdaten == nullptr) return VerifierId::kGueltig;
  // The digits must be established before `zuZahl` turns the text into the number looked up.
  if (!sindZiffern(wert, 4)) return VerifierId::kFinanzamtAufbau;
  return defdaten->existiertFinanzamt(zuZahl(wert)) ? VerifierId::kGueltig
                                                    : VerifierId::kFinanzamtUnbekannt;
}

int LaenderkuerzelVerifier::verify(std::string_view wert,
                                   const IDefdatenSteuernummer* defdaten) const {
  return defdaten == nullptr || defdaten->isKuerzelBekannt(wert) ? VerifierId::kGueltig
                                                                 : VerifierId::kLaenderkuerzel;
}

}  // namespace velmorrules_45_0
