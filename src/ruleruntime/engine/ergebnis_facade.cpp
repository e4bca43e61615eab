/*
 * Turns each reported finding into an entry, appends it to one list and answers counts by scanning
 * that whole list anew.
 */
#include "ruleruntime/engine/ergebnis_facade.h"

#include <algorithm>

namespace velmorrules_45_0 {

int ErgebnisFacade::getAnzahlFuer(std::string_view /*name*/,
                                  Fehlerkategorie fehlerkategorie) const {
  return static_cast<int>(
      std::ranges::count(eintraege_, fehlerkategorie, &ErgebnisEintrag::fehlerkategorie));
}

void ErgebnisFacade::add(Meldungsart meldungsart, const Befund& befund) {
  const IIdentifier& feld = befund.feld;
  // The texts become strings of the entry's own, so they stay readable when the finding is gone
  // after the call.
  eintraege_.push_back({.regelId = std::string(befund.regelId),
                        .meldungsart = meldungsart,
                        .regelName = std::string(befund.regelName),
                        .meldung = std::string(befund.meldung),
                        .feldIdentifier = {feld.getName(), feld.getIndizes(), feld.getUsb()},
                        .fehlerkategorie = befund.fehlerkategorie});
}

}  // namespace velmorrules_45_0
