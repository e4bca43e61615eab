/*
 * Joins the rules of the four sections into one table that lasts as long as the process, and
 * derives the meta data records from it.
 */
#include "generated/varn_21_2017/rule_table.h"

#include <utility>

#include "generated/varn_21_2017/rules.h"

namespace varn_21_2017 {
namespace {

std::vector<RuleFunction> buildRuleTable() {
  std::vector<RuleFunction> table;
  for (const auto section : {generalRules, apportionmentRules, establishmentRules, headerRules}) {
    for (Rule& rule : section()) table.emplace_back(std::move(rule));
  }
  return table;
}

}  // namespace

std::span<const RuleFunction> ruleTable() {
  static const std::vector<RuleFunction> table = buildRuleTable();
  return table;
}

std::vector<vr::MetaRegelDeskriptor> ruleRecords() {
  std::vector<vr::MetaRegelDeskriptor> records;
  // The records point into the rules, so they are taken from the lasting table and not from
  // temporary objects.
  for (const RuleFunction& rule : ruleTable()) records.push_back(rule.record());
  return records;
}

}  // namespace varn_21_2017
