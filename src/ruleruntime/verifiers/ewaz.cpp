/*
 * Checks the file numbers of assessed values and converts them between the stored and the screen
 * form. The leading digits of a stored number, or the abbreviation after the "@" of a screen form,
 * select a table row, and that row supplies the length, marker, mask and check-digit method.
 * verify goes from shape to tax office, marker and check digit, and each step relies on the
 * positions that the shape test has secured. Conversion to the screen form runs verify first,
 * while conversion from it tests only the mask.
 */
#include "ruleruntime/verifiers/ewaz.h"

#include <algorithm>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/text.h"
#include "ruleruntime/values/formal_errors.h"
#include "ruleruntime/verifiers/check_digits.h"
#include "ruleruntime/verifiers/ewaz_tables.h"
#include "ruleruntime/verifiers/steuernummer.h"

namespace velmorrules_45_0 {
namespace {

// A stored number has the tax office at positions 0 to 3, the marker at 4 and the file number from
// 5 on.
constexpr std::size_t kStellenFinanzamt = 4;
constexpr std::size_t kKennziffer = 4;
constexpr std::size_t kAktenzeichenAb = 5;

void requireDefdaten(const IDefdatenSteuernummer* defdaten) {
  if (defdaten == nullptr) {
    throw std::invalid_argument("Der Parameter IDefdatenSteuernummer ist nullptr.");
  }
}

// Null unless the value is digits alone, and as many as the state that they begin with requires.
const EWAzBundesland* bundeslandVon(std::string_view wert) {
  // The digit test must come first, since zuZahl doesn't check its input.
  if (wert.empty() || !std::ranges::all_of(wert, base::isAsciiDigit)) return nullptr;
  const EWAzBundesland* land =
      findEWAzBundesland(zuZahl(wert.substr(0, istEinesVon(wert[0], "59") ? 1 : 2)));
  // With this length ensured, callers may index up to the end of the state's form without further
  // tests.
  return land != nullptr && wert.size() == land->laenge ? land : nullptr;
}

bool passtAufbau(std::string_view wert, const EWAzBundesland& land) {
  // Only a rough test: whether the marker is the state's own is decided later in verify. For BY a
  // 7 gives kEWAzAufbau here, but a 0 gives kEWAzKennziffer there.
  if (!istEinesVon(wert[kKennziffer], "045")) return false;
  if (land.kuerzel == "SH") {
    const int bezirk = zuZahl(wert.substr(kAktenzeichenAb, 3));
    return 1 <= bezirk && bezirk <= 898;
  }
  return land.kuerzel != "NW" || istEinesVon(wert[8], "13");
}

// Takes the digits without the marker. Only Luhn's method complements its sum.
bool checkPruefziffer(std::span<const int> ziffern, EWAzVerfahren verfahren) {
  // The weights stop before the last digit, which is the check digit, and a weight of 0 leaves a
  // leading digit out. For 9102412345678901233 the marker 4 is gone and kStandard gives 243, so
  // the last digit must be 3.
  const auto passtSumme = [&](std::initializer_list<int> gewichte) {
    return ziffern.back() == gewichteteSumme(ziffern, gewichte) % 10;
  };
  switch (verfahren) {
    case EWAzVerfahren::kStandard:
      return passtSumme({0, 5, 4, 3, 2, 7, 6, 5, 4, 3, 2, 7, 6, 5, 4, 3, 2});
    case EWAzVerfahren::kLuhn:
      // Skips the two digits that name the state.
      return erfuelltLuhn(ziffern.subspan(2));
    case EWAzVerfahren::kNiedersachsen:
      return passtSumme({0, 0, 1, 3, 7, 1, 3, 7, 1, 3, 7, 1, 3, 7, 1, 3, 7});
    case EWAzVerfahren::kNordrheinWestfalen:
      return passtSumme({0, 1, 2, 3, 4, 7, 8, 9, 2, 3, 4, 7, 8});
    // kSteuernummer would end here too, so passtPruefziffer has to answer it beforehand.
    default:
      throw std::runtime_error("Es wird kein Prüfziffernverfahren mit der Bezeichnung \"" +
                               intToText(static_cast<int>(verfahren)) + "\" unterstützt.");
  }
}

bool passtPruefziffer(std::string_view wert, EWAzVerfahren verfahren, int finanzamt,
                      const IDefdatenSteuernummer& defdaten) {
  if (verfahren == EWAzVerfahren::kSteuernummer) {
    // This method takes the whole value, marker included, unlike the others.
    return SteuernummerVerifier::checkPruefziffer(wert, defdaten, finanzamt) ==
           VerifierId::kGueltig;
  }
  std::vector<int> ziffern = toZiffern(wert);
  ziffern.erase(ziffern.begin() + kKennziffer);
  return checkPruefziffer(ziffern, verfahren);
}

KonvertierterWert unlesbar(std::string_view wert) {
  return {std::string(wert), "Sie haben ein ungültiges Aktenzeichen angegeben."};
}

}  // namespace

int EWAzVerifier::verify(std::string_view wert, const IDefdatenSteuernummer* defdaten) const {
  requireDefdaten(defdaten);
  const EWAzBundesland* land = bundeslandVon(wert);
  if (land == nullptr || !passtAufbau(wert, *land)) return VerifierId::kEWAzAufbau;

  const int finanzamt = zuZahl(wert.substr(0, kStellenFinanzamt));
  // The set is chosen by the first two digits, so 9102 is looked up under 91. An office missing
  // there still passes if the supplied data lists it as a test office.
  if (!getFinanzamtsnummern(finanzamt / 100).contains(finanzamt) &&
      !defdaten->existsEWAzTestBundesfinanzamtnummer(finanzamt)) {
    return VerifierId::kEWAzFinanzamt;
  }
  if (wert[kKennziffer] != land->kennziffer) return VerifierId::kEWAzKennziffer;
  return passtPruefziffer(wert, land->verfahren, finanzamt, *defdaten)
             ? VerifierId::kGueltig
             : VerifierId::kEWAzPruefziffer;
}

KonvertierterWert EWAzVerifier::convertFromOberflaeche(
    std::string_view wert, const IDefdatenSteuernummer* defdaten) const {
  requireDefdaten(defdaten);
  const std::size_t at = wert.find('@');
  // Without an "@" the whole text counts as the abbreviation, so plain digits end in the exception
  // below, not in an unreadable result.
  const std::string_view kuerzel = at == std::string_view::npos ? wert : wert.substr(at + 1);
  if (kuerzel.empty()) return unlesbar(wert);

  const EWAzBundesland* land = findEWAzBundesland(kuerzel);
  if (!defdaten->isKuerzelBekannt(kuerzel) || land == nullptr) {
    throw std::invalid_argument("Das übergebene Bundeslandkürzel \"" + std::string(kuerzel) +
                                "\" ist nicht gültig.");
  }
  if (!compilePseudoRegex(land->maske).matchesAll(wert)) return unlesbar(wert);

  // Restores the state digits that the screen form hides. BY shows three office digits, so 4 - 3 =
  // 1 digit of "9" goes in front and "102" becomes "9102". The characters removed are the ones
  // that a '-' in the mask admits.
  std::string nummer =
      intToText(land->nummer).substr(0, kStellenFinanzamt - land->stellenFinanzamt) +
      replaceChars(wert.substr(0, at), " /.-", "");
  // Possible only once the office has its four digits, as the marker's position counts from the
  // full number. Office and check digit remain untested in the result.
  nummer.insert(kKennziffer, 1, land->kennziffer);
  return {nummer};
}

KonvertierterWert EWAzVerifier::convertToOberflaeche(std::string_view wert,
                                                     const IDefdatenSteuernummer* defdaten) const {
  std::string nummer(wert);
  if (const int fehlerId = verify(wert, defdaten); fehlerId != VerifierId::kGueltig) {
    const std::string_view grund = UtilFehlerLookup().getFehlertext(
        fehler_key::kUngueltigesEinheitswertAktenzeichen, fehlerId);
    return {nummer, "Konvertiere nur gültige Aktenzeichen. " + std::string(grund)};
  }
  // Can't be null, because verify has just found the same row.
  const EWAzBundesland& land = *bundeslandVon(wert);
  // The marker goes first: cutting the state digits before it would move it away from its
  // position.
  nummer.erase(kKennziffer, 1).erase(0, kStellenFinanzamt - land.stellenFinanzamt);
  return {nummer + '@' + std::string(land.kuerzel)};
}

std::string_view UtilFehlerLookup::getFehlertext(std::string_view errorKey, int fehlerId) const {
  const std::string_view text = DefaultFehlerLookup::getFehlertext(errorKey, fehlerId);
  const std::size_t doppelpunkt = text.find(':');
  // A text without this opening is passed on whole. From "Feld 'x': Falsch" only "Falsch" remains.
  if (!text.starts_with("Feld") || doppelpunkt == std::string_view::npos) return text;
  return base::trimLeft(text.substr(doppelpunkt + 1), " \t\n\v\f\r");
}

}  // namespace velmorrules_45_0
