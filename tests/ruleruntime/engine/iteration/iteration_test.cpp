/*
 * Checks how index ranges are walked, from plain spaces through single templates to templates
 * nested in groups. An iteration space yields states, a template iterator turns a template and one
 * state into concrete addresses, and the nested iterator repeats inner templates for each instance
 * of an outer one. The fixture supplies the context whose stored values cut the ranges down, so
 * values are put there before the walk that depends on them.
 */
#include <climits>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "ruleruntime/engine/iteration/iteration_space.h"
#include "ruleruntime/engine/iteration/nested_template_iterator.h"
#include "ruleruntime/engine/iteration/template_iterator.h"
#include "support/engine_run.h"
#include "support/table.h"

namespace velmorrules_45_0 {
namespace {

using ::testing::ElementsAre;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

using IterationSpaceTest = test_support::EngineRun;
using TemplateIteratorTest = test_support::EngineRun;

/// The states as "[1 1][1 2 text]".
std::string walk(const IterationSpace& raum) {
  // Each level is added with a blank in front, and erase drops the first blank. For a state
  // without levels it has nothing to erase, which gives "[]".
  std::string result;
  for (const IterationState& state : raum) {
    std::string levels;
    for (const int level : state.getIndizes()) levels += ' ' + std::to_string(level);
    if (!state.getText().empty()) levels += ' ' + state.getText();
    result += '[' + levels.erase(0, 1) + ']';
  }
  return result;
}

std::vector<RtInternalIdentifier> collect(const TemplateInstanceIterator& instanzen) {
  std::vector<RtInternalIdentifier> result;
  for (const RtInternalIdentifier& id : instanzen) result.push_back(id);
  return result;
}

TEST_F(IterationSpaceTest, WalksTheLastLevelFastest) {
  EXPECT_EQ(walk({{1, 1, 1}, {2, 1, 2}}), "[1 1 1][1 1 2][2 1 1][2 1 2]");
  // The middle level runs from 1 to 0 and is empty. The walk has to end at once and not try all
  // values of the first level.
  EXPECT_EQ(walk({{1, 1, 1}, {INT_MAX, 0, 2}}), "");
  EXPECT_EQ(walk({{}, {}}), "[]");
  // The walk must stop at the largest int without counting past it. The line above shows that a
  // space without levels still has one state.
  EXPECT_EQ(walk({{INT_MAX}, {INT_MAX}}), "[2147483647]");

  const IterationSpace one({kNoUsb, 1}, {kNoUsb, 1});
  IterationSpaceIterator iterator = one.begin();
  EXPECT_EQ(iterator.next().letzterWert(), 1);
  EXPECT_THAT([&] { iterator.next(); }, ThrowsMessage<std::runtime_error>(StrEq("NoSuchElement")));
  EXPECT_THROW(one.stateFuerMeldung().get(2), std::out_of_range);
}

TEST_F(IterationSpaceTest, CountsWithoutOverflow) {
  // 99,999 squared no longer fits into 32 bits. The next product would not fit into 64 either and
  // stays at the maximum.
  EXPECT_EQ(IterationSpace({1, 1}, {99999, 99999}).anzahlZustaende(), 9'999'800'001);
  EXPECT_EQ(IterationSpace({1, 1, 1}, {INT_MAX, INT_MAX, INT_MAX}).anzahlZustaende(), INT64_MAX);
  EXPECT_FALSE(IterationSpace({1, 1}, {10, 10}).istGross());
  // Counts as large although its second level, 1 to 0, is empty.
  EXPECT_TRUE(IterationSpace({1, 1}, {101, 0}).istGross());
}

TEST_F(IterationSpaceTest, NarrowsOnlyWithinItsBounds) {
  IterationSpace raum({1, 2, 1}, {1, 9, 5});
  // The index list leaves out the first level, the USB. This 1 is therefore meant for the level 2
  // to 9 and lies outside it. In the next call the third index has no level to go to, and in the
  // one after that the 3 pins the last level while each 0 leaves things as they are.
  EXPECT_FALSE(raum.fixiereIndizes(IndexVector{1}));
  EXPECT_FALSE(raum.fixiereIndizes(IndexVector{0, 0, 1}));
  EXPECT_TRUE(raum.fixiereIndizes(IndexVector{0, 3, 0}));
  EXPECT_FALSE(raum.kappeObergrenze(0, 0));
  EXPECT_FALSE(raum.kappeObergrenze(1, 9));
  // A cap below the start stops at the start, so 2 to 9 shrinks to 2. The two calls above change
  // nothing and return false.
  EXPECT_TRUE(raum.kappeObergrenze(1, 0));
  EXPECT_EQ(walk(raum), "[1 2 3]");
}

TEST_F(IterationSpaceTest, ALargeOneSkipsWhatHoldsNoValueButForTheFirstOfALevel) {
  // Of 150 states, those at the stored USB 40 and index 3 remain, along with the first value of
  // each level: USB 1, and index 1 below each USB. The space of two states further down is not
  // large and stays whole.
  kontext.registriereWert(id("UText@40@3@1"), "x", "x");
  IterationSpace raum({1, 1}, {50, 3});
  raum.registerFallsGross(kontext.getInstanzRegister());
  EXPECT_EQ(walk(raum), "[1 1][40 1][40 3]");

  IterationSpace small({1}, {2});
  small.registerFallsGross(kontext.getInstanzRegister());
  EXPECT_EQ(walk(small), "[1][2]");
}

TEST_F(IterationSpaceTest, AFilterSeesTheEnclosingState) {
  struct AboveOuter : IIterationFilter {
    bool accepts(const IterationState& state) const override {
      return state.letzterWert() > state.getAeusserer()->letzterWert();
    }
  } const filter;
  const IterationState outer({2});
  const IterationSpace raum({1, 1}, {2, 4}, &filter, &outer);
  EXPECT_EQ(walk(raum), "[1 3][1 4][2 3][2 4]");
  // The state for messages is the first one the filter accepts, not the plain start {1, 1}.
  EXPECT_THAT(raum.stateFuerMeldung().getIndizes(), ElementsAre(1, 3));
}

TEST_F(IterationSpaceTest, ASemanticLevelRunsOverTexts) {
  // Level -6 runs over texts. With none known there is no state to visit, but the state for
  // messages still exists and shows 1 in that place.
  IterationSpace bare({-2, 1, -6, 1}, {-2, 1, -6, 2});
  EXPECT_EQ(walk(bare), "");
  EXPECT_THAT(bare.stateFuerMeldung().getIndizes(), ElementsAre(-2, 1, 1, 1));
  bare.setText("X");
  EXPECT_EQ(walk(bare), "[-2 1 -6 1 X][-2 1 -6 2 X]");

  put("Person@-2@1@1@1", "B");
  put("Person@-2@1@2@1", "");
  put("Person@-2@1@3@1", "A");
  // The texts come from the values of Person put above and are walked in sorted order, not in the
  // order of their instances.
  EXPECT_EQ(walk({{-2, 1, -6}, {-2, 1, -6}, {"/A/P"}, kontext}), "[-2 1 -6][-2 1 -6 A][-2 1 -6 B]");

  // The 4 is stored in instance 3, whose text is A, but it is visited for B as well. The values
  // from 2 to 9 that hold nothing are skipped.
  put("Lohn@-2@1@3@4");
  const IterationSpace pruned({-2, 1, -6, 1}, {-2, 1, -6, 9}, &kontext.getInstanzRegister(),
                              {"/A/P"}, kontext);
  EXPECT_THAT(walk(pruned), ::testing::EndsWith("[-2 1 -6 4 A][-2 1 -6 1 B][-2 1 -6 4 B]"));
}

TEST_F(TemplateIteratorTest, NamesTheInstancesOfATemplateAtAState) {
  const IterationState state({3, 1, kSemanticLevel}, "B");
  const auto instances = [&](std::string_view text) {
    return collect(TemplateInstanceIterator(vorlage(text), state));
  };
  EXPECT_THAT(instances("UText@e@e@2-3"), ElementsAre(id("UText@3@1@2"), id("UText@3@1@3")));
  // Where e meets the semantic level, the index becomes -4 and the state's text the semantic part.
  // The template below brings its own semantic part, in which e is the USB 3.
  EXPECT_THAT(instances("Lohn@-2@e@e@1"), ElementsAre(id("Lohn@-2@1@-4@1#\"B\"")));
  EXPECT_THAT(instances("Lohn@-2@1@-4@1#Text@e@1"), ElementsAre(id("Lohn@-2@1@-4@1#Text@3@1")));
  EXPECT_EQ(instances("Text@-2@1@1-2->K").back().getText(), "K");
  // The range 2 to 1 is empty, so there is no first element.
  EXPECT_THROW(TemplateInstanceIterator(vorlage("Text@-2@2-1")).erstesElement(),
               std::runtime_error);
}

TEST_F(TemplateIteratorTest, TakesTheEnclosingStateOrElseTheEmptyOne) {
  const IdentifierTemplate aussen =
      RuleFieldAccess().uebernimm(vorlage("UText@e@1@1")).aeussererKontext(true).build();
  const IterationState outer({4});
  const IterationState inner({2}, "", &outer);
  EXPECT_EQ(TemplateInstanceIterator(aussen, inner).erstesElement(), id("UText@4@1@1"));
  // With no state around outer the empty one is used, and that has no level for e.
  EXPECT_THROW(TemplateInstanceIterator(aussen, outer), std::invalid_argument);
}

TEST_F(TemplateIteratorTest, IsIncompleteWhereAPartialValidationPinsOneOfItsRanges) {
  restrictTo({"UText@2@1@0", "UText@5@1@3", "UZahl@0@1@2", "Lohn@-2@1@0@1", "Person@-2@1@0@1",
              "Text@-2@1@1"});
  for (const auto& [text, incomplete] :
       test_support::Table<bool>{{"UText@2@1@1-5", false},
                                 {"UText@5@1@1-5", true},
                                 {"UText@3@1@1-5", true},
                                 {"UText@2-4@1@1", true},
                                 {"UZahl@1-9@1@2", false},
                                 {"UZahl@7@1@2-3", true},
                                 {"Datum@-2@1@1", true},
                                 {"Lohn@-2@1@-4@1#Text@-2@1@1", false},
                                 {"Lohn@-2@1@-4@1#Text@-2@1@2", true}}) {
    const IterationState state({kNoUsb});
    EXPECT_EQ(TemplateInstanceIterator(vorlage(text), state).istUnvollstaendig(kontext, false),
              incomplete)
        << text;
  }
}

TEST_F(TemplateIteratorTest, NestedOnesGoGroupByGroup) {
  put("UText@1@3@2");
  const auto innere = vorlagen({"UText@1@1@1-5", "UZahl@1@1@1"});
  NestedTemplateIterator nested(vorlage("/U@1@1-9"), innere, IterationState::leer());
  nested.begrenzeIterierteEbenen(kontext, {});
  EXPECT_EQ(nested.anzahlInstanzen(), 3);

  // A group runs through all inner templates before the next begins, and the group's number
  // replaces the 1 written in the second place. The fourth address already belongs to group 2.
  for (const char* text : {"UText@1@1@1", "UText@1@1@2", "UZahl@1@1@1", "UText@1@2@1"}) {
    EXPECT_EQ(nested.next(), id(text));
  }
  // Skips what is left of group 2, so the walk goes on with the first address of group 3.
  EXPECT_TRUE(nested.naechsteGruppe());
  for (const char* text : {"UText@1@3@1", "UText@1@3@2", "UZahl@1@3@1"}) {
    EXPECT_EQ(nested.next(), id(text));
  }
  // The end is told by an identifier with an empty name, not by an exception.
  EXPECT_EQ(nested.next().getName(), "");
  EXPECT_FALSE(nested.naechsteGruppe());

  // Done is done: narrowing the bounds again starts no second walk, nor does skipping a group.
  nested.begrenzeIterierteEbenen(kontext, {});
  EXPECT_EQ(nested.next().getName(), "");
  nested.naechsteGruppe();
  EXPECT_EQ(nested.next().getName(), "");
}

}  // namespace
}  // namespace velmorrules_45_0
