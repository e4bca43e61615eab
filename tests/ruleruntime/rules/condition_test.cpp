#include "ruleruntime/rules/condition.h"

#include <string>
#include <utility>

#include <gmock/gmock.h>

#include "ruleruntime/engine/check_command.h"
#include "ruleruntime/rules/datenart_meta.h"
#include "ruleruntime/rules/rule_function.h"
#include "ruleruntime/rules/tiny_2024/declaration.h"
#include "support/recording_logger.h"

namespace tiny_2024 {
namespace {

using testing::ElementsAre;

/// Runs one rule in place of the data type's.
class SingleRule final : public vr::IValidatorIntern {
 public:
  explicit SingleRule(vr::Rule rule) : rule_(std::move(rule), kFelder) {}

  void initialisiere(vr::MainValidatorController&) const override {}
  void validiere(vr::MainValidatorController& controller,
                 const vr::ValidierungsModus&) const override {
    rule_.run(controller, {});
  }
  void validiereTeil(vr::MainValidatorController&, const vr::ValidierungsModus&,
                     const vr::RelevanzTabelle&) const override {}

 private:
  vr::RuleFunction rule_;
};

TEST(Evaluation, AsksOnlyOnceWhatAllSubAreasHaveInCommon) {
  const vr::DatenartMeta root(kDatenart);
  const vr::DatenImpl daten = datenOf({{"betrag@1", "5"}, {"betrag@3", "7"}});
  test_support::RecordingErgebnis ergebnis;
  test_support::RecordingLogger logger;

  std::string asked;
  const auto operand = [&](char name, const vr::Field& field, vr::ValidType answer) {
    return vr::Condition(
        [&asked, name, answer](const auto&, const auto&) {
          asked += name;
          return answer;
        },
        {field});
  };
  const auto run = [&](vr::Condition condition) {
    const SingleRule rule({.errorField = kBetrag, .firesIf = std::move(condition)});
    vr::CheckCommand(rule, {}, root.getMetaDataValidierung(), logger).checkAll(daten, {}, ergebnis);
    return std::exchange(asked, "");
  };
  using enum vr::ValidType;

  EXPECT_EQ(run(operand('a', kBetrag, WAHR) && operand('*', kBetrag.everywhere(), FALSCH)), "*");
  EXPECT_EQ(run(operand('*', kBetrag.everywhere(), WAHR) && operand('a', kBetrag, FALSCH) &&
                operand('b', kBetrag, WAHR)),
            "*aa");
  EXPECT_EQ(run(operand('a', kBetrag, UNBESTIMMT) || operand('b', kBetrag, WAHR)), "aabaab");
  EXPECT_THAT(summarise(ergebnis), ElementsAre("! betrag@1", "! betrag@3"));
}

}  // namespace
}  // namespace tiny_2024
