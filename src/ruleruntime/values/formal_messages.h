#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "ruleruntime/values/ergebnis.h"
#include "ruleruntime/values/formal_errors.h"
#include "ruleruntime/values/formats/check_context.h"
#include "ruleruntime/values/text.h"

// From a message template to a formal finding.

namespace velmorrules_45_0 {

/// Stands for the text of the field's identifier. The dollar signs around it stay in the message.
inline constexpr std::string_view kFieldNamePlatzhalter = "<fieldName>";

/// A placeholder, such as "<maxLength>", and what takes its place.
/// A plain value.
struct Ersetzung {
  Ersetzung(std::string_view name, std::string_view wert) : platzhalter(name), text(wert) {}
  Ersetzung(std::string_view name, int wert) : platzhalter(name), text(intToText(wert)) {}

  std::string_view platzhalter;
  std::string text;
};

/// The static template of a `FehlerId`; `quonTexte` chooses the wording of `QuonFehlerLookup`.
/// Throws `std::runtime_error` for an unknown id.
std::string_view getFormalenFehlertext(int fehlerId, bool quonTexte);

/// The same for the error id of a predefined field type.
std::string_view getVordefiniertenFehlertext(std::string_view errorKey, int fehlerId,
                                             bool quonTexte);

/// Makes the replacements one after the other, each for every occurrence.
std::string ersetzePlatzhalter(std::string_view text, std::initializer_list<Ersetzung> ersetzungen);

/// The text by which the data names the field under check.
std::string getFeldnameText(const FormatPruefKontext& kontext);

/// Fills in "<fieldName>".
std::string ersetzeFeldname(std::string_view text, const FormatPruefKontext& kontext);

/// Fills in the placeholders of a field's own error text: "$Feld.Wert$", then "$Feld$".
std::string ersetzeFeldWert(std::string_view text, const FormatPruefKontext& kontext);

/// Files a finished message as a formal error, unless `nurPruefen`. The answer goes by the key.
PruefErgebnis reportFormalenFehler(IErgebnis& ergebnis, std::string_view errorKey,
                                   const IIdentifier& feld, std::string_view meldung,
                                   bool nurPruefen);

/// Files a message for the value under check, with "<fieldName>" filled in.
PruefErgebnis reportFehler(std::string_view errorKey, std::string_view meldung,
                           const FormatPruefKontext& kontext);

/// Files the template of a `FehlerId`, in the context's wording and with its placeholders filled.
PruefErgebnis reportFehler(std::string_view errorKey, int fehlerId,
                           const FormatPruefKontext& kontext,
                           std::initializer_list<Ersetzung> ersetzungen = {});

/// Files "stringZuKurz" or "stringZuLang" when the value has too few or too many characters. A
/// limit of 0 or less is none.
PruefErgebnis pruefeLaenge(const FormatPruefKontext& kontext, int minLaenge, int maxLaenge);

}  // namespace velmorrules_45_0
