/*
 * Checks and converts check box values between their stored texts and the texts that the display
 * settings may put in their place. Both formats keep the stored texts from construction and read
 * the display texts from the settings passed with each call, so one format can serve differing
 * settings. Validation and conversion share the same test for whether a display text is set.
 */
#include "ruleruntime/values/formats/yes_no_formats.h"

#include <algorithm>

#include "base/text.h"
#include "ruleruntime/values/dates/display_settings.h"
#include "ruleruntime/values/formal_messages.h"
#include "ruleruntime/values/text.h"

namespace velmorrules_45_0 {
namespace {

bool isSet(std::string_view displayText) {
  return displayText != kNullText;
}

// The result is a view into the chosen argument, so the owner of that text must outlive it.
std::string_view shown(std::string_view displayText, std::string_view stored) {
  return isSet(displayText) ? displayText : stored;
}

}  // namespace

FormatDefinitionJa::FormatDefinitionJa(const JaParameter& parameter)
    : FormatDefinitionBase(FormatTyp::kJa, feldtyp::kJa), wertWahr_(parameter.wertWahr) {
  const auto laenge = static_cast<int>(wertWahr_.size());
  setLaengenAttribute(laenge, laenge);
  setTextAttribut(attribut::kWertWahr, wertWahr_);
}

PruefErgebnis FormatDefinitionJa::validiere(const FormatPruefKontext& kontext,
                                            const IMetaDataValidierung& /*meta*/) const {
  const std::string_view ja =
      shown(kontext.getDarstellungsKonfiguration().getWertWahr(), wertWahr_);
  if (kontext.getWert() == ja) return PruefErgebnis::kGueltig;
  return reportFehler(fehler_key::kFeldJaFalsch, FehlerId::kFeldJaFalsch, kontext,
                      {{"<trueValue>", ja}});
}

std::string FormatDefinitionJa::konvertiere(std::string_view wert,
                                            const DarstellungsKonfiguration& darstellung,
                                            bool zurDarstellung,
                                            const IDefdatenSteuernummer* /*defdaten*/) const {
  // An empty value stays empty in both directions; otherwise an unmarked box would turn into a yes
  // below.
  if (wert.empty() || !isSet(darstellung.getWertWahr())) return std::string(wert);
  return zurDarstellung ? darstellung.getWertWahr() : wertWahr_;
}

FormatDefinitionJaNein::FormatDefinitionJaNein(const JaNeinParameter& parameter)
    : FormatDefinitionBase(FormatTyp::kJaNein, feldtyp::kJaNein),
      wertWahr_(parameter.wertWahr),
      wertFalsch_(parameter.wertFalsch) {
  // The braces select the overload of std::minmax that returns values; the one for two references
  // would leave them dangling, as size() yields temporaries. "Ja" and "Nein" give 2 and 4.
  const auto [shorter, longer] = std::minmax({wertWahr_.size(), wertFalsch_.size()});
  setLaengenAttribute(static_cast<int>(shorter), static_cast<int>(longer));
  setTextAttribut(attribut::kWertWahr, wertWahr_);
  setTextAttribut(attribut::kWertFalsch, wertFalsch_);
}

PruefErgebnis FormatDefinitionJaNein::validiere(const FormatPruefKontext& kontext,
                                                const IMetaDataValidierung& /*meta*/) const {
  const DarstellungsKonfiguration& darstellung = kontext.getDarstellungsKonfiguration();
  const std::string_view ja = shown(darstellung.getWertWahr(), wertWahr_);
  const std::string_view nein = shown(darstellung.getWertFalsch(), wertFalsch_);
  if (kontext.getWert() == ja || kontext.getWert() == nein) return PruefErgebnis::kGueltig;
  return reportFehler(fehler_key::kFeldJaNeinFalsch, FehlerId::kFeldJaNeinFalsch, kontext,
                      {{"<trueValue>", ja}, {"<falseValue>", nein}});
}

std::string FormatDefinitionJaNein::konvertiere(std::string_view wert,
                                                const DarstellungsKonfiguration& darstellung,
                                                bool zurDarstellung,
                                                const IDefdatenSteuernummer* /*defdaten*/) const {
  if (wert.empty()) return {};
  const std::string& ja = darstellung.getWertWahr();
  const std::string& nein = darstellung.getWertFalsch();
  if (zurDarstellung) {
    // Yes and no are replaced independently, so a setting may name just one display text. A value
    // that matches neither stored text passes unchanged.
    if (isSet(nein) && wert == wertFalsch_) return nein;
    return std::string(wert == wertWahr_ ? shown(ja, wert) : wert);
  }
  const std::string_view stored = isSet(ja) && wert == ja ? wertWahr_ : wert;
  // With differing display texts, stored still equals wert here, so the replacement covers the
  // whole value: for stored "1" and "2" shown as "Ja" and "Nein", "Nein" becomes "2". The early
  // return for empty values also keeps the search text from being empty.
  return isSet(nein) && wert == nein ? base::replaceAll(stored, nein, wertFalsch_)
                                     : std::string(stored);
}

int FormatDefinitionJaNein::vergleiche(std::string_view a, std::string_view b) const {
  // A yes yields false, which ranks below true. Two values that are both not yes tie, even if
  // their texts differ. The comparison uses the stored text, not the display text.
  return order(a != wertWahr_, b != wertWahr_);
}

}  // namespace velmorrules_45_0
