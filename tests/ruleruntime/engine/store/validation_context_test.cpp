/*
 * Exercises the tables and stores that a validation run fills with identified values: key
 * numbering, instance sets, prefix lookup, internal USB numbers, index values and the context that
 * brings them together. The plain tables are checked against ordered standard containers or
 * literal keys. The fixture tests share meta, kontext and the helpers id and put, and some change
 * meta between two queries of one store to show that it is read late. In the context tests, values
 * or formal errors are registered first, then completed by registriereStandardwerte or
 * uebernehmeFormalFehler where a test needs that, and only then queried.
 */
#include "ruleruntime/engine/store/validation_context.h"

#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <boost/lexical_cast/bad_lexical_cast.hpp>
#include <gmock/gmock.h>

#include "support/engine_run.h"
#include "support/table.h"

namespace velmorrules_45_0 {
namespace {

using ::testing::ElementsAre;
using ::testing::SizeIs;

using ValidationContextTest = test_support::EngineRun;
using FieldIndexRegistryTest = test_support::EngineRun;
using IndexFieldStoreTest = test_support::EngineRun;

// A std::map serves as the model: a new key gets the count of distinct keys seen so far as its
// number, and a repeated key keeps the number it already has.
TEST(KeyTable, NumbersKeysAsAnOrderedMapWould) {
  // The fixed seed gives the same engine sequence on each run, so a failing round can be repeated.
  std::mt19937 random(1);
  std::uniform_int_distribution<int> level(-3, 6);
  KeyTable table;
  std::map<IndexVector, std::size_t> expected;
  for (int round = 0; round < 5000; ++round) {
    // USBs that are multiples of every bucket count all collide.
    IndexVector key{level(random) * 65536};
    // Key lengths cycle from one to seven levels: round 6 appends six, round 7 none. Keys that are
    // prefixes of others therefore meet in one table, and the ten possible one-level keys soon
    // repeat.
    for (int length = round % 7; length > 0; --length) key.push_back(level(random));

    ASSERT_EQ(table.contains(key), expected.contains(key));
    // The size is taken before the insertion, so the first key gets 0. For a known key try_emplace
    // leaves the stored number alone, which is what insert has to report below.
    const auto [entry, isNew] = expected.try_emplace(key, expected.size());
    const KeyTable::Insertion insertion = table.insert(key);
    ASSERT_EQ(insertion.isNew, isNew);
    ASSERT_EQ(insertion.number, entry->second);
  }
  // Reading back after the last round shows that a number still leads to its key after thousands
  // of later insertions.
  for (const auto& [key, number] : expected) ASSERT_EQ(IndexVector(table[number]), key);
}

TEST(ExternalInstanceSet, HoldsEachInstanceOnceAndGivesThemBackInTheirOrder) {
  // The fourth and seventh entries repeat earlier ones. Several others differ from an earlier one
  // only in the USB, in one index or by an extra level, so a comparison that ignored any of these
  // would merge them.
  const std::vector<RtExternalIdentifier> arriving = {
      {"/U/UZahl", 2, 1, 4},     {"/U/UText", {3, 1}, 4},    {"/U/UZahl", 1, 1, 4},
      {"/U/UZahl", 2, 1, 4},     {"/U/UZahl", 2, 1, 3},      {"/A/P/Lohn", {1, 3, 1}, kNoUsb},
      {"/U/UText", {3, 1}, 4},   {"/U/UZahl", 2, 1, -2},     {"/A/P/Lohn", {1, 2, 1}, kNoUsb},
      {"/A/P/Lohn", {1, 12}, 0}, {"/U/UZahl", {2, 1, 1}, 4},
  };
  ExternalInstanceSet set;
  std::set<RtExternalIdentifier> expected;
  std::vector<RtExternalIdentifier> firsts;
  for (const RtExternalIdentifier& instanz : arriving) {
    const bool isNew = expected.insert(instanz).second;
    ASSERT_EQ(set.insert(instanz), isNew) << instanz.getName();
    if (isNew) firsts.push_back(instanz);
  }
  ASSERT_EQ(set.size(), firsts.size());
  // Numbers follow the first arrival; a refused duplicate uses none up.
  for (std::size_t number = 0; number < firsts.size(); ++number) {
    EXPECT_EQ(set[number], firsts[number]) << number;
  }
  // The set itself is not reordered: inOrder gives the numbers in sorted sequence, and they must
  // lead to the instances as std::set iterates over them.
  std::vector<RtExternalIdentifier> inOrder;
  for (const std::size_t number : set.inOrder()) inOrder.push_back(set[number]);
  EXPECT_THAT(inOrder, ::testing::ElementsAreArray(expected));
}

TEST(InstancePrefixTable, KnowsEveryPrefixAndCanDisregardALevel) {
  InstancePrefixTable table;
  // Adding a full key also makes its shorter, non-empty leading parts known, which the loop over
  // the known keys relies on.
  table.addInstanz(IndexVector{-2, 1, 2, 1});
  table.addInstanz(IndexVector{-2, 1, 5, 1});
  // Level 1 is counted without the leading entry, so the 7 is disregarded. It matches neither 2
  // nor 5, but the rest, -2, 1 and a final 1, was added.
  EXPECT_TRUE(table.enthaeltMitSemantik(IndexVector{-2, 1, 7, 1}, 1));
  EXPECT_FALSE(table.enthaeltMitSemantik(IndexVector{-2, 1, 7, 2}, 1));
  // A key that ends with the disregarded level is no match, although its remainder -2, 1 is a
  // known prefix.
  EXPECT_FALSE(table.enthaeltMitSemantik(IndexVector{-2, 1, 3}, 1));
  for (const IndexVector& key : {IndexVector{-2}, {-2, 1}, {-2, 1, 5}, {-2, 1, 2, 1}}) {
    EXPECT_TRUE(table.enthaelt(key));
  }
  for (const IndexVector& key : {IndexVector{}, {-2, 2}, {-2, 1, 2, 1, 1}}) {
    EXPECT_FALSE(table.enthaelt(key));
  }
}

// Internal numbers start at 1 and are shared by the fields UText and UZahl: 7 becomes 1, 3 becomes
// 2, and the second 7 adds nothing.
TEST_F(FieldIndexRegistryTest, NumbersUsbsInTheOrderTheyAreMet) {
  FieldIndexRegistry registry(meta);
  for (const char* text : {"UText@7@1@1", "UZahl@3@1@1", "UZahl@7@1@1"}) {
    registry.registriereUsb(id(text), "1");
  }
  // Queries can extend the numbering. The USB 9 was not registered and gets the next number, 3,
  // which the reverse lookup below then turns back into 9. The 0 stays 0, and Text keeps its 8.
  for (const auto& [text, usb] : test_support::Table<int>{{"UText@3@1@1", 2},
                                                          {"UText@7@1@1", 1},
                                                          {"UText@0@1@1", 0},
                                                          {"Text@8@1@1", 8},
                                                          {"UText@9@1@1", 3}}) {
    EXPECT_EQ(registry.toInternalUsb(id(text)), usb) << text;
  }
  EXPECT_EQ(registry.toExternalUsb(id("UText@3@1@1")), 9);
  // An internal number that was not given out has fallbacks instead of an exception: 1 as the
  // external USB, and 0 as its text.
  EXPECT_EQ(registry.toExternalUsb(id("UText@5@1@1")), 1);
  EXPECT_EQ(registry.getExternalUsbText(2), "3");
  EXPECT_EQ(registry.getExternalUsbText(5), "0");
  EXPECT_FALSE(registry.hasUsbIndexKonflikt());
}

TEST_F(FieldIndexRegistryTest, NumbersTheValuesOfUsbIndexFields) {
  // For a field named here the value decides the internal USB: the USBs 4 and 6 both hold 50 and
  // so share the number 1.
  meta.usbIndexFeldNamen = {"UZahl"};
  FieldIndexRegistry registry(meta);
  // This text is accepted because UText is no USB index field. For UZahl the value must convert to
  // a number, as the 5a below shows.
  registry.registriereUsb(id("UText@4@1@1"), "no number");
  registry.registriereUsb(id("UZahl@4@1@1"), "50");
  registry.registriereUsb(id("UZahl@6@2@1"), "50");
  EXPECT_THROW(registry.registriereUsb(id("UZahl@5@1@1"), "5a"), boost::bad_lexical_cast);

  EXPECT_EQ(registry.toInternalUsb(id("UZahl@4@0@1")), 1);
  // Internal USB 1 stands for two external ones, so the next index has to settle which is meant:
  // index 1 leads to 4, index 2 to 6.
  EXPECT_EQ(registry.toExternalUsb(id("UZahl@1@1@1")), 4);
  EXPECT_EQ(registry.toExternalUsb(id("UZahl@1@2@1")), 6);
  EXPECT_EQ(registry.getExternalUsbText(1), "50");
  EXPECT_FALSE(registry.hasUsbIndexKonflikt());

  // No index value was registered for USB 9. The lookup still hands out the next number but raises
  // the conflict flag, which is why the flag is checked as false before this call.
  EXPECT_EQ(registry.toInternalUsb(id("UZahl@9@1@1")), 2);
  EXPECT_TRUE(registry.hasUsbIndexKonflikt());
}

TEST_F(IndexFieldStoreTest, TakesEverySpellingOfANumberAsOne) {
  IndexFieldStore store(meta);
  // Leading zeros go, and so do trailing ones after the comma; a zero also loses its sign and its
  // comma. The zeros of 100 stay because they stand before any comma.
  for (const auto& [text, normal] : test_support::Table<std::string>{
           {"-0012,300", "-12,3"}, {"0,50", ",5"}, {"0,00", "0"}, {"-0", "0"}, {"100", "100"}}) {
    EXPECT_EQ(store.normalisiereWert("Zahl", text), normal);
  }
  EXPECT_EQ(store.normalisiereWert("Text", "007"), "007");

  // With a number format Person is stored and searched in normal form, so the stored 001 is found
  // by 1,0 in repetition 2. The same value under the outer index 2 stays unknown.
  meta.felder["Person"].format = &meta.zahl;
  store.erfasseWert(id("Person@-2@1@2@1"), "001");
  EXPECT_EQ(store.findeIndex("/A/P", IndexVector{1}, "1,0"), 2);
  EXPECT_EQ(store.findeIndex("/A/P", IndexVector{1}, "3"), kUnknownIndex);
  EXPECT_EQ(store.findeIndex("/A/P", IndexVector{2}, "1"), kUnknownIndex);

  // One further entry in the list of index fields ends the lookup in the same store, so the
  // metadata are consulted at query time and not only on construction.
  meta.container["/A/P"].indexFields.push_back(&meta.personFeld);
  EXPECT_EQ(store.findeIndex("/A/P", IndexVector{1}, "1,0"), kUnknownIndex);
}

TEST_F(IndexFieldStoreTest, AStandardValueNeedsASingleRepetitionWithoutIndexValue) {
  // Each call fills a new store, so the cases can't influence one another. The metadata are
  // captured by reference, so the change to Person further down applies to the last call.
  const auto standard = [&](const Texts& stored) {
    IndexFieldStore store(meta);
    for (const std::string_view text : stored) store.erfasseWert(id(text), "B");
    return store.ermittleStandardIndexFelder();
  };
  EXPECT_THAT(standard({"Lohn@-2@1@3@1"}), ElementsAre(id("Person@-2@1@3@1")));
  // In turn: two repetitions, an index value that is already there, an address without the
  // repetition's index, and a field marked explicitly mandatory each rule the standard value out.
  EXPECT_THAT(standard({"Lohn@-2@1@1@1", "Lohn@-2@1@2@1"}), SizeIs(0));
  EXPECT_THAT(standard({"Person@-2@1@3@1"}), SizeIs(0));
  EXPECT_THAT(standard({"Lohn@-2@1"}), SizeIs(0));
  meta.felder["Person"].explicitlyMandatory = true;
  EXPECT_THAT(standard({"Lohn@-2@1@3@1"}), SizeIs(0));
}

TEST_F(ValidationContextTest, KeepsTheFirstValueOfAnInstanceAndTheMaxima) {
  EXPECT_EQ(kontext.getMaxInstanz({"U"}), 0);
  // An address whose USB is -2 adds neither to the highest instance nor to the number of USBs.
  put("Text@-2@1@1");
  EXPECT_EQ(kontext.getMaxInstanz({"A"}), 0);
  EXPECT_EQ(kontext.getAnzahlUsb(), 0);

  kontext.registriereWert(id("UZahl@3@2@7"), "1.5", "1,5");
  // The second registration of the same address is ignored, both in the input text and in the
  // value.
  kontext.registriereWert(id("UZahl@3@2@7"), "2", "2");
  kontext.registriereWert(id("UText@3@1@1"), "x", "x");
  EXPECT_EQ(kontext.getEingabe(id("UZahl@3@2@7")), "1.5");
  EXPECT_EQ(kontext.getWert(id("UZahl@3@2@7")), "1,5");
  // Asking for a part that the value does not have yields an empty text, not the whole value.
  EXPECT_EQ(kontext.getWert(id("UZahl@3@2@7->K")), "");
  EXPECT_FALSE(kontext.hatWert(id("UZahl@3@2@6")));
  EXPECT_FALSE(kontext.hatWert(id("Unbekannt@3@2@7")));

  // Level 0 is the USB. Level 2 stays at 1 in spite of the 7, because the last index of a field is
  // kept apart from the levels.
  EXPECT_EQ(kontext.getMaxEbenenwert(0), 3);
  EXPECT_EQ(kontext.getMaxEbenenwert(1), 2);
  EXPECT_EQ(kontext.getMaxEbenenwert(2), 1);
  EXPECT_EQ(kontext.getMaxLetzterIndex(), 7);
  EXPECT_EQ(kontext.getMaxInstanz({"A", "U"}), 3);
  EXPECT_EQ(kontext.getAnzahlUsb(), 3);
  EXPECT_EQ(kontext.getAnzahlInstanzen("U", 3), 2);

  // The last index of a container is an instance number, so here 8 raises level 2 and leaves the
  // highest row of a field at 7.
  kontext.registriereWert(id("/A/P@-2@1@8"), "X", "X");
  EXPECT_EQ(kontext.getMaxEbenenwert(2), 8);
  EXPECT_EQ(kontext.getMaxLetzterIndex(), 7);
}

TEST_F(ValidationContextTest, KeepsTheHighestRowOfAFieldUnderEachInstance) {
  for (const char* text : {"UZahl@3@2@7", "UZahl@3@2@4", "UZahl@3@4@1", "UZahl@1@2@5"}) {
    kontext.registriereWert(id(text), "1", "1");
  }
  kontext.registriereWert(id("/A/P@-2@1@8"), "X", "X");
  const FeldEintrag& feld = kontext.getFeldEintrag("UZahl");
  // Rows 7 and 4 lie under 3, 2, so 7 wins there. A prefix that is unknown or too short, such as 3
  // alone, has no row at all.
  for (auto [praefix, row] : std::vector<std::pair<IndexVector, std::optional<int>>>{
           {{3, 2}, 7}, {{3, 4}, 1}, {{1, 2}, 5}, {{3, 3}, std::nullopt}, {{3}, std::nullopt}}) {
    EXPECT_EQ(feld.getMaxLetzterIndex(praefix), row) << ::testing::PrintToString(praefix);
  }
  EXPECT_EQ(kontext.getFeldEintrag("/A/P").getMaxLetzterIndex(IndexVector{-2, 1}), std::nullopt);
}

TEST_F(ValidationContextTest, AFormalErrorMarksItsInstanceButDoesNotCountAsOne) {
  // The order matters for the numbers below: USB 7 is met first and becomes 1, so the error's
  // external USB 4 becomes 2.
  put("UText@7@1@1");
  kontext.registriereFormalFehler(RtExternalIdentifier("/U/UZahl", 2, 1, 4));
  kontext.registriereFormalFehler(RtExternalIdentifier("/U/UZahl", 2, 1, 4));
  kontext.uebernehmeFormalFehler();

  EXPECT_TRUE(kontext.istFehlerhaft(id("UZahl@2@2@1"), false));
  EXPECT_FALSE(kontext.istFehlerhaft(id("UZahl@4@2@1"), false));
  // The container holds no error of its own; only with the flag set does the faulty field inside
  // it count. The repeated error is listed once.
  EXPECT_FALSE(kontext.istFehlerhaft(id("/U@2@2"), false));
  EXPECT_TRUE(kontext.istFehlerhaft(id("/U@2@2"), true));
  EXPECT_THAT(kontext.getFehlerhafteFelder(), SizeIs(1));
  EXPECT_EQ(kontext.getMaxInstanz({"U"}), 1);
}

TEST_F(ValidationContextTest, AMissingIndexFieldTakesItsStandardValue) {
  put("Lohn@-2@1@3@1", "500");
  kontext.registriereStandardwerte();
  // The gap is filled in repetition 3, where Lohn has its value. That row can then also be
  // addressed by the semantic index A, with -4 in the place of the number.
  EXPECT_EQ(kontext.getWert(id("Person@-2@1@3@1->Rolle")), "Erste");
  EXPECT_EQ(kontext.getWert(id("Lohn@-2@1@-4@1#\"A\"")), "500");
}

TEST_F(ValidationContextTest, AMissingIndexFieldIsErroneousInAPartialValidation) {
  const RtExternalIdentifier changed("/A/P/Lohn", {1, 3, 1}, kNoUsb);
  // Naming relevant fields makes the validation partial. The missing index field is then reported
  // as erroneous instead of being given its standard value.
  kontext.setRelevanteFelder(std::vector<const IIdentifier*>{&changed});
  put("Lohn@-2@1@3@1");
  kontext.registriereStandardwerte();
  EXPECT_FALSE(kontext.hatWert(id("Person@-2@1@3@1")));
  EXPECT_TRUE(kontext.istFehlerhaft(id("Person@-2@1@3@1"), false));
  // Repetition 5 was never registered: the query about the index field answers for the container's
  // repetitions as a whole.
  EXPECT_TRUE(kontext.istIndexfeldFehlerhaft(id("Person@-2@1@5@1")));
}

TEST_F(ValidationContextTest, TurnsASemanticIndexIntoItsRepetition) {
  put("Person@-2@1@4@1", "B");
  EXPECT_EQ(kontext.toExternalIdentifier(id("Lohn@-2@1@-4@1#\"B\"")),
            RtExternalIdentifier("/A/P/Lohn", {1, 4, 1}, kNoUsb));
  // No repetition holds A, so -5 takes the place of the index and the address matches no row. Text
  // has no index field to search, and just loses its semantic part.
  EXPECT_EQ(kontext.toNumerisch(id("Lohn@-2@1@-4@1#\"A\"")), Id("Lohn", {1, -5, 1}, kNoUsb));
  EXPECT_EQ(kontext.toNumerisch(id("Text@-2@1@1#\"A\"")), id("Text@-2@1@1"));
  // The index field's address drops what belongs to Lohn alone: USB 3 becomes -2 and row 7 becomes
  // 1, while the semantic index is kept.
  EXPECT_EQ(kontext.indexfeldIdentifier(id("Lohn@3@1@-4@7#\"B\"")), id("Person@-2@1@-4@1#\"B\""));
  EXPECT_THAT(kontext.zustandZuSemantik(IterationState({-2, 1, -6}), 2, "/A/P", "B").getIndizes(),
              ElementsAre(-2, 1, 4));
}

TEST_F(ValidationContextTest, TheAncestorsOfARelevantInstanceAreRelevant) {
  // The reference is taken once and shows what both calls add.
  const InstancePatterns& relevante = kontext.getRelevanteInstanzenJeName();
  kontext.registriereRelevanteVorfahren(id("Lohn@-2@1@3@1"), /*nichtPfadDV=*/true);
  EXPECT_THAT(*relevante.find("/A"), ElementsAre(IndexVector{-2, 1}));
  // With the flag off, the container of Lohn is listed under the shorter prefix -2, 1 as well as
  // under its own instance.
  kontext.registriereRelevanteVorfahren(id("Lohn@-2@1@3@1"), /*nichtPfadDV=*/false);
  EXPECT_THAT(*relevante.find("/A/P"), ElementsAre(IndexVector{-2, 1}, IndexVector{-2, 1, 3}));
}

}  // namespace
}  // namespace velmorrules_45_0
