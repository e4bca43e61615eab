/*
 * Picks from the rule table the rules whose error field is the changed one, and runs them in table
 * order with the indices of that field.
 */
#include "generated/varn_21_2017/checkers.h"

#include "generated/varn_21_2017/rule_table.h"

namespace varn_21_2017 {

void TVCheckFehler_varn_21_2017::check(vr::MainValidatorController& controller, int feldNummer,
                                       std::span<const int> indizes) const {
  for (const RuleFunction& rule : ruleTable()) {
    if (rule.errorFieldNumber() == feldNummer) rule.run(controller, indizes);
  }
}

void TVCheckAlle_varn_21_2017::check(vr::MainValidatorController& controller, int feldNummer,
                                     std::span<const int> indizes) const {
  fehler_.check(controller, feldNummer, indizes);
  hinweise_.check(controller, feldNummer, indizes);
  infos_.check(controller, feldNummer, indizes);
}

bool IndexFilter::accepts(int lfdNr, int zeile) const {
  const auto passes = [](int index, vr::IndexRange range) {
    // Both ends belong to the range: with rows 1 to 5, row 5 passes and row 6 does not. Number and
    // row must both pass.
    return index == vr::kAnyIndex || range.end == vr::kAnyIndex ||
           (range.start <= index && index <= range.end);
  };
  return passes(lfdNr, lfdNummern) && passes(zeile, zeilen);
}

}  // namespace varn_21_2017
