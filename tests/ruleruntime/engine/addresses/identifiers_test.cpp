/*
 * Pins down how addresses of form values work: index lists, slash-separated paths, concrete
 * identifiers, patterns with open places, and templates that an iteration state turns into one
 * identifier. The tests parse, cut, narrow or resolve a value and compare the result with one
 * built by hand. Several of them therefore lean on identifier equality, which leaves the text out,
 * so a text that matters is compared separately. The ordering tests share one helper that checks
 * whole lists.
 */
#include "ruleruntime/engine/addresses/identifiers.h"

#include <cstddef>
#include <stdexcept>
#include <vector>

#include <boost/lexical_cast/bad_lexical_cast.hpp>
#include <gmock/gmock.h>

#include "ruleruntime/engine/addresses/identifier_pattern.h"
#include "ruleruntime/engine/addresses/paths.h"
#include "support/engine_run.h"

namespace velmorrules_45_0 {
namespace {

using Id = RtInternalIdentifier;
using ::testing::ElementsAre;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

// Compares each pair in both directions and each value with itself, so a list passes only if it is
// strictly ascending. The values must be given in the expected order and without duplicates.
template <class T>
void expectAscending(const std::vector<T>& values) {
  for (std::size_t i = 0; i < values.size(); ++i) {
    for (std::size_t j = 0; j < values.size(); ++j) {
      EXPECT_EQ(values[i] < values[j], i < j) << i << " against " << j;
      EXPECT_EQ(values[i] == values[j], i == j) << i << " against " << j;
    }
  }
}

TEST(IndexVector, GrowsBeyondItsInlineRoom) {
  IndexVector indizes;
  std::vector<int> expected;
  for (int index = 1; index <= 9; ++index) {
    indizes.push_back(index);
    expected.push_back(index);
    // Copying after each push checks a copy at all sizes from one to nine, on both sides of the
    // inline capacity.
    const IndexVector copy = indizes;
    EXPECT_THAT(copy, ::testing::ElementsAreArray(expected));
  }
  EXPECT_THROW(indizes.at(9), std::out_of_range);
  EXPECT_THROW(IndexVector().back(), std::out_of_range);
}

TEST(IndexVector, IsReadFromAListAndCut) {
  EXPECT_THAT(parseIndexListe("1,+7,-3"), ElementsAre(1, 7, -3));
  // Each text breaks one rule: no number at all, an empty element, a trailing comma, a leading
  // blank, and a number one above the largest 32-bit int.
  for (const char* text : {"", "1,,2", "1,", " 1", "2147483648"}) {
    EXPECT_THROW(parseIndexListe(text), boost::bad_lexical_cast) << text;
  }

  const IndexVector two{4, 5};
  // An end past the size is cut to it, so 1 to 9 of two elements leaves the one at position 1. A
  // start equal to the size gives an empty list, but a start beyond it throws, except in
  // teilVektorBegrenzt.
  EXPECT_EQ(IndexVector(teilVektor(two, 1, 9)), IndexVector{5});
  EXPECT_TRUE(teilVektor(two, 2, 2).empty());
  EXPECT_TRUE(teilVektorBegrenzt(two, 3, 4).empty());
  EXPECT_THAT([&] { teilVektor(two, 3, 4); },
              ThrowsMessage<std::invalid_argument>(
                  StrEq("Value for params i_from (3), i_to (4) and the size of input vector "
                        "i_source (2) are incompatible.")));
  // From position 1 on, {4, 5} and {9, 5} agree. A start at the size itself gives false, even for
  // a list compared with itself.
  EXPECT_TRUE(indicesEqualFrom(two, IndexVector{9, 5}, 1));
  EXPECT_FALSE(indicesEqualFrom(two, two, 2));
}

TEST(Paths, AreCutAtTheirSteps) {
  // Steps are counted from zero, and a number past the last step returns the whole path.
  EXPECT_EQ(pfadPraefix("/A/B/C", 0), "/A");
  EXPECT_EQ(pfadPraefix("/A/B/C", 1), "/A/B");
  EXPECT_EQ(pfadPraefix("/A/B/C", 7), "/A/B/C");
  // A single step behind a slash has an empty parent, whereas a bare name is its own parent.
  EXPECT_EQ(parentPfad("/A"), "");
  EXPECT_EQ(parentPfad("A"), "A");
  EXPECT_EQ(formName("/A/B"), "A");
  EXPECT_EQ(formName("/AB"), "AB");
}

TEST(Identifiers, InternalOnesOrderByLengthFirstAndExternalOnesByName) {
  // Ranks, strongest first: length of the name, number of indices, USB, the indices, the name
  // itself, and last the semantic part. There, none comes before an identifier and an identifier
  // before a text. So "aa" with one index still follows every "z" with two.
  expectAscending<Id>({{"z", {9}, 9},
                       {"z", {9, 9}, kNoUsb},
                       {"z", {1, 1}, 1},
                       {"a", {1, 2}, 1},
                       {"z", {1, 2}, 1},
                       {"z", {1, 2}, 1, "", SemanticIndexSpec(Id("a", {1}, 1))},
                       {"z", {1, 2}, 1, "", SemanticIndexSpec(Id("a", {2}, 1))},
                       {"z", {1, 2}, 1, "", SemanticIndexSpec("A")},
                       {"z", {1, 2}, 1, "", SemanticIndexSpec("AB")},
                       {"aa", {1}, kNoUsb}});
  // Here the name is compared by its letters first, so "aa/b" precedes the shorter "z". The USB
  // again outranks the indices: {9} without a USB comes before {1} with USB 1.
  expectAscending<RtExternalIdentifier>(
      {{"aa", {9}, kNoUsb}, {"aa", {1}, 1}, {"aa", 1, 1, 1}, {"aa/b", {1}, 1}, {"z", {1}, 1}});
}

TEST(Identifiers, HashAllButTheirText) {
  EXPECT_EQ(hashIndizes({}), 0U);
  // The numbers are fixed results, so a change to the mixing fails here even if hashes still agree
  // with each other within one run.
  EXPECT_EQ(hashIndizes(IndexVector{1}), 0xad2aca77e5cfd11dU);
  EXPECT_EQ(hashIndizes(IndexVector{1, 2}), 0xae32d55fb016934aU);
  EXPECT_EQ(hashIdentifier({"", {}, 0}), 0x0416b1b23da9960cU);
  EXPECT_EQ(hashIdentifier({"4100301", {1, 1}, kNoUsb, "K"}), 0x47fa5e11544c73d6U);
  EXPECT_EQ(Id("F", {1}, 1, "K"), Id("F", {1}, 1));
}

TEST(Identifiers, AreCopiedOntoTheHeapWithTheirTextAndSemanticPart) {
  // The source dies with the lambda before the copy is read, so the copy must own its indices,
  // text and semantic part.
  const auto copy = [] {
    const Id source("F", {1, 2}, 3, "K", SemanticIndexSpec(Id("I", {4}, 5)));
    return newRtInternalIdentifier(source);
  }();
  // The expected identifier has no text and still equals the copy, hence the separate check of the
  // text below.
  EXPECT_EQ(*copy, Id("F", {1, 2}, 3, "", SemanticIndexSpec(Id("I", {4}, 5))));
  EXPECT_EQ(copy->getText(), "K");
}

TEST(Identifiers, ClimbToTheirForm) {
  // The path passed in decides the parent's name. {2, 3} loses its last index on the way from F to
  // /A/B, while the single {2} is kept on the way from /A/B to /A. A first step has no parent.
  EXPECT_EQ(Id("F", {2, 3}, 4).parent("/A/B/F"), Id("/A/B", {2}, 4));
  EXPECT_EQ(Id("/A/B", {2}, 4).parent("/A/B"), Id("/A", {2}, 4));
  EXPECT_EQ(Id("/A", {2}, 4).parent("/A"), std::nullopt);
}

TEST(Identifiers, ServeAsPatterns) {
  // Zero marks an open index or USB. Narrowing keeps the pattern's own name and fills open places
  // from the other identifier: {0, 2} with {5, 2, 7} gives {5, 2}, and the third index is ignored.
  const Id open("/A", {0, 2}, 0);
  EXPECT_EQ(open.verenge({"F", {5, 2, 7}, 3}), Id("/A", {5, 2}, 3));
  EXPECT_EQ(open.verenge({"F", {0, 0}, 0}), open);
  // A fixed 2 against a 4 is a conflict, and {5} has nothing to hold against the 2, so both give
  // no result.
  EXPECT_EQ(open.verenge({"F", {5, 4}, 3}), std::nullopt);
  EXPECT_EQ(open.verenge({"F", {5}, 3}), std::nullopt);

  EXPECT_TRUE(open.passt({"/A", {5, 2}, 3}));
  // passt is stricter than verenge: the names and the number of indices must agree, and an open
  // place in the other identifier does not satisfy a fixed one.
  for (const Id& other : {Id("/B", {5, 2}, 3), Id("/A", {5, 0}, 3), Id("/A", {5, 2, 1}, 3)}) {
    EXPECT_FALSE(open.passt(other)) << ::testing::PrintToString(other);
  }

  const test_support::SampleMetaData meta;
  const Id first("Text", {1, 1}, kNoUsb);
  // An open first index in the argument is accepted here, but neither an open last index nor an
  // open USB.
  EXPECT_TRUE(first.passtLokal({"Text", {0, 1}, kNoUsb}, meta));
  EXPECT_FALSE(first.passtLokal({"Text", {1, 0}, kNoUsb}, meta));
  EXPECT_FALSE(first.passtLokal({"Text", {1, 1}, 0}, meta));
}

TEST(IdentifierPattern, FillsItsWildcards) {
  // A single bracket holds the indices. Nothing is open, so the indices 7 and 8 and the USB 4
  // handed in have no effect.
  const IdentifierPattern fixed = parseIdentifierPattern("4100504[1,1]");
  EXPECT_EQ(fixed.usb, 1);
  EXPECT_EQ(fixed.instantiate(IndexVector{7, 8}, 4), Id("4100504", {1, 1}, kNoUsb));

  // Of two brackets the first is the USB. The wildcard at position 1 takes the index at that same
  // position, so it becomes 8 and not 7.
  const IdentifierPattern open = parseIdentifierPattern("F[-1][2,-1]");
  EXPECT_THAT(open.getWildcardPositionen(), ElementsAre(1));
  EXPECT_EQ(open.instantiate(IndexVector{7, 8}, 4), Id("F", {2, 8}, 4));
  // {7} has no value at position 1, so the wildcard stays -1, and a USB of 0 comes out as kNoUsb.
  EXPECT_EQ(open.instantiate(IndexVector{7}, 0), Id("F", {2, -1}, kNoUsb));

  EXPECT_THROW(parseIdentifierPattern("F"), std::invalid_argument);
  EXPECT_THROW(parseIdentifierPattern("F[x][1]"), boost::bad_lexical_cast);
}

TEST(IdentifierTemplate, IsReadFromItsText) {
  // Behind the name, @ separates the USB from the indices that follow it: e is taken from the
  // state, 1-3 is a range and -6 the semantic level. The category follows ->, and the semantic
  // index follows #, quoted if it is a text. Blanks around the parts are dropped.
  const IdentifierTemplate parsed = parseIdentifierTemplate(" a@e@1-3@-6 ->K#\"x\"");
  EXPECT_EQ(parsed, RuleFieldAccess()
                        .feld("a")
                        .usb(kIndexFromState)
                        .indexBereich(1, 3)
                        .index(kSemanticLevel)
                        .kategorie("K")
                        .semantischerIndexText("x")
                        .build());
  EXPECT_TRUE(parsed.isWiederholbar());
  EXPECT_FALSE(parsed.isKontextbezogen());
  EXPECT_THROW(parsed.getIndexBereich(2), std::out_of_range);

  EXPECT_THROW(parseIdentifierTemplate("abc"), std::invalid_argument);
  for (const char* text : {"a@-1", "a@1@x", "a@1@"}) {
    EXPECT_THROW(parseIdentifierTemplate(text), boost::bad_lexical_cast) << text;
  }
}

TEST(IdentifierTemplate, OrdersByNameThenRangesThenTheRest) {
  std::vector<IdentifierTemplate> templates;
  // The USB range outranks the index ranges, so a@1@9 comes before a@1-2 although it has an index
  // more. A category sorts before a semantic part, and a semantic template before a text.
  for (const char* text : {"a@1@9", "a@1-2", "a@1-2@1", "a@1-2@1->K", "a@1-2@1#b@1", "a@1-2@1#b@2",
                           "a@1-2@1#\"x\"", "aa@-2", "b@-2"}) {
    templates.push_back(parseIdentifierTemplate(text));
  }
  expectAscending(templates);
}

TEST(IdentifierTemplate, ResolvesToOneInstanceAtAState) {
  // The first level of a state is its USB, and e takes the level at its own place. F@2-5@e@e thus
  // gets 7 and 9, and as USB the start of its range, 2.
  const IterationState state({3, 7, 9}, "B");
  const auto resolve = [&](const char* text) {
    return parseIdentifierTemplate(text).resolve(state);
  };
  EXPECT_EQ(resolve("F@e@1@1"), Id("F", {1, 1}, 3));
  EXPECT_EQ(resolve("F@2-5@e@e"), Id("F", {7, 9}, 2));
  // Index -6 becomes -4 with the state's text as semantic part. A semantic template behind # is
  // resolved at the same state, so G@e@e becomes G with {7} and USB 3.
  EXPECT_EQ(resolve("F@-2@-6"), Id("F", {-4}, kNoUsb, "", SemanticIndexSpec("B")));
  EXPECT_EQ(resolve("F@-2@-4#G@e@e"),
            Id("F", {-4}, kNoUsb, "", SemanticIndexSpec(Id("G", {7}, 3))));
  EXPECT_TRUE(SemanticIndexTemplate::ausText("G@1").instanziiere({}).isLeer());

  // A range among the indices is refused, although the USB range above resolved to its start.
  EXPECT_THAT([&] { resolve("F@e@1@2-5"); },
              ThrowsMessage<std::invalid_argument>(StrEq(
                  "Internal error: the method must not be called for repeatable templates!")));
  EXPECT_THAT([&] { resolve("F@e@e@e@e"); },
              ThrowsMessage<std::invalid_argument>(StrEq(
                  "given iteration state is insufficient to resolve all iterations in given layer "
                  "spec")));
}

TEST(IdentifierTemplate, CanResolveAtTheEnclosingState) {
  // The template reads the 4 of the outer state and not the 1 of the inner one. The outer state
  // has none around it, so resolving there throws until setzeOffeneIndizes puts 7 in the open
  // place and no state is needed.
  RuleFieldAccess access;
  access.feld("F").usb(kNoUsb).index(kIndexFromState).aeussererKontext(true);
  const IterationState outer({kNoUsb, 4});
  EXPECT_EQ(access.build().resolve(IterationState({kNoUsb, 1}, "", &outer)), Id("F", {4}, kNoUsb));
  EXPECT_THROW(access.build().resolve(outer), std::invalid_argument);
  EXPECT_EQ(access.setzeOffeneIndizes(7).build().resolve(outer), Id("F", {7}, kNoUsb));
}

TEST(LayerSpec, TakesOpenLevelsFromTheState) {
  // A level of {-1, -1} is open and takes the state's value at its position as start and end. The
  // fixed level 1 to 5 ignores the 7.
  const LayerSpec specs = {{-1, -1}, {1, 5}, {-1, -1}};
  const LayerBounds bounds =
      layerSpecToStartEndIndices(resolveLayerSpec(specs, IndexVector{3, 7, 2}));
  EXPECT_THAT(bounds.starts, ElementsAre(3, 1, 2));
  EXPECT_THAT(bounds.ends, ElementsAre(3, 5, 2));
  // One value does not reach the open third level, and three starts need as many ends.
  EXPECT_THROW(resolveLayerSpec(specs, IndexVector{3}), std::invalid_argument);
  EXPECT_THROW(startEndIndicesToLayerSpecs(bounds.starts, {}), std::invalid_argument);
}

}  // namespace
}  // namespace velmorrules_45_0
