#include "ruleruntime/rules/checkers.h"

namespace velmorrules_45_0 {

void ErrorRuleChecker::check(MainValidatorController& controller, int feldNummer,
                             std::span<const int> indizes) const {
  for (const RuleFunction& rule : rules_.rules()) {
    if (rule.errorFieldNumber() == feldNummer) rule.run(controller, indizes);
  }
}

void AllRulesChecker::check(MainValidatorController& controller, int feldNummer,
                            std::span<const int> indizes) const {
  fehler_.check(controller, feldNummer, indizes);
  hinweise_.check(controller, feldNummer, indizes);
  infos_.check(controller, feldNummer, indizes);
}

bool IndexFilter::accepts(int lfdNr, int zeile) const {
  const auto passes = [](int index, IndexRange range) {
    return index == kAnyIndex || range.end == kAnyIndex ||
           (range.start <= index && index <= range.end);
  };
  return passes(lfdNr, lfdNummern) && passes(zeile, zeilen);
}

}  // namespace velmorrules_45_0
