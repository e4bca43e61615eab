/*
 * Decides whether an instance takes part by asking the context for errors first and, in a partial
 * validation, for coverage by the relevant instances. An address with a semantic index is checked
 * in stages: the field it refers to, the index field, then the resolved numeric address. One
 * failed stage settles the answer.
 */
#include "ruleruntime/engine/iteration/relevance.h"

#include "ruleruntime/engine/store/validation_context.h"

namespace velmorrules_45_0 {

bool pruefeRelevanz(const RtInternalIdentifier& identifier, const ValidationContext& kontext,
                    bool streng) {
  if (kontext.istFehlerhaft(identifier, streng)) return false;
  if (!kontext.isTeilvalidierung()) return true;
  if (!kontext.getRelevanteInstanzenJeName().covers(identifier)) return false;
  // Only strict checks of a path go on to the container set; for other addresses coverage by name
  // is enough.
  return !streng || !isPfadIdentifier(identifier) ||
         kontext.getRelevanteContainerInstanzen().covers(identifier);
}

bool gruppeAusgeschlossen(const RtInternalIdentifier& indexfeld, const ValidationContext& kontext) {
  if (kontext.istIndexfeldFehlerhaft(indexfeld)) return true;
  if (!kontext.isTeilvalidierung()) return false;

  // The second to last index is the repetition, so at least two indices are required. {4, 2, 1} is
  // looked up with position 1 set to kAnyIndex, and without a USB.
  const std::size_t repetition = indexfeld.getIndizes().size() - 2;
  RtInternalIdentifier everyRepetition = indexfeld.mitIndex(repetition, kAnyIndex);
  everyRepetition.setUsb(kNoUsb);
  return !kontext.getRelevanteInstanzenJeName().covers(everyRepetition);
}

bool hatUnbekanntenIndex(const RtInternalIdentifier& identifier) {
  return holdsIndex(identifier.getIndizes(), kUnknownIndex);
}

bool istInstanzRelevant(const RtInternalIdentifier& identifier, const ValidationContext& kontext,
                        bool streng) {
  const SemanticIndexSpec& spec = identifier.getSpec();
  if (spec.isLeer()) return pruefeRelevanz(identifier, kontext, streng);
  // The referenced field may itself have a semantic index, hence the recursion.
  if (spec.isIdentifier() && !istInstanzRelevant(spec.getIdentifier(), kontext, streng)) {
    return false;
  }

  const RtInternalIdentifier numerisch = kontext.toNumerisch(identifier);
  if (holdsIndex(identifier.getIndizes(), kSemanticIndex)) {
    const RtInternalIdentifier indexfeld = kontext.indexfeldIdentifier(identifier);
    if (!pruefeRelevanz(indexfeld, kontext, streng)) return false;
    if (hatUnbekanntenIndex(numerisch) && gruppeAusgeschlossen(indexfeld, kontext)) return false;
  }
  return pruefeRelevanz(numerisch, kontext, streng);
}

}  // namespace velmorrules_45_0
