/*
 * Adapts a predefined field type to the interface that format definitions share. Checking asks the
 * type first, turns an error id from it into a message key and text, and reports that through
 * `reportFehler`; only a value that passed can reach the length check. Conversion and the check of
 * stored values go straight to the type as well.
 */
#include "ruleruntime/verifiers/format_vordefiniert.h"

#include "ruleruntime/values/formal_messages.h"

namespace velmorrules_45_0 {

FormatDefinitionVordefiniert::FormatDefinitionVordefiniert(int minLaenge, int maxLaenge,
                                                           std::string_view typName)
    : FormatDefinitionBase(FormatTyp::kVordefiniert, typName),
      minLaenge_(minLaenge),
      maxLaenge_(maxLaenge),
      feldtyp_(std::string(typName)) {
  // Set for every type, although `validiere` compares lengths for one type alone.
  setLaengenAttribute(minLaenge, maxLaenge);
}

PruefErgebnis FormatDefinitionVordefiniert::validiere(const FormatPruefKontext& kontext,
                                                      const IMetaDataValidierung& /*meta*/) const {
  const FeldtypPruefung pruefung = feldtyp_.validiere(kontext);
  // The type has already settled the outcome here, so there is no error id to interpret.
  if (!pruefung.geprueft) return pruefung.ergebnis;
  if (pruefung.fehlerId != VerifierId::kGueltig) {
    const std::string_view key = feldtyp_.getFehlerSchluessel(pruefung.fehlerId);
    return reportFehler(
        key, getVordefiniertenFehlertext(key, pruefung.fehlerId, kontext.isQuonTexte()), kontext);
  }
  return feldtyp_.getTypName() == "EMail" ? pruefeLaenge(kontext, minLaenge_, maxLaenge_)
                                          : PruefErgebnis::kGueltig;
}

std::string FormatDefinitionVordefiniert::konvertiere(std::string_view wert,
                                                      const DarstellungsKonfiguration& darstellung,
                                                      bool zurDarstellung,
                                                      const IDefdatenSteuernummer* defdaten) const {
  // Only the value is kept; an error text in the conversion result is dropped.
  return feldtyp_.konvertiere(wert, darstellung, zurDarstellung, defdaten).wert;
}

int FormatDefinitionVordefiniert::vergleiche(std::string_view a, std::string_view b) const {
  return compareIgnoringCase(a, b);
}

PruefErgebnis FormatDefinitionVordefiniert::checkWert(std::string_view wert,
                                                      const IDefdatenSteuernummer* defdaten) const {
  // Every id other than `kGueltig` becomes `kFehler`, so the caller does not learn which rule
  // failed.
  return feldtyp_.verify(wert, defdaten).fehlerId == VerifierId::kGueltig ? PruefErgebnis::kGueltig
                                                                          : PruefErgebnis::kFehler;
}

}  // namespace velmorrules_45_0
