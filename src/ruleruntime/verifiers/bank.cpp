/*
 * Checks IBANs and BICs in steps that go from the general shape to the country, where the first
 * failed step decides the error code. The order matters: the shape test guarantees the characters
 * that the later steps cut out by position. For an IBAN the country picks a pattern of its own,
 * and only a value that fits it reaches the check digits.
 */
#include "ruleruntime/verifiers/bank.h"

#include <algorithm>
#include <string>

#include "ruleruntime/values/regex.h"
#include "ruleruntime/verifiers/check_digits.h"

namespace velmorrules_45_0 {
namespace {

// Each pattern begins with the code of its country.
constexpr std::string_view kIbanMuster[] = {
    "AD[0-9]{2}[0-9]{4}[0-9]{4}[a-zA-Z0-9]{12}",
    "AT[0-9]{2}[0-9]{5}[0-9]{11}",
    "BE[0-9]{2}[0-9]{3}[0-9]{7}[0-9]{2}",
    "BG[0-9]{2}[A-Z]{4}[0-9]{4}[0-9]{2}[a-zA-Z0-9]{8}",
    "CH[0-9]{2}[0-9]{5}[a-zA-Z0-9]{12}",
    "CY[0-9]{2}[0-9]{3}[0-9]{5}[a-zA-Z0-9]{16}",
    "CZ[0-9]{2}[0-9]{4}[0-9]{6}[0-9]{10}",
    "DE[0-9]{2}[0-9]{8}[0-9]{10}",
    "DK[0-9]{2}[0-9]{4}[0-9]{9}[0-9]{1}",
    "EE[0-9]{2}[0-9]{2}[0-9]{2}[0-9]{11}[0-9]{1}",
    "ES[0-9]{2}[0-9]{4}[0-9]{4}[0-9]{1}[0-9]{1}[0-9]{10}",
    "FI[0-9]{2}[0-9]{6}[0-9]{7}[0-9]{1}",
    "FR[0-9]{2}[0-9]{5}[0-9]{5}[a-zA-Z0-9]{11}[0-9]{2}",
    "GB[0-9]{2}[A-Z]{4}[0-9]{6}[0-9]{8}",
    "GI[0-9]{2}[A-Z]{4}[a-zA-Z0-9]{15}",
    "GR[0-9]{2}[0-9]{3}[0-9]{4}[a-zA-Z0-9]{16}",
    "HR[0-9]{2}[0-9]{7}[0-9]{10}",
    "HU[0-9]{2}[0-9]{3}[0-9]{4}[0-9]{1}[0-9]{15}[0-9]{1}",
    "IE[0-9]{2}[A-Z]{4}[0-9]{6}[0-9]{8}",
    "IS[0-9]{2}[0-9]{4}[0-9]{2}[0-9]{6}[0-9]{10}",
    "IT[0-9]{2}[A-Z]{1}[0-9]{5}[0-9]{5}[a-zA-Z0-9]{12}",
    "LI[0-9]{2}[0-9]{5}[a-zA-Z0-9]{12}",
    "LT[0-9]{2}[0-9]{5}[0-9]{11}",
    "LU[0-9]{2}[0-9]{3}[a-zA-Z0-9]{13}",
    "LV[0-9]{2}[A-Z]{4}[a-zA-Z0-9]{13}",
    "MC[0-9]{2}[0-9]{5}[0-9]{5}[a-zA-Z0-9]{11}[0-9]{2}",
    "MT[0-9]{2}[A-Z]{4}[0-9]{5}[a-zA-Z0-9]{18}",
    "NL[0-9]{2}[A-Z]{4}[0-9]{10}",
    "NO[0-9]{2}[0-9]{4}[0-9]{6}[0-9]{1}",
    "PL[0-9]{2}[0-9]{8}[0-9]{16}",
    "PT[0-9]{2}[0-9]{4}[0-9]{4}[0-9]{11}[0-9]{2}",
    "RO[0-9]{2}[A-Z]{4}[a-zA-Z0-9]{16}",
    "SE[0-9]{2}[0-9]{3}[0-9]{16}[0-9]{1}",
    "SI[0-9]{2}[0-9]{5}[0-9]{8}[0-9]{2}",
    "SK[0-9]{2}[0-9]{4}[0-9]{6}[0-9]{10}",
    "SM[0-9]{2}[A-Z]{1}[0-9]{5}[0-9]{5}[a-zA-Z0-9]{12}",
    "VA[0-9]{2}[0-9]{3}[0-9]{15}",
};

// Must stay sorted, because BICVerifier searches it by halves. It also holds codes such as GF and
// RE that have no IBAN pattern above.
constexpr std::string_view kBicLaender[] = {
    "AD", "AT", "BE", "BG", "BL", "CH", "CY", "CZ", "DE", "DK", "EE", "ES", "FI", "FR", "GB",
    "GF", "GI", "GP", "GR", "HR", "HU", "IE", "IS", "IT", "LI", "LT", "LU", "LV", "MC", "MF",
    "MQ", "MT", "NL", "NO", "PL", "PM", "PT", "RE", "RO", "SE", "SI", "SK", "SM", "VA", "YT"};
static_assert(std::ranges::is_sorted(kBicLaender));

std::string_view landVon(std::string_view iban) {
  return iban.substr(0, 2);
}

// ISO 13616: the country code and the check digits move to the end.
bool checkPruefziffer(std::string_view iban) {
  std::string text(iban);
  // Needs at least four characters, which the shape test has ensured. "DE12ABC" would become
  // "ABCDE12".
  std::rotate(text.begin(), text.begin() + 4, text.end());
  for (char& c : text) {
    // restModulo knows capital letters only, but the shape and some country patterns admit small
    // ones.
    if (c >= 'a') c = static_cast<char>(c - 'a' + 'A');
  }
  // A text that restModulo can't read gives an empty optional, which is unequal to 1 and so counts
  // as a failed check.
  return restModulo(text, 97) == 1;
}

}  // namespace

int IBANVerifier::verify(std::string_view wert, const IDefdatenSteuernummer* /*defdaten*/) const {
  static const auto aufbau = RegexPattern::compile("[a-zA-Z]{2}[0-9]{2}[0-9a-zA-Z]{1,30}");
  if (!aufbau.matchesAll(wert)) return VerifierId::kIbanAufbau;

  // Compares the first two characters of the value with those of each pattern. Case counts, so
  // "de" passes the shape test but ends in kIbanLand.
  const auto* muster = std::ranges::find(kIbanMuster, landVon(wert), landVon);
  if (muster == std::end(kIbanMuster)) return VerifierId::kIbanLand;

  // In a German IBAN the last ten digits are the account number. All zeros would fit the pattern,
  // so they are turned down separately.
  const bool ohneKontonummer = landVon(wert) == "DE" && wert.ends_with("0000000000");
  if (ohneKontonummer || !RegexCache::getPattern(*muster).matchesAll(wert)) {
    return VerifierId::kIbanAufbauImLand;
  }
  return checkPruefziffer(wert) ? VerifierId::kGueltig : VerifierId::kIbanPruefziffer;
}

int BICVerifier::verify(std::string_view wert, const IDefdatenSteuernummer* /*defdaten*/) const {
  // Admits 8 or 11 characters, as the last three are optional as a group.
  static const auto aufbau = RegexPattern::compile("[a-zA-Z]{6}[0-9a-zA-Z]{2}([0-9a-zA-Z]{3})?");
  if (!aufbau.matchesAll(wert)) return VerifierId::kBicAufbau;
  // The country is the fifth and sixth character. Small letters pass the shape test but aren't
  // found here.
  return std::ranges::binary_search(kBicLaender, wert.substr(4, 2)) ? VerifierId::kGueltig
                                                                    : VerifierId::kBicLand;
}

}  // namespace velmorrules_45_0
