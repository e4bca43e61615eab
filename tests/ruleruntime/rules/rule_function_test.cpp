#include "ruleruntime/rules/rule_function.h"

#include <stdexcept>

#include <gmock/gmock.h>

#include "ruleruntime/rules/tiny_2024/data_type.h"

namespace tiny_2024 {
namespace {

TEST(RuleFunction, RefusesARuleOnAnUnknownField) {
  const vr::Condition never([](const auto&, const auto&) { return vr::ValidType::FALSCH; }, {});
  EXPECT_THROW(vr::RuleFunction({.errorField = vr::Field{"4711"}, .firesIf = never}, kFelder),
               std::invalid_argument);
}

}  // namespace
}  // namespace tiny_2024
