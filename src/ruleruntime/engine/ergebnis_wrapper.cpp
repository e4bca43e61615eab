/*
 * Records each finding with the kind under which it came in and then passes it on, unchanged,
 * through the inner sink's method of the same kind. Counts are the inner sink's own, so they can
 * differ from the size of the record.
 */
#include "ruleruntime/engine/ergebnis_wrapper.h"

namespace velmorrules_45_0 {

void ErgebnisWrapper::addInfo(const Befund& befund) {
  // Recording comes first, so the copy exists even if the inner sink throws.
  record(Meldungsart::kInfo, befund);
  inner_.addInfo(befund);
}

void ErgebnisWrapper::addHinweis(const Befund& befund) {
  record(Meldungsart::kHinweis, befund);
  inner_.addHinweis(befund);
}

void ErgebnisWrapper::addFehler(const Befund& befund) {
  record(Meldungsart::kFehler, befund);
  inner_.addFehler(befund);
}

void ErgebnisWrapper::record(Meldungsart meldungsart, const Befund& befund) {
  aufzeichnung_.push_back({.regelName = std::string(befund.regelName),
                           .regelId = std::string(befund.regelId),
                           .feld = RtExternalIdentifier(befund.feld),
                           .meldung = std::string(befund.meldung),
                           .fehlerkategorie = befund.fehlerkategorie,
                           .meldungsart = meldungsart});
}

}  // namespace velmorrules_45_0
