#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "ruleruntime/engine/iteration/template_iterator.h"

namespace velmorrules_45_0 {

/// Walks the instances of several inner templates group by group of an outer one, and within a
/// group template by template. It borrows the state, and points into itself, so it stays in place.
/// Belongs to one evaluation of a rule; not thread-safe.
class NestedTemplateIterator {
 public:
  /// Throws `std::runtime_error` "NoSuchElement" when there is no group.
  NestedTemplateIterator(const IdentifierTemplate& aussen, Templates innere,
                         const IterationState& state);
  NestedTemplateIterator(const IdentifierTemplate&, Templates, IterationState&&) = delete;
  NestedTemplateIterator(const NestedTemplateIterator&) = delete;
  NestedTemplateIterator& operator=(const NestedTemplateIterator&) = delete;

  /// The next instance; one with an empty name once all groups are done.
  RtInternalIdentifier next();

  /// Skips the rest of the group. False when it was the last; from then on `next` finds nothing.
  bool naechsteGruppe();

  /// The number of groups that the bounds span now.
  std::int64_t anzahlInstanzen() const { return raum_.anzahlZustaende(); }

  bool istUnvollstaendig(const ValidationContext& kontext, bool streng) const;

  /// Narrows the iterated levels to the data, lets large walks skip what holds no value, and starts
  /// again at the first group, unless all groups are done.
  void begrenzeIterierteEbenen(ValidationContext& kontext, const EbenenBitVektor& bits);

 private:
  void richteInnereAus(const IterationState& gruppe);

  IterationSpace raum_;
  IterationSpaceIterator aussen_;
  std::vector<TemplateInstanceIterator> innere_;
  std::size_t naechsteInnere_ = 0;
  std::optional<TemplateInstanceCursor> cursor_;
  bool hatMehr_ = true;
};

}  // namespace velmorrules_45_0
