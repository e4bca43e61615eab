/*
 * Checks how RunState looks up variables through nested frames and how expand replaces ${name}
 * references. A Frame joins its state when constructed and leaves it when destroyed, so the inner
 * braces of the first test bound the local scope.
 */
#include "print/run_state.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace varn::host {
namespace {

using Scope = print2::FormatState::variable_scope_t;

TEST(RunState, ReadsFallThroughToOuterFramesAndWritesStayInTheirOwn) {
  RunState state;
  state.globals().setStringVariable("a", "global");
  state.globals().setIntVariable("n", 7);
  EXPECT_EQ(state.getVariables(Scope::kLocal), nullptr);
  {
    RunState::Frame block(state, RunState::Frame::Kind::kBlock);
    const RunState::Frame field(state);
    print2::FormatStateVariables& local = *state.getVariables(Scope::kLocal);
    EXPECT_EQ(local.getIntVariable("n"), 7);
    // The variable n exists as an integer; reading it as a string does not convert it.
    EXPECT_EQ(local.getStringVariable("n"), std::nullopt);

    local.setStringVariable("a", "local");
    EXPECT_EQ(state.text("a"), "local");
    EXPECT_EQ(block.getStringVariable("a"), "global");
    // Gives the enclosing block rather than the innermost frame, which was made without a kind.
    EXPECT_EQ(state.getScopeVariables(Scope::kLocal), &block);
  }
  EXPECT_EQ(state.text("a"), "global");
  EXPECT_EQ(state.getScopeVariables(Scope::kLocal), nullptr);
}

TEST(RunState, ExpandsEachReferenceOnce) {
  RunState state;
  state.globals().setStringVariable("text", "${signed}");
  state.globals().setIntVariable("signed", -2);
  state.globals().setUnsignedVariable("unsigned", 4'000'000'000);
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"${signed}/${unsigned}", "-2/4000000000"},
      {"<${text}>", "<${signed}>"},
      {"a${unknown}b", "ab"},
      {"} $ {signed} ${signed", "} $ {signed} ${signed"},
  };
  // An unknown name expands to nothing, while a reference without its closing brace stays as
  // written.
  for (const auto& [pattern, expected] : cases) EXPECT_EQ(state.expand(pattern), expected);
}

}  // namespace
}  // namespace varn::host
