/*
 * Answers which instances hold a value by searching for a single deciding instance. Each predicate
 * goes through its templates in order, and anyStatus or anyInstance walks the instances of one
 * template. Universal questions search for a counterexample, so an instance that is not relevant
 * refutes them. The reach chosen per predicate decides whether rows beyond the data count as
 * missing.
 */
#include <algorithm>
#include <set>

#include "ruleruntime/engine/ruleapi/operands.h"
#include "ruleruntime/engine/ruleapi/runtime_controller.h"

namespace velmorrules_45_0 {

bool RuntimeController::anyStatus(const IterationState& state, const IdentifierTemplate& vorlage,
                                  Reach reach, InstanceStatus status, bool equal) const {
  // Missing is asked strictly, so an instance that fails just the strict test becomes not relevant
  // instead of counting as missing.
  const bool streng = status == InstanceStatus::kMissing;
  if (!vorlage.isWiederholbar()) return (getStatus(state, vorlage, streng) == status) == equal;
  TemplateInstanceIterator instanzen(vorlage, state);
  return anyStatus(instanzen, reach, status, equal);
}

// The caller's iterator is itself narrowed by the walk and stays so afterwards.
bool RuntimeController::anyStatus(TemplateInstanceIterator& instanzen, Reach reach,
                                  InstanceStatus status, bool equal) const {
  const bool streng = status == InstanceStatus::kMissing;
  return anyInstance(instanzen, reach, [&](const RtInternalIdentifier& id) {
    return (getStatus(id, streng) == status) == equal;
  });
}

bool RuntimeController::einerBelegtInGruppe(TemplateInstanceIterator& instanzen) const {
  return anyStatus(instanzen, Reach::kStored, InstanceStatus::kPresent, /*equal=*/true);
}

bool RuntimeController::einerNichtLeer(TemplateInstanceIterator& instanzen) const {
  return anyStatus(instanzen, Reach::kIterated, InstanceStatus::kMissing, /*equal=*/false);
}

ValidType RuntimeController::alleBelegt(const IterationState& state, Templates templates) const {
  for (const IdentifierTemplate& vorlage : templates) {
    // Declared reach matters: with a range of 1 to 5 and three filled rows, row 4 is missing and
    // refutes the claim.
    if (anyStatus(state, vorlage, Reach::kDeclared, InstanceStatus::kPresent, /*equal=*/false)) {
      return ValidType::FALSCH;
    }
  }
  return holds(std::ranges::any_of(templates, isFiltered));
}

ValidType RuntimeController::alleLeer(const IterationState& state, Templates templates) const {
  for (const IdentifierTemplate& vorlage : templates) {
    if (anyStatus(state, vorlage, Reach::kIterated, InstanceStatus::kMissing, /*equal=*/false)) {
      return ValidType::FALSCH;
    }
  }
  // A positive answer rests on missing values, so it is never certain, not even for an empty
  // template list.
  return ValidType::UNBESTIMMT;
}

ValidType RuntimeController::einerBelegt(const IterationState& state, Templates templates) const {
  for (const IdentifierTemplate& vorlage : templates) {
    if (anyStatus(state, vorlage, Reach::kStored, InstanceStatus::kPresent, /*equal=*/true)) {
      // The first present instance settles the certainty too; later templates are not consulted,
      // so template order can change the answer.
      return holds(isFiltered(vorlage));
    }
  }
  return ValidType::FALSCH;
}

ValidType RuntimeController::einerLeer(const IterationState& state, Templates templates) const {
  for (const IdentifierTemplate& vorlage : templates) {
    if (anyStatus(state, vorlage, Reach::kDeclared, InstanceStatus::kMissing, /*equal=*/true)) {
      return ValidType::UNBESTIMMT;
    }
  }
  return ValidType::FALSCH;
}

ValidType RuntimeController::mehrAlsEinerBelegt(const IterationState& state,
                                                Templates templates) const {
  // Both variables outlive the single walk, so one value in each of two templates makes two.
  // Either of these two coming from a filtered template makes the answer uncertain.
  int belegte = 0;
  bool unsicher = false;
  for (const IdentifierTemplate& vorlage : templates) {
    const auto isSecond = [&](const RtInternalIdentifier& id) {
      if (getStatus(id, /*streng=*/false) != InstanceStatus::kPresent) return false;
      unsicher = unsicher || isFiltered(vorlage);
      return ++belegte > 1;
    };
    if (anyInstance(state, vorlage, Reach::kForm, isSecond)) return holds(unsicher);
  }
  return ValidType::FALSCH;
}

ValidType RuntimeController::nichtGenauEinerBelegt(const IterationState& state,
                                                   Templates templates) const {
  // No value at all is the first way to miss exactly one. An instance that is not relevant makes
  // alleLeer false, and the count of present ones then decides.
  if (alleLeer(state, templates) != ValidType::FALSCH) return ValidType::UNBESTIMMT;
  return mehrAlsEinerBelegt(state, templates);
}

ValidType RuntimeController::uneinheitlichBelegt(const IterationState& state,
                                                 Templates templates) const {
  bool belegt = false;
  bool leer = false;
  const auto completesBoth = [&](const RtInternalIdentifier& id) {
    // The settled status is needed because both sides are asked at once. An instance that is not
    // relevant sets neither flag, so one present and one irrelevant field give FALSCH.
    const InstanceStatus status = getSettledStatus(id);
    belegt = belegt || status == InstanceStatus::kPresent;
    leer = leer || status == InstanceStatus::kMissing;
    return belegt && leer;
  };
  for (const IdentifierTemplate& vorlage : templates) {
    if (anyInstance(state, vorlage, Reach::kDeclared, completesBoth)) return ValidType::UNBESTIMMT;
  }
  return ValidType::FALSCH;
}

ValidType RuntimeController::indexLueckenlos(const IterationState& state,
                                             Templates templates) const {
  constexpr std::size_t kSecondIndex = 2;
  std::set<int> nummern;
  for (const IdentifierTemplate& vorlage : templates) {
    for (const RtInternalIdentifier& id : TemplateInstanceIterator(vorlage, state)) {
      const InstanceStatus status = getStatus(id, /*streng=*/false);
      if (status == InstanceStatus::kNotRelevant) return ValidType::FALSCH;
      if (status == InstanceStatus::kPresent) nummern.insert(id.usbUndIndizes().at(kSecondIndex));
    }
  }
  // The set drops duplicates, so for indices from 1 upwards the highest equals the size when there
  // is no gap: {1, 2, 3} gives 3 and 3, {1, 3} gives 3 and 2. The empty test must come first, as
  // rbegin of an empty set may not be read.
  return unbestimmtIf(!nummern.empty() && *nummern.rbegin() == std::ssize(nummern));
}

}  // namespace velmorrules_45_0
