/*
 * Sorts a VAT number into an error id by testing its structure, then its length, then the rules of
 * its country. The first failing test decides the id, so the order of the tests is part of the
 * result. Both verifiers end in giltIn, which asks the registry's validator.
 */
#include "ruleruntime/verifiers/ustid/verifier.h"

#include "ruleruntime/values/regex.h"
#include "ruleruntime/verifiers/check_digits.h"
#include "ruleruntime/verifiers/ustid/registry.h"

namespace velmorrules_45_0 {
namespace {

constexpr std::string_view kDeutschland = "DE";
constexpr std::size_t kDeutscheLaenge = 9;
constexpr std::size_t kMinLaenge = 5;
constexpr std::size_t kMaxLaenge = 12;

// An unknown country counts as not valid rather than as an error of its own.
bool giltIn(std::string_view land, std::string_view nummer) {
  const IUstIdNrValidator* validator = UstIdNrValidatorRegistry::getInstance().getValidator(land);
  return validator != nullptr && validator->isValid(nummer);
}

}  // namespace

int UStIdNrVerifier::verify(std::string_view wert,
                            const IDefdatenSteuernummer* /*defdaten*/) const {
  static const auto aufbau = RegexPattern::compile("[A-Z]{2}[a-zA-Z0-9+*]*");
  // A match guarantees at least two characters, so the substr calls below cannot throw.
  if (!aufbau.matchesAll(wert)) return VerifierId::kUStIdNrAufbau;

  const std::string_view land = wert.substr(0, 2);
  const std::string_view nummer = wert.substr(2);
  // Comes before the general limits, so that "DE1234" gets the German length id and not the one
  // for too short.
  if (land == kDeutschland && nummer.size() != kDeutscheLaenge) {
    return VerifierId::kUStIdNrLaengeInDeutschland;
  }
  if (nummer.size() < kMinLaenge) return VerifierId::kUStIdNrZuKurz;
  if (nummer.size() > kMaxLaenge) return VerifierId::kUStIdNrZuLang;

  const bool zeichenErlaubt = land == "NL" || nummer.find_first_of("+*") == std::string_view::npos;
  return zeichenErlaubt && giltIn(land, nummer) ? VerifierId::kGueltig
                                                : VerifierId::kUStIdNrUngueltig;
}

int DeutscheUStIdNrVerifier::verify(std::string_view wert,
                                    const IDefdatenSteuernummer* /*defdaten*/) const {
  if (wert.size() != kDeutscheLaenge) return VerifierId::kDeutscheUStIdNrLaenge;
  // The German validator refuses a leading zero as well; catching it here leaves the last id to
  // check digit faults.
  if (!sindZiffern(wert, kDeutscheLaenge) || wert[0] == '0') {
    return VerifierId::kDeutscheUStIdNrAufbau;
  }
  return giltIn(kDeutschland, wert) ? VerifierId::kGueltig
                                    : VerifierId::kDeutscheUStIdNrPruefziffer;
}

}  // namespace velmorrules_45_0
