/*
 * Collects the rules of a data type from its sections, in the order in which they will run, and
 * derives from them the forms whose presence decides whether a group of rules runs.
 */
#include "ruleruntime/rules/rule_table.h"

#include <algorithm>
#include <utility>

#include "ruleruntime/engine/addresses/paths.h"

namespace velmorrules_45_0 {
namespace {

std::vector<RuleFunction> buildRules(const Datenart& datenart) {
  std::vector<RuleFunction> rules;
  for (const RuleSection section : datenart.regeln) {
    // Growing the vector moves the rules already in it, so nothing may keep a pointer into one
    // before the loop ends.
    for (Rule& rule : section()) rules.emplace_back(std::move(rule), datenart.felder);
  }
  return rules;
}

std::vector<std::string_view> formsNeeded(const Datenart& datenart,
                                          std::span<const RuleFunction> rules) {
  std::vector<std::string_view> forms;
  for (const MetaContainerDeskriptor& container : datenart.container) {
    // The containers of a form stand together: the form, then its sections.
    const std::string_view form = formName(container.pfadName);
    const bool needed = std::ranges::find(rules, form, &RuleFunction::requiredForm) != rules.end();
    // Comparing with the last entry is enough to avoid duplicates, because a form's containers are
    // adjacent.
    if (needed && (forms.empty() || forms.back() != form)) forms.push_back(form);
  }
  return forms;
}

}  // namespace

// `forms_` is computed from `rules_`, which must therefore stay declared first.
RuleTable::RuleTable(const Datenart& datenart)
    : rules_(buildRules(datenart)), forms_(formsNeeded(datenart, rules_)) {}

std::vector<MetaRegelDeskriptor> RuleTable::records() const {
  std::vector<MetaRegelDeskriptor> records;
  records.reserve(rules_.size());
  for (const RuleFunction& rule : rules_) records.push_back(rule.record());
  return records;
}

}  // namespace velmorrules_45_0
