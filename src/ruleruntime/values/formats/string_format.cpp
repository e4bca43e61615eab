/*
 * Checks, converts and orders text values, which may be free, come with mere suggestions or be
 * confined to a closed list. Each public constructor first runs the private one, which stores
 * limits, pattern and list, and then publishes the attributes of its kind. Afterwards the
 * enumeration member steers the behaviour: while it is empty, validiere accepts unlisted values
 * and vergleiche compares the texts themselves. After construction just the cached pattern address
 * changes, set by the first check that needs it.
 */
#include "ruleruntime/values/formats/string_format.h"

#include <algorithm>
#include <utility>

#include "ruleruntime/values/dates/display_settings.h"
#include "ruleruntime/values/formal_messages.h"
#include "ruleruntime/values/regex.h"
#include "ruleruntime/values/text.h"

namespace velmorrules_45_0 {
namespace {

bool isLineBreak(char c) {
  return c == '\n' || c == '\r';
}

// Pattern and list check both report through here, so their errors share one key and just the text
// can tell them apart.
PruefErgebnis reportMismatch(std::string_view fehlertext, const FormatPruefKontext& kontext) {
  return reportFehler(fehler_key::kStringFalschesMuster, ersetzeFeldWert(fehlertext, kontext),
                      kontext);
}

}  // namespace

FormatDefinitionString::FormatDefinitionString(std::string_view feldtypName,
                                               const StringParameter& parameter,
                                               Enumeration enumeration)
    : FormatDefinitionBase(FormatTyp::kString, feldtypName),
      minLaenge_(parameter.minLaenge),
      maxLaenge_(parameter.maxLaenge),
      minLaengeMeta_(parameter.minLaengeMeta),
      maxLaengeMeta_(parameter.maxLaengeMeta),
      muster_(parameter.muster),
      fehlertext_(parameter.fehlertext),
      zeilenumbruch_(parameter.zeilenumbruch),
      noValueValidation_(parameter.noValueValidation),
      enumeration_(std::move(enumeration)) {
  setAttribut(attribut::kMaxLaenge, maxLaenge_);
  setAttribut(attribut::kNoValueValidation, noValueValidation_);
}

FormatDefinitionString::FormatDefinitionString(const StringParameter& parameter)
    : FormatDefinitionString(feldtyp::kString, parameter, {}) {
  // Each branch is wrapped in std::any on its own, because a plain conditional would turn both
  // numbers into long. A minimum of 3 thus stays an int, while a missing one is published as 1L
  // and minLaenge_ keeps kNoLimit for the check.
  setAttribut(attribut::kMinLaenge, minLaenge_ == kNoLimit ? std::any(1L) : std::any(minLaenge_));
  setAttribut(attribut::kZeilenumbruch, zeilenumbruch_);
  if (!muster_.empty()) setTextAttribut(attribut::kMuster, muster_);
  if (!fehlertext_.empty()) setTextAttribut(attribut::kFehlertext, fehlertext_);
}

FormatDefinitionString::FormatDefinitionString(
    const NichtAbgeschlosseneEnumerationParameter& parameter)
    : FormatDefinitionString(
          feldtyp::kNichtAbgeschlosseneEnumeration,
          {.maxLaenge = parameter.maxLaenge, .maxLaengeMeta = parameter.maxLaenge}, {}) {
  // The suggestions become an attribute only; enumeration_ stays empty, so validiere does not
  // reject a value for being absent from them.
  const TextListe suggestions = parameter.enumerationWerte;
  setAttribut(attribut::kMinLaenge, 1);
  setAttribut(attribut::kEnumerationWerte,
              std::vector<std::string>(suggestions.begin(), suggestions.end()));
}

FormatDefinitionString::FormatDefinitionString(const EnumerationParameter& parameter)
    : FormatDefinitionString(feldtyp::kEnumeration, {.fehlertext = parameter.fehlertext},
                             Enumeration(parameter)) {
  setClosedListAttributes();
  setAttribut(attribut::kEnumerationOberflaechenwerte, enumeration_.anzeigen());
  setAttribut(attribut::kEnumerationCategoryValues, enumeration_.kategorien());
  if (!parameter.sValue.empty()) setTextAttribut(attribut::kSValue, parameter.sValue);
}

FormatDefinitionString::FormatDefinitionString(const TabellenEnumerationParameter& parameter,
                                               const ITableCache& tabellen)
    : FormatDefinitionString(feldtyp::kEnumeration,
                             {.minLaenge = 1, .fehlertext = parameter.fehlertext},
                             Enumeration(parameter, tabellen.getTabelle(parameter.tabelle))) {
  setClosedListAttributes();
  setTextAttribut(attribut::kMuster, "");
  setAttribut(attribut::kZeilenumbruch, false);
  if (!enumeration_.anzeigen().empty()) {
    setAttribut(attribut::kEnumerationOberflaechenwerte, enumeration_.anzeigen());
  }
}

// Reads enumeration_ and fehlertext_, so it must run after the delegated constructor has filled
// them. The published minimum is 1 whatever minLaenge_ holds.
void FormatDefinitionString::setClosedListAttributes() {
  setAttribut(attribut::kMinLaenge, 1);
  setTextAttribut(attribut::kFehlertext, fehlertext_);
  setAttribut(attribut::kEnumerationWerte, enumeration_.werte());
}

PruefErgebnis FormatDefinitionString::validiere(const FormatPruefKontext& kontext,
                                                const IMetaDataValidierung& /*meta*/) const {
  const std::string_view wert = kontext.getWert();
  // The first failed check ends the method, so the order pattern, list, line break, length decides
  // which error is reported for a value with several.
  if (!muster_.empty() && !pattern().matchesAll(wert)) return reportMismatch(fehlertext_, kontext);

  const bool alsAnzeige = kontext.getDarstellungsKonfiguration().isKonvertiereEnumerationen();
  if (!enumeration_.werte().empty() && !enumeration_.contains(wert, alsAnzeige)) {
    return reportMismatch(getFehlertext(kontext.isQuonTexte()), kontext);
  }
  if (!zeilenumbruch_ && std::ranges::any_of(wert, isLineBreak)) {
    return reportFehler(fehler_key::kStringMitNewline, FehlerId::kStringMitNewline, kontext);
  }
  return pruefeLaenge(kontext, minLaenge_, maxLaenge_);
}

const RegexPattern& FormatDefinitionString::pattern() const {
  // The acquire pairs with the release below, so a thread that sees the address also sees the
  // finished pattern. If getPattern throws, nothing is stored and the next check tries again. The
  // cache must keep the pattern alive while this format is in use.
  const RegexPattern* pattern = pattern_.load(std::memory_order_acquire);
  if (pattern == nullptr) {
    // Threads that meet here all get the same address from the cache.
    pattern = &RegexCache::getPattern(muster_);
    pattern_.store(pattern, std::memory_order_release);
  }
  return *pattern;
}

std::string FormatDefinitionString::konvertiere(std::string_view wert,
                                                const DarstellungsKonfiguration& darstellung,
                                                bool zurDarstellung,
                                                const IDefdatenSteuernummer* /*defdaten*/) const {
  return std::string(
      darstellung.isKonvertiereEnumerationen() ? enumeration_.convert(wert, zurDarstellung) : wert);
}

int FormatDefinitionString::vergleiche(std::string_view a, std::string_view b) const {
  if (enumeration_.werte().empty()) return compareIgnoringCase(a, b);
  // Positions replace the texts: with the list "B", "A", the value "B" comes before "A".
  return order(enumeration_.position(a), enumeration_.position(b));
}

// The field's own text is returned as a view into fehlertext_, valid just as long as this format
// lives.
std::string_view FormatDefinitionString::getFehlertext(bool quonTexte) const {
  if (fehlertext_.empty()) return getFormalenFehlertext(FehlerId::kUngueltigerWert, quonTexte);
  return fehlertext_;
}

}  // namespace velmorrules_45_0
