/*
 * Produces instances in three nested steps: groups of the outer template, inner templates within a
 * group, instances within a template. Each new group first fixes the shared leading levels of the
 * inner iterators, then a cursor walks them one after another. Narrowing the bounds restarts this
 * walk.
 */
#include "ruleruntime/engine/iteration/nested_template_iterator.h"

#include <algorithm>

#include "ruleruntime/engine/store/validation_context.h"

namespace velmorrules_45_0 {

NestedTemplateIterator::NestedTemplateIterator(const IdentifierTemplate& aussen, Templates innere,
                                               const IterationState& state)
    : raum_(raumAusTemplate(aussen, state)), aussen_(raum_) {
  innere_.reserve(innere.size());
  for (const IdentifierTemplate& vorlage : innere) innere_.emplace_back(vorlage, state);
  richteInnereAus(aussen_.next());
}

// Level by level, the group's values become both bounds of every inner iterator. The cursor goes
// first, because it must not outlive a change to the iterator it walks.
void NestedTemplateIterator::richteInnereAus(const IterationState& gruppe) {
  cursor_.reset();
  naechsteInnere_ = 0;
  for (TemplateInstanceIterator& instanzen : innere_) {
    for (std::size_t ebene = 0; ebene < gruppe.getIndizes().size(); ++ebene) {
      instanzen.fixiereEbene(ebene, gruppe.get(ebene));
    }
  }
}

bool NestedTemplateIterator::naechsteGruppe() {
  if (!aussen_.hasNext()) {
    hatMehr_ = false;
    return false;
  }
  richteInnereAus(aussen_.next());
  return true;
}

RtInternalIdentifier NestedTemplateIterator::next() {
  while (hatMehr_) {
    if (cursor_ && cursor_->hasNext()) return cursor_->next();
    // An inner template without instances is passed over: its cursor has no next element, so the
    // loop opens the following one or moves to the next group.
    if (naechsteInnere_ < innere_.size()) {
      cursor_.emplace(innere_[naechsteInnere_++]);
    } else {
      naechsteGruppe();
    }
  }
  return {};
}

bool NestedTemplateIterator::istUnvollstaendig(const ValidationContext& kontext,
                                               bool streng) const {
  return std::ranges::any_of(innere_, [&](const TemplateInstanceIterator& instanzen) {
    return instanzen.istUnvollstaendig(kontext, streng);
  });
}

void NestedTemplateIterator::begrenzeIterierteEbenen(ValidationContext& kontext,
                                                     const EbenenBitVektor& bits) {
  raum_.kappeAufDaten(kontext, bits, 0, raum_.anzahlEbenen());
  raum_.registerFallsGross(kontext.getInstanzRegister());
  for (TemplateInstanceIterator& instanzen : innere_) {
    // Starts behind the outer levels, which the group fixes anyway. With two outer levels, capping
    // begins at level 2.
    instanzen.begrenzeIterierteEbenen(kontext, bits, raum_.anzahlEbenen());
    instanzen.pruefeGroesse(kontext);
  }
  // A walk that is over stays over.
  aussen_ = raum_.begin();
  // The new outer walk needs the inner iterators aligned again, as they still hold the values of
  // the old group.
  richteInnereAus(aussen_.next());
}

}  // namespace velmorrules_45_0
