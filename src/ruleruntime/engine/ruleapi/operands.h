#pragma once

#include <stdexcept>
#include <string_view>
#include <variant>

#include "ruleruntime/engine/iteration/template_iterator.h"
#include "ruleruntime/values/rational_number.h"

// What the operations of the `RuntimeController` share about their operands.

namespace velmorrules_45_0 {

/// Throws `std::out_of_range` when there is none.
inline const IdentifierTemplate& firstOf(Templates templates) {
  if (templates.empty()) throw std::out_of_range("invalid vector<T> subscript");
  return templates.front();
}

/// Throws `std::runtime_error` when the template's ranges hold none.
inline RtInternalIdentifier firstInstance(const IterationState& state,
                                          const IdentifierTemplate& vorlage) {
  return vorlage.isWiederholbar() ? TemplateInstanceIterator(vorlage, state).erstesElement()
                                  : vorlage.resolve(state);
}

/// Whether a filter has a say in the instances; that of a single instance is never consulted.
inline bool isFiltered(const IdentifierTemplate& vorlage) {
  return vorlage.isWiederholbar() && vorlage.getZusatzFlag();
}

/// What tells two stored values apart: their bytes, or the numbers they spell.
using ValueKey = std::variant<std::string_view, RationalNumber>;

/// It borrows `text`. A number of too many digits, which would equal no other, stays a text.
inline ValueKey toValueKey(std::string_view text, bool alsZahl) {
  if (!alsZahl) return text;
  const RationalNumber zahl = RationalNumber::parse(text);
  return zahl.isWertUngueltig() ? ValueKey(text) : ValueKey(zahl);
}

}  // namespace velmorrules_45_0
