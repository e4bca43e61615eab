/*
 * Validates the VAT identification numbers of countries with several number forms. Each `isValid`
 * tells the forms apart by length, letters or leading digits, then applies the matching check,
 * often through a helper above it; where forms look alike, passing one is enough. The helpers
 * index and cut without testing lengths unless they do so themselves, so the callers' length and
 * digit tests must come first.
 */
#include "ruleruntime/verifiers/ustid/multi_form.h"

#include <span>
#include <string>

#include "base/text.h"
#include "ruleruntime/values/dates/date_pattern.h"
#include "ruleruntime/values/dates/german_time.h"
#include "ruleruntime/verifiers/check_digits.h"

namespace velmorrules_45_0 {
namespace {

bool liegtIn(int zahl, int von, int bis) {
  return von <= zahl && zahl <= bis;
}

int monatscode(std::string_view nummer) {
  return zuZahl(nummer.substr(2, 2));
}

// Personal numbers begin with "yyMMdd", but add to the month to tell the century or the sex.
bool beginntMitGeburtsdatum(std::string_view nummer, int monat) {
  if (!liegtIn(monat, 1, 12)) return false;
  std::string datum(nummer.substr(0, 6));
  datum[2] = static_cast<char>('0' + monat / 10);
  datum[3] = static_cast<char>('0' + monat % 10);
  return isGueltigesDatum(datum, "yyMMdd");
}

// The second weights count only where the first ones leave 10.
int zweistufigerElferrest(std::span<const int> ziffern, std::span<const int> ersteGewichte,
                          std::span<const int> zweiteGewichte) {
  const int rest = gewichteteSumme(ziffern, ersteGewichte) % 11;
  // A second remainder of 10 counts as 0, so the result is always a single digit.
  return rest != 10 ? rest : gewichteteSumme(ziffern, zweiteGewichte) % 11 % 10;
}

// Numbers 000 to 499 belong to "GD", 500 to 999 to "HA".
bool istBritischeBehoerde(std::string_view nummer) {
  if (!sindZiffern(nummer.substr(2), 3)) return false;
  return nummer.starts_with(zuZahl(nummer.substr(2)) < 500 ? "GD" : "HA");
}

bool istBritischesUnternehmen(std::string_view nummer) {
  const auto d = toZiffern(nummer);
  if (d.size() != 9 || zuZahl(nummer) == 0) return false;
  const int summe = gewichteteSumme(d, {8, 7, 6, 5, 4, 3, 2, 10, 1});
  const int stamm = zuZahl(nummer.substr(0, 7));
  // The last two digits, weighted 10 and 1, enter as one number. 100000089 gives 8 + 89 = 97 and
  // passes here; 100000132 gives 10 + 32 = 42 and passes below, as 42 + 55 = 97. No number meets
  // both conditions, so the range test can return at once.
  if (summe % 97 == 0) {
    return !liegtIn(stamm, 100'000, 999'999) && !liegtIn(stamm, 9'490'001, 9'700'000) &&
           !liegtIn(stamm, 9'990'001, 9'999'999);
  }
  return (summe + 55) % 97 == 0 && (stamm == 0 || stamm > 1'000'000);
}

// Month codes 1 to 12, 21 to 32 and 41 to 52 all lead to months 1 to 12: 43 % 20 = 3 is March.
// Requires ten digits.
bool istBulgarischePersonennummer(std::string_view nummer, std::span<const int> d) {
  return monatscode(nummer) < 60 && beginntMitGeburtsdatum(nummer, monatscode(nummer) % 20) &&
         d[9] == gewichteteSumme(d, {2, 4, 8, 5, 10, 9, 7, 3, 6}) % 11 % 10;
}

bool passtFranzoesischerBuchstabenschluessel(std::string_view schluessel, int siren) {
  constexpr std::string_view kZeichen = "0123456789ABCDEFGHJKLMNPQRSTUVWXYZ";
  if (schluessel.find_first_not_of(kZeichen) != std::string_view::npos) return false;
  const auto erstes = static_cast<int>(kZeichen.find(schluessel[0]));
  const auto zweites = static_cast<int>(kZeichen.find(schluessel[1]));
  // At least one character is a letter, as all-digit keys are handled by the caller. Keys that
  // begin with a digit fill 0 to 239 (9Z: 216 + 33 - 10), and those that begin with a letter
  // follow from 240 (A0: 340 - 100).
  const int wert =
      base::isAsciiDigit(schluessel[0]) ? 24 * erstes + zweites - 10 : 34 * erstes + zweites - 100;
  return wert % 11 == (siren + wert / 11 + 1) % 11;
}

bool passtIrischerBuchstabe(char buchstabe, std::string_view ziffern, int zuschlag) {
  constexpr std::string_view kBuchstaben = "WABCDEFGHIJKLMNOPQRSTUV";
  const auto d = toZiffern(ziffern);
  // 1234567 has the weighted sum 112, and 112 % 23 = 20 selects T. A second letter A adds 9, and
  // 121 % 23 = 6 selects F.
  return d.size() == 7 &&
         buchstabe == kBuchstaben[(gewichteteSumme(d, {8, 7, 6, 5, 4, 3, 2}) + zuschlag) % 23];
}

bool istSpanischePersonennummer(std::string_view nummer) {
  constexpr std::string_view kBuchstaben = "TRWAGMYFPDXBNJZSQVHLCKE";
  std::string ziffern(nummer.substr(0, 8));
  // The leading letter stands for a digit: X1234567 is read as 01234567, whose remainder 19
  // selects L. Any other letter stays and fails the digit test below.
  if (istEinesVon(nummer[0], "KLMX")) ziffern[0] = '0';
  if (nummer[0] == 'Y') ziffern[0] = '1';
  if (nummer[0] == 'Z') ziffern[0] = '2';
  return base::isAsciiDigit(ziffern[0]) && nummer[8] == kBuchstaben[zuZahl(ziffern) % 23];
}

int tschechischePruefziffer(std::span<const int> ziffern) {
  // Remainder 0 gives 1 and remainder 1 gives 0; the others give 11 minus the remainder.
  return (11 - gewichteteSumme(ziffern, {8, 7, 6, 5, 4, 3, 2}) % 11) % 10;
}

// Birth numbers have nine digits before this year of the twentieth century, and ten since.
constexpr int kErstesJahrMitZehnStellen = 54;

// Ten digits must also be divisible by 11; nine digits have no such check. With ten digits, a year
// below 54 is read as one of this century and may not lie ahead. Month codes 51 to 62 stand for 1
// to 12.
bool istTschechischeGeburtsnummer(std::string_view nummer) {
  const int jahr = zuZahl(nummer.substr(0, 2));
  const bool passtZurLaenge =
      nummer.size() == 9 ? jahr < kErstesJahrMitZehnStellen
                         : restModulo(nummer, 11) == 0 && (jahr >= kErstesJahrMitZehnStellen ||
                                                           jahr <= getAktuellesJahr() % 100);
  return passtZurLaenge && beginntMitGeburtsdatum(nummer, monatscode(nummer) % 50);
}

}  // namespace

bool BritannienValidator::isValid(std::string_view nummer) const {
  if (nummer.size() == 5) return istBritischeBehoerde(nummer);
  // Twelve digits are a company number and a three-digit branch other than 000. Every other length
  // goes to the company check, which accepts nine digits only.
  if (!sindZiffern(nummer, 12)) return istBritischesUnternehmen(nummer);
  const int filiale = zuZahl(nummer.substr(9));
  return filiale != 0 && istBritischesUnternehmen(nummer.substr(0, 9));
}

bool BulgarienValidator::isValid(std::string_view nummer) const {
  constexpr int kErsteGewichte[] = {1, 2, 3, 4, 5, 6, 7, 8};
  constexpr int kZweiteGewichte[] = {3, 4, 5, 6, 7, 8, 9, 10};
  const auto d = toZiffern(nummer);
  if (d.size() == 9) return d[8] == zweistufigerElferrest(d, kErsteGewichte, kZweiteGewichte);
  return d.size() == 10 &&
         (istBulgarischePersonennummer(nummer, d) ||
          d[9] == gewichteteSumme(d, {21, 19, 17, 13, 11, 9, 7, 3, 1}) % 10 ||
          d[9] == elferErgaenzung(gewichteteSumme(d, {4, 3, 2, 7, 6, 5, 4, 3, 2})));
}

bool FrankreichValidator::isValid(std::string_view nummer) const {
  if (nummer.size() != 11 || !sindZiffern(nummer.substr(2), 9)) return false;
  const std::string_view schluessel = nummer.substr(0, 2);
  const int siren = zuZahl(nummer.substr(2));
  // The remainder is taken before multiplying because 100 times a nine-digit number can overflow
  // `int`. 123456789 % 97 = 39, and 3912 % 97 = 32, so the key is "32".
  if (sindZiffern(schluessel, 2)) return zuZahl(schluessel) == (100 * (siren % 97) + 12) % 97;
  return passtFranzoesischerBuchstabenschluessel(schluessel, siren);
}

bool IrlandValidator::isValid(std::string_view nummer) const {
  if (nummer.size() == 9) {
    return istEinesVon(nummer[8], "ABCDEFGHI") &&
           passtIrischerBuchstabe(nummer[7], nummer.substr(0, 7), 9 * (nummer[8] - 'A' + 1));
  }
  if (nummer.size() != 8) return false;
  // Where the second character is a letter, it is left out and the first digit moves to the end:
  // 1A23456W is checked as 0234561, whose sum 92 leaves 0 and selects W.
  const std::string ziffern = istGrossbuchstabe(nummer[1])
                                  ? '0' + std::string(nummer.substr(2, 5)) + nummer[0]
                                  : std::string(nummer.substr(0, 7));
  return passtIrischerBuchstabe(nummer[7], ziffern, 0);
}

bool LettlandValidator::isValid(std::string_view nummer) const {
  const auto d = toZiffern(nummer);
  if (d.size() != 11) return false;
  // A number that fails the weighted sum still passes if it begins with a valid date.
  return gewichteteSumme(d, {9, 1, 4, 8, 3, 10, 2, 5, 7, 6, 1}) % 11 == 3 ||
         isGueltigesDatum(nummer.substr(0, 6), "ddMMyy");
}

bool LitauenValidator::isValid(std::string_view nummer) const {
  constexpr int kGewichte[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 2, 3, 4};
  const auto d = toZiffern(nummer);
  if (d.size() != 9 && d.size() != 12) return false;
  const std::size_t stellen = d.size() - 1;
  const std::span<const int> gewichte = kGewichte;
  // One table serves both lengths and both stages: the second weights start two entries later, at
  // 3. With eleven weights they end exactly at the table's last entry.
  return d[stellen - 1] == 1 && d.back() == zweistufigerElferrest(d, gewichte.first(stellen),
                                                                  gewichte.subspan(2, stellen));
}

bool NiederlandeValidator::isValid(std::string_view nummer) const {
  if (nummer.size() != 12 || !sindZiffern(nummer.substr(10), 2)) return false;
  const int endung = zuZahl(nummer.substr(10));
  const auto d = toZiffern(nummer.substr(0, 9));
  // The first form has its own check digit, and a remainder of 10 matches none. A number that
  // fails it may still pass the modulo 97 test, which covers the country code too.
  if (endung != 0 && !d.empty() && nummer[9] == 'B' &&
      d[8] == gewichteteSumme(d, {9, 8, 7, 6, 5, 4, 3, 2}) % 11) {
    return true;
  }
  return liegtIn(endung, 2, 98) && restModulo("NL" + std::string(nummer), 97) == 1;
}

bool SpanienValidator::isValid(std::string_view nummer) const {
  if (nummer.size() != 9 || !sindZiffern(nummer.substr(1, 7), 7)) return false;
  // One check value serves both spellings, as a digit or as a letter counted from J for 0: 5 may
  // appear as "5" or "E", depending on the first letter.
  const int pruefziffer = zehnerErgaenzung(luhnSumme(toZiffern(nummer.substr(1, 7))));
  if (base::isAsciiDigit(nummer[8])) {
    return istEinesVon(nummer[0], "ABCDEFGHJUV") && Ziffernwert(nummer[8]) == pruefziffer;
  }
  if (istEinesVon(nummer[0], "ABCDEFGHNPQRSW")) return nummer[8] == "JABCDEFGHI"[pruefziffer];
  return istSpanischePersonennummer(nummer);
}

bool TschechienValidator::isValid(std::string_view nummer) const {
  const auto d = toZiffern(nummer);
  switch (d.size()) {
    case 8:
      return d[0] != 9 && d[7] == tschechischePruefziffer(d);
    case 9:
      // 612345670 passes the second test: 1234567 gives 9 under the eight-digit rule, and 9 - 9 =
      // 0.
      return istTschechischeGeburtsnummer(nummer) ||
             (d[0] == 6 && d[8] == 9 - tschechischePruefziffer(std::span(d).subspan(1)));
    case 10:
      return istTschechischeGeburtsnummer(nummer);
    // Also reached by numbers with other characters, for which `toZiffern` returns no digits.
    default:
      return false;
  }
}

}  // namespace velmorrules_45_0
