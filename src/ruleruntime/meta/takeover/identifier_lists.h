#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "ruleruntime/engine/addresses/identifiers.h"

// The identifiers with which a source data type describes its assignments.

namespace velmorrules_45_0 {

using IdentifierListe = std::vector<RtExternalIdentifier>;

/// The same name, indices and USB.
inline RtInternalIdentifier alsIntern(const IIdentifier& identifier) {
  return {identifier.getName(), identifier.getIndizes(), identifier.getUsb()};
}

/// Reads "name[1,-1]", which has no USB. Throws `std::out_of_range` when the bracket is missing and
/// `boost::bad_lexical_cast` when an index is no number.
RtExternalIdentifier parseIdentifier(std::string_view text);

/// Reads identifiers separated by ";"; none from the empty text.
IdentifierListe parseIdentifierListe(std::string_view text);
std::vector<RtInternalIdentifier> parseInterneIdentifierListe(std::string_view text);

/// Per repetition, all patterns with that number at `position`. Throws `std::out_of_range` for a
/// pattern that has no such position.
IdentifierListe instanziiereIdentifier(const IdentifierListe& muster,
                                       std::span<const int> wiederholungen, std::size_t position);

/// The largest of an identifier's indices, but at least 1.
int groessterIndex(std::span<const int> indizes);

}  // namespace velmorrules_45_0
