/*
 * Verifies tax numbers and converts them between the stored and the screen form. `verify` checks
 * syntax and office, then hands over to `checkPruefziffer`, which takes the state's layout,
 * excluded patterns and check digit method from the tax-office data. `BundessteuernummerVerifier`
 * enters at that second stage, as its numbers have no office to look up. Both conversions use the
 * same per-state layout, one as a regular expression and the other as cutting positions.
 */
#include "ruleruntime/verifiers/steuernummer.h"

#include <algorithm>
#include <span>
#include <stdexcept>
#include <string>

#include "ruleruntime/values/regex.h"
#include "ruleruntime/verifiers/check_digits.h"

namespace velmorrules_45_0 {
namespace {

// Positions in the stored form, counted from 0: office 0 to 3, of which 0 and 1 are the state, the
// fixed "0" at 4, the district from 5, the check digit at 12. How the positions 5 to 11 are split
// depends on the state.
constexpr std::size_t kStellen = 13;
constexpr std::size_t kStellenLand = 2;
constexpr std::size_t kStellenFinanzamt = 4;
constexpr std::size_t kBezirkAb = 5;
constexpr std::size_t kFaktoren = 12;

constexpr int kKeinFinanzamt = -1;
// Differs from 0 because a district of 0 is an error, while a state without district digits is
// not.
constexpr int kKeinBezirk = -1;

constexpr std::string_view kUngueltig =
    "Feld '$<fieldName>$': Sie haben eine ungültige Steuernummer angegeben.";

int landVon(std::string_view wert) {
  return zuZahl(wert.substr(0, kStellenLand));
}

int bezirkVon(std::string_view wert, const IFormatierung& format) {
  const std::string_view bezirk = wert.substr(kBezirkAb, format.getStellenBezirk());
  return bezirk.empty() ? kKeinBezirk : zuZahl(bezirk);
}

// Keeps the exception type but names the offending pattern in the message. The reference points to
// the pattern that `RegexCache` supplies.
const RegexPattern& compileNegativmuster(const std::string& muster) {
  try {
    return RegexCache::getPattern(muster);
  } catch (const std::runtime_error&) {
    throw std::runtime_error("Das Negativmuster \"" + muster + "\" hat eine ungueltige Syntax.");
  }
}

// For products from 10 to 19 this adds their digit sum: 8 * 2 = 16 gives 6 + 1 = 7.
int modifizierteSumme(std::span<const int> ziffern, std::span<const int> faktoren) {
  int summe = 0;
  for (std::size_t i = 0; i < kFaktoren; ++i) {
    const int produkt = ziffern[i] * faktoren[i];
    summe += produkt < 10 ? produkt : produkt % 10 + 1;
  }
  return summe;
}

// `std::domain_error` is a `std::logic_error`, so handlers for `std::runtime_error` let it
// through.
int nichtNegativ(int zahl) {
  if (zahl < 0) throw std::domain_error("Parameter ist negativ.");
  return zahl;
}

// Repeats the digit sum until one digit is left, without a loop: 48 gives 47 % 9 + 1 = 3, as 4 + 8
// = 12 and 1 + 2 = 3. Requires a number that is not negative.
int wiederholteQuersumme(int zahl) {
  return zahl == 0 ? 0 : (zahl - 1) % 9 + 1;
}

// Digit 7 with summand 9 and factor 8 gives 16 % 10 = 6, then 6 * 8 = 48, which adds 3. With fewer
// than twelve summands the remaining positions do not count.
int zweierSumme(std::span<const int> ziffern, std::span<const int> faktoren,
                std::span<const int> summanden) {
  int summe = 0;
  for (std::size_t i = 0; i < std::min(summanden.size(), kFaktoren); ++i) {
    const int ziffer = nichtNegativ(summanden[i] + ziffern[i]) % 10;
    summe += wiederholteQuersumme(nichtNegativ(ziffer * faktoren[i]));
  }
  return summe;
}

bool passtPruefziffer(std::span<const int> ziffern,
                      const IPruefziffernverfahrenDefinition& verfahren) {
  const std::span<const int> faktoren = verfahren.getFaktoren();
  // The sums below index twelve factors without a check of their own.
  if (faktoren.size() != kFaktoren) {
    throw std::runtime_error(
        "Der Array mit den im Pruefziffernverfahren notwendigen Faktoren hat nicht die erwartete "
        "Laenge 12.");
  }
  const std::string& name = verfahren.getVerfahrensname();
  const int pruefziffer = ziffern.back();
  if (name == "11er-Verfahren") {
    return pruefziffer == elferErgaenzung(gewichteteSumme(ziffern, faktoren));
  }
  // A remainder of 10 equals no digit, so a number that yields it has no valid check digit.
  if (name == "11er-Verfahren-NRW") return pruefziffer == gewichteteSumme(ziffern, faktoren) % 11;
  if (name == "modifiziertes 11er-Verfahren") {
    return pruefziffer == zehnerErgaenzung(modifizierteSumme(ziffern, faktoren));
  }
  // A method name not listed here yields false, and the number is rejected for its check digit.
  return name == "2er-Verfahren" &&
         pruefziffer == zehnerErgaenzung(zweierSumme(ziffern, faktoren, verfahren.getSummanden()));
}

void requireDefdaten(const IDefdatenSteuernummer* defdaten) {
  if (defdaten != nullptr) return;
  throw std::runtime_error(
      "Die Convert-Methode im SteuernummerVerifier benoetigt eine gueltige defdatenSteuernummer! "
      "(IMetafeld::convert)");
}

// The groups are office, district, distinguishing number, check digit and federal state.
const RegexPattern& getOberflaechenMuster(const IFormatierung& format) {
  const auto gruppe = [](int stellen) { return "([0-9]{" + intToText(stellen) + "})"; };
  return RegexCache::getPattern(format.getPraefix() + gruppe(format.getStellenFinanzamt()) +
                                format.getTrenner1() + gruppe(format.getStellenBezirk()) +
                                format.getTrenner2() + gruppe(format.getStellenUnterscheidung()) +
                                format.getTrenner3() + gruppe(1) + '@' + gruppe(kStellenLand));
}

KonvertierterWert unlesbar(std::string_view wert) {
  return {std::string(wert), std::string(kUngueltig)};
}

// Rebuilds the stored form. For "181/815/08155@91" with a three-digit office, the first digit of
// "91" completes "181" to "9181"; then follow "0", "815", "0815" and "5". The check digit is not
// verified here.
KonvertierterWert leseOberflaeche(std::string_view wert, std::string_view landText,
                                  const IDefdatenSteuernummer& defdaten) {
  const int land = zuZahl(landText);
  const IFormatierung& format = defdaten.getFormatierung(land);
  RegexMatcher teile(wert, getOberflaechenMuster(format));
  if (!teile.matchesAll()) return unlesbar(wert);

  const std::string finanzamt =
      intToText(land).substr(0, kStellenFinanzamt - format.getStellenFinanzamt()) + teile.group(1);
  // Refuses an office of another state: "281" with "91" becomes "9281", which does not begin with
  // "91".
  if (!finanzamt.starts_with(landText)) return unlesbar(wert);
  return {finanzamt + '0' + teile.group(2) + teile.group(3) + teile.group(4)};
}

}  // namespace

int SteuernummerVerifier::verify(std::string_view wert,
                                 const IDefdatenSteuernummer* defdaten) const {
  // The length is tested first, which keeps the index within the text.
  if (!sindZiffern(wert, kStellen) || wert[kStellenFinanzamt] != '0') {
    return VerifierId::kSteuernummerAufbau;
  }
  if (defdaten == nullptr) return VerifierId::kGueltig;
  const int finanzamt = zuZahl(wert.substr(0, kStellenFinanzamt));
  if (!defdaten->existiertFinanzamt(finanzamt)) return VerifierId::kSteuernummerFinanzamt;
  return checkPruefziffer(wert, *defdaten, finanzamt);
}

// The order decides which id a number with several errors gets: district, then excluded pattern,
// then check digit.
int SteuernummerVerifier::checkPruefziffer(std::string_view wert,
                                           const IDefdatenSteuernummer& defdaten, int finanzamt) {
  const int land = landVon(wert);
  const int bezirk = bezirkVon(wert, defdaten.getFormatierung(land));
  if (bezirk == 0) return VerifierId::kSteuernummerBezirk;

  for (const auto& [muster, bemerkung] : defdaten.getNegativmuster(land)) {
    // A pattern must match all 13 digits to exclude the number.
    if (compileNegativmuster(muster).matchesAll(wert)) {
      return VerifierId::kSteuernummerAusgeschlossen;
    }
  }
  const auto& verfahren = defdaten.getPruefziffernverfahren(land, finanzamt, bezirk);
  return passtPruefziffer(toZiffern(wert), verfahren) ? VerifierId::kGueltig
                                                      : VerifierId::kSteuernummerPruefziffer;
}

// Only a missing "@" or missing tax-office data throws. Other unreadable input comes back
// unchanged with an error text, including input for which the layout lookup or the pattern raises
// `std::runtime_error`.
KonvertierterWert SteuernummerVerifier::convertFromOberflaeche(
    std::string_view wert, const IDefdatenSteuernummer* defdaten) const {
  requireDefdaten(defdaten);
  const std::size_t at = wert.find('@');
  if (at == std::string_view::npos) {
    throw std::runtime_error("Der uebergebene String \"" + std::string(wert) +
                             "\" muss neben der Steuernummer in Oberflaechendarstellung, getrennt "
                             "durch das Zeichen '@', auch die Bundeslandnummer enthalten.");
  }
  const std::string_view land = wert.substr(at + 1);
  if (!sindZiffern(land, kStellenLand)) return unlesbar(wert);
  try {
    return leseOberflaeche(wert, land, *defdaten);
  } catch (const std::runtime_error&) {
    return unlesbar(wert);
  }
}

KonvertierterWert SteuernummerVerifier::convertToOberflaeche(
    std::string_view wert, const IDefdatenSteuernummer* defdaten) const {
  requireDefdaten(defdaten);
  const std::string nummer(wert);
  // Verification comes first because the cuts below rely on 13 digits.
  if (verify(wert, defdaten) != VerifierId::kGueltig) {
    return {nummer, "Konvertiere nur gültige Steuernummmern."};
  }
  const IFormatierung& format = defdaten->getFormatierung(landVon(wert));
  const std::size_t finanzamt = format.getStellenFinanzamt();
  const std::size_t bezirk = format.getStellenBezirk();
  const std::size_t unterscheidung = format.getStellenUnterscheidung();
  // Cuts 9181081508155 with widths 3, 3 and 4 at positions 1, 5, 8 and 12 into "181", "815",
  // "0815" and "5". The check digit is whatever remains, so district and distinguishing number
  // must together fill seven digits.
  return {format.getPraefix() + nummer.substr(kStellenFinanzamt - finanzamt, finanzamt) +
          format.getTrenner1() + nummer.substr(kBezirkAb, bezirk) + format.getTrenner2() +
          nummer.substr(kBezirkAb + bezirk, unterscheidung) + format.getTrenner3() +
          nummer.substr(kBezirkAb + bezirk + unterscheidung) + '@' +
          nummer.substr(0, kStellenLand)};
}

int BundessteuernummerVerifier::verify(std::string_view wert,
                                       const IDefdatenSteuernummer* defdaten) const {
  if (defdaten == nullptr) return VerifierId::kGueltig;
  // The syntax test must stay in front, since `checkPruefziffer` requires 13 digits. Each failed
  // check ends in the same id, but its exceptions still reach the caller.
  const bool gueltig = sindZiffern(wert, kStellen) && wert.starts_with("91160") &&
                       SteuernummerVerifier::checkPruefziffer(wert, *defdaten, kKeinFinanzamt) ==
                           VerifierId::kGueltig;
  return gueltig ? VerifierId::kGueltig : VerifierId::kBundessteuernummer;
}

}  // namespace velmorrules_45_0
