/*
 * Keeps each group of equal repetitions once and lists group positions per member, so pairs are
 * first expanded on lookup.
 */
#include "ruleruntime/engine/ruleapi/repetition_cache.h"

#include <utility>

namespace velmorrules_45_0 {

void RepetitionNotUniqueErrorCache::addGruppe(std::vector<IndexVector> gruppe, bool sicher) {
  (sicher ? sicher_ : unsicher_).link(std::move(gruppe));
}

void RepetitionNotUniqueErrorCache::Links::link(std::vector<IndexVector> gruppe) {
  gruppen_.push_back(std::move(gruppe));
  for (const IndexVector& indizes : gruppen_.back()) {
    gruppenVon_[indizes].push_back(gruppen_.size() - 1);
  }
}

RepetitionNotUniqueErrorCache::Repetitions RepetitionNotUniqueErrorCache::Links::linkedWith(
    const IndexVector& indizes) const {
  Repetitions partner;
  if (const auto found = gruppenVon_.find(indizes); found != gruppenVon_.end()) {
    // Direct groups are united, not followed further: after {A, B} and {A, C}, A yields all three
    // but B yields A and B.
    for (const std::size_t gruppe : found->second) {
      partner.insert(gruppen_[gruppe].begin(), gruppen_[gruppe].end());
    }
  }
  return partner;
}

}  // namespace velmorrules_45_0
