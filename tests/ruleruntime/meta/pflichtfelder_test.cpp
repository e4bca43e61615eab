#include "ruleruntime/meta/pflichtfelder.h"

#include <memory>
#include <new>

#include <boost/lexical_cast/bad_lexical_cast.hpp>
#include <gmock/gmock.h>

#include "generated/varn_21_2017/meta.h"
#include "ruleruntime/engine/addresses/paths.h"
#include "ruleruntime/meta/lokale_pflicht_info.h"
#include "ruleruntime/meta/sample_tables.h"
#include "support/failing_new.h"

namespace velmorrules_45_0 {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAreArray;

using Felder = std::vector<RtExternalIdentifier>;
using Texte = std::vector<std::string>;

struct Case {
  Felder vorhanden;
  Texte pflicht;
};

std::set<const IIdentifier*> alsParameter(const Felder& vorhanden) {
  std::set<const IIdentifier*> parameter;
  for (const IIdentifier& feld : vorhanden) parameter.insert(&feld);
  return parameter;
}

/// The answer as "name 1 2", with " @7" for a USB; "none" for an empty value. Takes its fields.
Texte alsTexte(const std::any& answer) {
  if (!answer.has_value()) return {"none"};

  Texte texte;
  for (const IIdentifier* owned : std::any_cast<const std::set<const IIdentifier*>&>(answer)) {
    const std::unique_ptr<const IIdentifier> feld(owned);
    EXPECT_THAT(feld->getName(), testing::StartsWith("/"));
    std::string& text = texte.emplace_back(letzterSchritt(feld->getName()));
    for (const int index : feld->getIndizes()) text += " " + std::to_string(index);
    if (feld->getUsb() != kNoUsb) text += " @" + std::to_string(feld->getUsb());
  }
  return texte;
}

Texte pflichtFelder(const IMetaDatenartVZApp& root, const Felder& vorhanden) {
  return alsTexte(root.getWertParams("PflichtFelder", {alsParameter(vorhanden)}));
}

TEST(PflichtFelder, FollowFromTheFormAndTheGroupThatAreFilledIn) {
  const varn_21_2017::Meta_varn_21_2017 root;
  for (const Case& c : std::vector<Case>{
           {{{"/GewSt1D/Allgemeine_Angaben/4100505", 1, 1, kNoUsb}},
            {"4100504 1 1", "4100301 1 0", "4100401 1 0"}},
           {{{"4100505", 1, 1, kNoUsb}, {"4100301", 1, 1, kNoUsb}}, {"4100301 1 0", "4100401 1 0"}},
           {{{"4101602", 1, 3, kNoUsb}}, {"4101601 1 3", "4100301 1 0", "4100401 1 0"}},
           {{{"4101602", 1, 6, kNoUsb}}, {"4100301 1 0", "4100401 1 0"}},
           {{{"4101602", 1, 3, kNoUsb}, {"4101602", 1, 2, kNoUsb}}, {"4100301 1 0", "4100401 1 0"}},
           {{{"4101003", 1, 2, 7}, {"4101008", 1, 1, kNoUsb}},
            {"4101009 1 0 @7", "4101002 1 0 @7", "4101103 1 0 @7"}},
           {{{"4100301", 1, 1, kNoUsb}, {"AbsName", 1, 1, kNoUsb}},
            {"4100301 0 0", "4100401 0 0", "ordNrArt 0 0", "unterfallart 0 0", "vorgang 0 0",
             "Zeitraum 0 0", "AbsName 0 0", "AbsStr 0 0", "AbsOrt 0 0"}},
           {{{"0100070", 1, 1, kNoUsb}}, {}},
           {{{"4101003", 1, 1, 1}, {"4101003", 1, 1, 2}}, {"none"}},
           {{{"/GewSt1D", 1, 1, kNoUsb}}, {"none"}},
           {{{"4100301", {}, kNoUsb}}, {"none"}},
           {{}, {"none"}},
       }) {
    EXPECT_THAT(pflichtFelder(root, c.vorhanden), UnorderedElementsAreArray(c.pflicht));
  }
  EXPECT_FALSE(root.getWertParams("PflichtFelder", {}).has_value());
  EXPECT_FALSE(root.getWertParams("PflichtFelder", {5}).has_value());
}

// Fields whose need could not be worked out for want of memory are no fields that are not needed:
// taken for none, a missing one would go unreported.
TEST(PflichtFelder, LetALackOfMemoryPass) {
  const varn_21_2017::Meta_varn_21_2017 root;
  const Felder vorhanden = {{"4101602", 1, 3, kNoUsb}};
  const Texte pflicht = {"4101601 1 3", "4100301 1 0", "4100401 1 0"};
  ASSERT_THAT(pflichtFelder(root, vorhanden), UnorderedElementsAreArray(pflicht));
  const ParameterListe parameter = {alsParameter(vorhanden)};
  int ranOut = 0;
  bool reachedTheEnd = false;
  for (long number = 0; !reachedTheEnd; ++number) {
    std::any answer;
    try {
      const auto run = [&] { answer = root.getWertParams("PflichtFelder", parameter); };
      reachedTheEnd = test_support::failingAllocation(number, run);
    } catch (const std::bad_alloc&) {
      ++ranOut;
      continue;
    }
    EXPECT_THAT(alsTexte(answer), UnorderedElementsAreArray(pflicht)) << number;
  }
  EXPECT_GT(ranOut, 0);
}

TEST(PflichtFelder, MayHoldInSomeCopiesOfAFormOnly) {
  const std::array lfdNummern = {1, 3};
  SampleTables tables;
  tables.betrag().pflichtfeld = std::span(lfdNummern).last(1);
  tables.betrag().vordruckPflichtfeld = lfdNummern;
  auto root = tables.build();
  const auto person = [](int lfdNr) { return RtExternalIdentifier("person", {lfdNr, 1, 1}, 4); };
  EXPECT_THAT(pflichtFelder(root, {person(1)}), ElementsAre("none"));

  root.setAdditivPflichtfeld({});
  for (const Case& c : std::vector<Case>{
           {{person(3)}, {"betrag 3 0 0 @4"}},
           {{person(2)}, {}},
           {{person(2), person(3)}, {"betrag 1 0 0 @4", "betrag 3 0 0 @4"}},
           {{person(1), {"h1", 1, 1, kNoUsb}}, {"betrag 3 0 0"}},
       }) {
    EXPECT_THAT(pflichtFelder(root, c.vorhanden), UnorderedElementsAreArray(c.pflicht));
  }
}

TEST(MetaLokalePflichtInfo, FillsItsWildcardsFromTheFieldsInRange) {
  const auto root = SampleTables().build();
  const MetaLokalePflichtInfo info(root.getMetaDataValidierung(),
                                   parseIdentifierPatternListe("person[-1][-1,-1,1]"),
                                   parseIdentifierPatternListe("betrag[-1][-1,-1,2]"), "1-2", "");
  const auto pflicht = [&](const IndexVector& indizes) {
    std::set<RtInternalIdentifier> ergebnis;
    info.addPflichtfelder({RtInternalIdentifier("person", indizes, 5)}, 5, ergebnis);
    return ergebnis;
  };
  EXPECT_THAT(pflicht({2, 7, 1}), ElementsAre(RtInternalIdentifier("betrag", {2, 7, 2}, 5)));
  EXPECT_THAT(pflicht({3, 7, 1}), IsEmpty());
  EXPECT_THAT(pflicht({2}), IsEmpty());
  EXPECT_THROW(pflicht({}), std::out_of_range);
}

TEST(MetaLokalePflichtInfo, RefusesAMalformedRange) {
  for (const std::string_view text : {"a-5", "5", "1-", "-5"}) {
    EXPECT_THROW(parseIndexBereich(text), boost::bad_lexical_cast) << text;
  }
}

}  // namespace
}  // namespace velmorrules_45_0
