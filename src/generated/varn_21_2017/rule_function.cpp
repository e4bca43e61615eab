/*
 * Turns a written-down rule into one that can run: the constructor resolves its fields against the
 * field table, and `run()` announces it, lays out the states to visit, evaluates the condition at
 * each and files the findings. The error field alone decides where the rule is evaluated: a
 * current establishment or row becomes a range, and anything else is taken over as written. A
 * `std::runtime_error` from the condition ends this rule only, not the validation around it.
 */
#include "generated/varn_21_2017/rule_function.h"

#include <algorithm>
#include <array>
#include <set>
#include <stdexcept>
#include <tuple>
#include <utility>

#include "generated/varn_21_2017/field_table.h"
#include "ruleruntime/engine/addresses/paths.h"
#include "ruleruntime/engine/iteration/iteration_space.h"
#include "ruleruntime/engine/main_validator_controller.h"

namespace varn_21_2017 {
namespace {

const vr::MetaFeldDeskriptor& recordOf(const Field& field) {
  const auto* found =
      std::ranges::find(kFieldTable, field.uniqueName, &vr::MetaFeldDeskriptor::uniqueName);
  if (found == kFieldTable.end()) {
    throw std::invalid_argument("A rule names the unknown field " + std::string(field.uniqueName));
  }
  return *found;
}

/// A reference cannot hold a range: it says "any" instead.
int referenceIndex(vr::IndexRange range) {
  return range.isFixed() ? range.start : vr::kAnyIndex;
}

/// "Running number,row" from a table, since a record only views its texts.
std::string_view indexText(int row) {
  static constexpr auto kTexts =
      std::to_array<std::string_view>({"1,-1", "1,0", "1,1", "1,2", "1,3", "1,4", "1,5"});
  // The shift makes `kIndexFromState` pick the first text. A row outside the seven texts throws
  // `std::out_of_range` instead of reading past the table.
  return kTexts.at(row - vr::kIndexFromState);
}

/// What a condition reads, each instance once and in the order of the field table.
std::vector<vr::FeldReferenzDeskriptor> referencesOf(const Condition& condition) {
  std::set<std::tuple<int, int, int>> instances;
  for (const Field& field : condition.fields()) {
    instances.emplace(recordOf(field).nummer, referenceIndex(field.rows),
                      referenceIndex(field.usb));
  }
  std::vector<vr::FeldReferenzDeskriptor> references;
  references.reserve(instances.size());
  for (const auto& [number, row, usb] : instances) {
    references.push_back({.feldNummer = number, .indizes = indexText(row), .usb = usb});
  }
  return references;
}

}  // namespace

// `record()` reads `rule_`, `errorField_` and `references_`, so these must stay declared, and thus
// initialised, before `path_`.
RuleFunction::RuleFunction(Rule rule)
    : rule_(std::move(rule)),
      errorField_(recordOf(rule_.errorField)),
      references_(referencesOf(rule_.firesIf)),
      path_(record().pfadName()),
      timingName_("zop_" + std::string(rule_.name)) {}

void RuleFunction::run(vr::MainValidatorController& controller,
                       std::span<const int> indizes) const {
  const auto start = controller.startTimer();
  controller.startRegel(path_, vr::Meldungsart::kFehler, isPerEstablishment());
  // Without a space nothing is evaluated, yet the rule is already announced and its duration is
  // still logged.
  if (const auto space = spaceOf(controller, indizes)) {
    try {
      report(controller, *space);
    } catch (const std::runtime_error& error) {
      // Findings filed before the error stay. Exceptions of other kinds, such as
      // `std::logic_error`, pass through, and then no duration is logged.
      controller.addAuswertungsFehler(errorField_.uniqueName, space->stateFuerMeldung(), rule_.id,
                                      error);
    }
  }
  controller.logRegelDauer(timingName_, indizes.empty() ? 0 : indizes.front(), start);
}

std::string_view RuleFunction::requiredForm() const {
  return rule_.runs == Runs::kWithItsForm ? vr::formName(errorField_.container) : "";
}

vr::MetaRegelDeskriptor RuleFunction::record() const {
  return {.name = rule_.name,
          .container = errorField_.container,
          .fehlercode = rule_.id,
          .fehlertext = rule_.message,
          .fehlerfeld = errorField_.uniqueName,
          .referenzen = references_};
}

std::optional<vr::IterationSpace> RuleFunction::spaceOf(const vr::RuntimeController& controller,
                                                        std::span<const int> indizes) const {
  const bool perRow = rule_.errorField.rows == kCurrent;
  const vr::IndexRange usbs =
      isPerEstablishment()
          ? vr::IndexRange{1, controller.getKontext().getMaxInstanz({kEstablishmentForm})}
          : rule_.errorField.usb;
  // With a highest group index of 3 the rows are 1 to 3; an index beyond `kMaxMassstaebe` is cut
  // to that limit.
  const vr::IndexRange rows =
      perRow ? vr::IndexRange{1, std::min(controller.getMaxGruppenIndex(), kMaxMassstaebe)}
             : rule_.errorField.rows;

  vr::IterationSpace space({usbs.start, kLfdNr, rows.start}, {usbs.end, kLfdNr, rows.end});
  // Only a rule over rows is narrowed to the caller's indices. If they cannot be fixed in the
  // space, the rule ends without a finding.
  if (perRow && !space.fixiereIndizes(indizes)) return std::nullopt;
  return space;
}

void RuleFunction::report(vr::MainValidatorController& controller,
                          const vr::IterationSpace& space) const {
  Evaluation condition(rule_.firesIf, controller);
  if (!condition.canHold()) return;
  for (const vr::IterationState& state : space) {
    if (!condition.holds(state)) continue;
    // `holds()` also lets an undecided condition through, so `value()` has to tell the two apart:
    // `UNBESTIMMT` is filed as an omission, not as a wrong value.
    const bool certain = rule_.alwaysCertain || condition.value(state) == vr::ValidType::WAHR;
    controller.addErgebnis(
        errorField_.uniqueName, state, rule_.id,
        certain ? vr::Fehlerkategorie::WERT_FEHLER : vr::Fehlerkategorie::AUSLASSUNGS_FEHLER,
        rule_.message);
  }
}

}  // namespace varn_21_2017
