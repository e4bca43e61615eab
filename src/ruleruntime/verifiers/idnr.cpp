/*
 * Verifies identification numbers in steps, each with an error id of its own: length, digits only,
 * spread of the digits, check digit.
 */
#include "ruleruntime/verifiers/idnr.h"

#include <algorithm>
#include <span>
#include <vector>

#include "ruleruntime/verifiers/check_digits.h"

namespace velmorrules_45_0 {
namespace {

constexpr std::size_t kStellen = 11;

// Exactly one digit is repeated: it stands twice, or three times but not all in a row.
bool checkZiffernverteilung(std::span<const int> ziffern) {
  // Counts the digits that occur more than once. 1234567899 gives 1 and passes; 0123456789 gives 0
  // and 1123456788 gives 2, so both fail.
  int wiederholte = 0;
  for (int ziffer = 0; ziffer <= 9; ++ziffer) {
    const auto anzahl = std::ranges::count(ziffern, ziffer);
    const bool dreiInFolge =
        std::search_n(ziffern.begin(), ziffern.end(), 3, ziffer) != ziffern.end();
    if (anzahl > 3 || dreiInFolge) return false;
    if (anzahl > 1) ++wiederholte;
  }
  return wiederholte == 1;
}

}  // namespace

int IdNrVerifier::verify(std::string_view wert, const IDefdatenSteuernummer* /*defdaten*/) const {
  if (wert.size() != kStellen) return VerifierId::kIdNrLaenge;
  const std::vector<int> ziffern = toZiffern(wert);
  if (ziffern.empty()) return VerifierId::kIdNrAufbau;
  // The check digit is left out, as it may repeat any digit.
  if (!checkZiffernverteilung(std::span(ziffern).first(kStellen - 1))) {
    return VerifierId::kIdNrZiffernverteilung;
  }
  if (!erfuelltMod11und10(ziffern)) return VerifierId::kIdNrPruefziffer;
  // Asked last, so that a test number with another error gets that error's id.
  return ziffern.front() == 0 ? VerifierId::kIdNrTestnummer : VerifierId::kGueltig;
}

}  // namespace velmorrules_45_0
