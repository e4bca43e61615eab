/*
 * Binds a written rule to the field table and runs it. Construction looks up the fields by name
 * and prepares the texts and paths; after that the object is only read. `run` announces the rule,
 * lets `spaceOf` lay out the states to visit and `report` evaluate the condition at them, and logs
 * the time taken. Findings go straight to the controller.
 */
#include "ruleruntime/rules/rule_function.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>

#include "ruleruntime/engine/addresses/paths.h"
#include "ruleruntime/engine/iteration/iteration_space.h"
#include "ruleruntime/engine/main_validator_controller.h"

namespace velmorrules_45_0 {
namespace {

// The result refers into the table itself, which is why the table must outlive the rule.
const MetaFeldDeskriptor& recordOf(const Field& field, std::span<const MetaFeldDeskriptor> felder) {
  const auto found = std::ranges::find(felder, field.uniqueName, &MetaFeldDeskriptor::uniqueName);
  if (found == felder.end()) {
    throw std::invalid_argument("A rule names the unknown field " + std::string(field.uniqueName));
  }
  return *found;
}

/// A reference cannot hold a range: it says "any" instead.
int referenceIndex(IndexRange range) {
  return range.isFixed() ? range.start : kAnyIndex;
}

}  // namespace

/// What a condition reads, each instance once and in the order of the field table.
RuleFunction::References RuleFunction::referencesOf(const Condition& condition,
                                                    std::span<const MetaFeldDeskriptor> felder) {
  // The set drops repeated instances and sorts by field number, then row, then sub-area.
  std::set<std::tuple<int, int, int>> instances;
  for (const Field& field : condition.fields()) {
    instances.emplace(recordOf(field, felder).nummer, referenceIndex(field.rows),
                      referenceIndex(field.usb));
  }
  References references;
  // Needed for correctness, not only speed: the records view these texts, and a reallocation could
  // move short strings away from under them.
  references.indexTexts.reserve(instances.size());
  references.records.reserve(instances.size());
  for (const auto& [number, row, usb] : instances) {
    // For row 2 the text is "1,2": the running number `kLfdNr`, then the row.
    const std::string& indizes = references.indexTexts.emplace_back(
        std::to_string(kLfdNr).append(",").append(std::to_string(row)));
    references.records.push_back({.feldNummer = number, .indizes = indizes, .usb = usb});
  }
  return references;
}

// The order of the members matters: `record()` reads the rule, the error field, its path and the
// references, so `path_` has to be initialized after all of them.
RuleFunction::RuleFunction(Rule rule, std::span<const MetaFeldDeskriptor> felder)
    : rule_(std::move(rule)),
      errorField_(recordOf(rule_.errorField, felder)),
      references_(referencesOf(rule_.firesIf, felder)),
      form_(formName(errorField_.container)),
      errorFieldPath_(errorField_.pfadName()),
      path_(record().pfadName()),
      timingName_("zop_" + std::string(rule_.name)) {}

void RuleFunction::run(MainValidatorController& controller, std::span<const int> indizes) const {
  const auto start = controller.startTimer();
  controller.startRegel(path_, Meldungsart::kFehler, isPerUsb());
  if (const auto space = spaceOf(controller, indizes)) {
    // Findings filed before the exception stay. `spaceOf` runs outside the `try`, as filing the
    // error takes a state from the space.
    try {
      report(controller, *space);
    } catch (const std::runtime_error& error) {
      controller.addAuswertungsFehler(errorField_.uniqueName, space->stateFuerMeldung(), rule_.id,
                                      error);
    }
  }
  controller.logRegelDauer(timingName_, indizes.empty() ? 0 : indizes.front(), start);
}

std::string_view RuleFunction::requiredForm() const {
  return rule_.runs == Runs::kWithItsForm ? form_ : "";
}

MetaRegelDeskriptor RuleFunction::record() const {
  return {.name = rule_.name,
          .container = errorField_.container,
          .fehlercode = rule_.id,
          .fehlertext = rule_.message,
          .fehlerfeld = errorFieldPath_,
          .referenzen = references_.records};
}

// The levels are sub-area, running number and row. If the highest row in use is 7 and the error
// field ends at row 5, a rule over rows visits 1 to 5.
std::optional<IterationSpace> RuleFunction::spaceOf(const RuntimeController& controller,
                                                    std::span<const int> indizes) const {
  const bool perRow = rule_.errorField.rows == kCurrent;
  const IndexRange usbs = isPerUsb() ? IndexRange{1, controller.getKontext().getMaxInstanz({form_})}
                                     : rule_.errorField.usb;
  const IndexRange rows =
      perRow ? IndexRange{1, std::min(controller.getMaxGruppenIndex(), errorField_.maxZeile)}
             : rule_.errorField.rows;

  IterationSpace space({usbs.start, kLfdNr, rows.start}, {usbs.end, kLfdNr, rows.end});
  // Only rules over rows are narrowed to `indizes`; a rule at fixed rows is evaluated there
  // whichever row was asked for. No space means that there is nothing to evaluate.
  if (perRow && !space.fixiereIndizes(indizes)) return std::nullopt;
  return space;
}

void RuleFunction::report(MainValidatorController& controller, const IterationSpace& space) const {
  Evaluation condition(rule_.firesIf, controller);
  // Asked once, ahead of the loop, so that a condition that cannot hold costs no iteration.
  if (!condition.canHold()) return;
  for (const IterationState& state : space) {
    if (!condition.holds(state)) continue;
    // `holds` lets undetermined states through as well; the value then separates `WAHR`, a
    // `WERT_FEHLER`, from the rest, an `AUSLASSUNGS_FEHLER`.
    const bool certain = rule_.alwaysCertain || condition.value(state) == ValidType::WAHR;
    controller.addErgebnis(
        errorField_.uniqueName, state, rule_.id,
        certain ? Fehlerkategorie::WERT_FEHLER : Fehlerkategorie::AUSLASSUNGS_FEHLER,
        rule_.message);
  }
}

}  // namespace velmorrules_45_0
