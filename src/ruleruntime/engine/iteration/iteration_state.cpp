/*
 * Supplies one shared empty state and turns a state into a field address, replacing a semantic
 * level by a semantic index.
 */
#include "ruleruntime/engine/iteration/iteration_state.h"

namespace velmorrules_45_0 {

const IterationState& IterationState::leer() {
  static const IterationState state;
  return state;
}

RtInternalIdentifier identifierAmZustand(FieldName name, const IterationState& zustand,
                                         std::string text, SemanticIndexSpec spec) {
  IndexVector key = zustand.getIndizes();
  // The search leaves out the USB, so its result is one too low for `key`: {1, 3, kSemanticLevel}
  // gives position 1, and key[2] is replaced.
  if (const int position = indexVon(teilVektor(key, 1, key.size()), kSemanticLevel);
      position >= 0) {
    key[position + 1] = kSemanticIndex;
    if (spec.isLeer()) spec = SemanticIndexSpec(zustand.getText());
  }
  return RtInternalIdentifier::ausKey(std::move(name), std::move(key), std::move(text),
                                      std::move(spec));
}

}  // namespace velmorrules_45_0
