/*
 * Turns a message template into a finding in fixed stages: choose the wording, fill in the
 * template's own placeholders, fill in the field name, then file the result. The `reportFehler`
 * overloads pass through these stages and end in `reportFormalenFehler`, the one place that writes
 * to the result and chooses the outcome. Templates are static views, while each filled text is a
 * new string.
 */
#include "ruleruntime/values/formal_messages.h"

#include <array>

#include "base/text.h"
#include "base/utf8.h"
#include "ruleruntime/values/daten.h"
#include "ruleruntime/values/fehler_lookup.h"

namespace velmorrules_45_0 {
namespace {

// Both tables are built once, on first use, which the language makes thread-safe. Returning the
// base type lets the virtual call pick the wording.
const DefaultFehlerLookup& lookup(bool quonTexte) {
  static const DefaultFehlerLookup standard;
  static const QuonFehlerLookup quon;
  return quonTexte ? quon : standard;
}

}  // namespace

std::string_view getFormalenFehlertext(int fehlerId, bool quonTexte) {
  return lookup(quonTexte).getFormalenFehlertext(fehlerId);
}

std::string_view getVordefiniertenFehlertext(std::string_view errorKey, int fehlerId,
                                             bool quonTexte) {
  return lookup(quonTexte).getFehlertext(errorKey, fehlerId);
}

// Later replacements also see text put in by earlier ones, so the order of the list matters: with
// a to b and then b to c, "ab" becomes "bb" and then "cc".
std::string ersetzePlatzhalter(std::string_view text,
                               std::initializer_list<Ersetzung> ersetzungen) {
  std::string result(text);
  for (const Ersetzung& ersetzung : ersetzungen) {
    result = base::replaceAll(result, ersetzung.platzhalter, ersetzung.text);
  }
  return result;
}

std::string getFeldnameText(const FormatPruefKontext& kontext) {
  return kontext.getDaten().getIdentifierText(&kontext.getIdentifier());
}

std::string ersetzeFeldname(std::string_view text, const FormatPruefKontext& kontext) {
  return base::replaceAll(text, kFieldNamePlatzhalter, getFeldnameText(kontext));
}

// The field placeholder includes its dollar signs, so they are added back: a field text X turns
// "$Feld$" into "$X$".
std::string ersetzeFeldWert(std::string_view text, const FormatPruefKontext& kontext) {
  return ersetzePlatzhalter(
      text, {{"$Feld.Wert$", kontext.getWert()}, {"$Feld$", "$" + getFeldnameText(kontext) + "$"}});
}

PruefErgebnis reportFormalenFehler(IErgebnis& ergebnis, std::string_view errorKey,
                                   const IIdentifier& feld, std::string_view meldung,
                                   bool nurPruefen) {
  if (!nurPruefen) {
    // This array ends with the block, so a receiver that keeps the list longer needs its own copy.
    const std::array bezug{&feld};
    ergebnis.addFehler({.regelName = kFormalePruefung,
                        .regelId = errorKey,
                        .feld = feld,
                        .meldung = meldung,
                        .bezug = bezug});
  }
  // Does not depend on `nurPruefen`, so a dry run answers the same as a real one.
  return errorKey == fehler_key::kTestIDNummer ? PruefErgebnis::kTestIdNummer
                                               : PruefErgebnis::kFehler;
}

PruefErgebnis reportFehler(std::string_view errorKey, std::string_view meldung,
                           const FormatPruefKontext& kontext) {
  return reportFormalenFehler(kontext.getErgebnis(), errorKey, kontext.getIdentifier(),
                              ersetzeFeldname(meldung, kontext), kontext.isNurPruefen());
}

// The field name goes in last, so placeholders of the template are not looked for inside it.
PruefErgebnis reportFehler(std::string_view errorKey, int fehlerId,
                           const FormatPruefKontext& kontext,
                           std::initializer_list<Ersetzung> ersetzungen) {
  const std::string_view vorlage = getFormalenFehlertext(fehlerId, kontext.isQuonTexte());
  return reportFehler(errorKey, ersetzePlatzhalter(vorlage, ersetzungen), kontext);
}

// Both limits are inclusive: with 3 and 5, a length of 2 is too short, 3 to 5 pass and 6 is too
// long.
PruefErgebnis pruefeLaenge(const FormatPruefKontext& kontext, int minLaenge, int maxLaenge) {
  const int laenge = static_cast<int>(base::utf8Length(kontext.getWert()));
  if (laenge < minLaenge) {
    return reportFehler(fehler_key::kStringZuKurz, FehlerId::kStringZuKurz, kontext,
                        {{"<minLength>", minLaenge}});
  }
  if (maxLaenge > 0 && laenge > maxLaenge) {
    return reportFehler(fehler_key::kStringZuLang, FehlerId::kStringZuLang, kontext,
                        {{"<maxLength>", maxLaenge}});
  }
  return PruefErgebnis::kGueltig;
}

}  // namespace velmorrules_45_0
