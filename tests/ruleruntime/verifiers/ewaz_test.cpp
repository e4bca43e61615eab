/*
 * Checks the verifier for EinheitswertAktenzeichen: the id it gives for good and faulty numbers,
 * the conversion between stored and screen form in both directions, and the office tables behind
 * it. An id of 0 means accepted. A conversion answers with a value and a reason, and the reason is
 * empty on success. The tests hand in a fake source of tax office data, which some of them alter
 * before they call the verifier.
 */
#include "ruleruntime/verifiers/ewaz.h"

#include <map>
#include <stdexcept>
#include <string>
#include <tuple>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ruleruntime/verifiers/ewaz_tables.h"
#include "support/fake_defdaten.h"
#include "support/verifier_cases.h"

namespace velmorrules_45_0 {
namespace {

using test_support::expectIds;
using testing::FieldsAre;
using testing::ThrowsMessage;

class EWAz : public testing::Test {
 protected:
  const IFeldtypVordefiniert& verifier = EWAzVerifier::getInstance();
  test_support::FakeDefdaten defdaten;
};

// Several rows sit right at a limit. After 2171 and a 0, the three digits 001 and 898 pass, while
// 000 and 899 give 1601. 9101512345678901233 gives 1602 and not the 1606 of 9102512345678901233,
// so an unknown office is reported ahead of an unsuitable fifth digit.
TEST_F(EWAz, NamesTheFirstFault) {
  expectIds("EinheitswertAktenzeichen", &defdaten,
            {{0,
              {"9102412345678901233", "2801412345678901236", "2313412345678901231",
               "510151231567899", "1121081508150", "2171000108159", "2171089808151"}},
             {1601,
              {"", "9", "1a02412345678901233", "1202412345678901233", "910241234567890123",
               "1121081508150000000", "9102112345678901233", "510151232567899", "2171000008159",
               "2171089908151"}},
             {1602, {"9002412345678901238", "9101412345678901233", "9101512345678901233"}},
             {1603,
              {"9102412345678901234", "2801412345678901235", "2313412345678901239",
               "510151231567891", "510151233567899", "1121081508151"}},
             {1606, {"9102512345678901233", "1121481508150"}}});
}

TEST_F(EWAz, AcceptsTheHostsTestOffices) {
  // Without this entry the same number gives 1602, as in the test above.
  defdaten.testOffices = {9002};
  EXPECT_EQ(verifier.verify("9002412345678901238", &defdaten), 0);
}

// The screen form drops the leading digits that mark the Land and also the fifth digit; the
// letters behind the @ bring both back. 9102 4 12345678901233 turns into 102 12345678901233@BY,
// and 1121 0 81508150 into 21 81508150@BE.
TEST_F(EWAz, ConvertsToTheScreenFormAndBackWithOrWithoutSeparators) {
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"9102412345678901233", "10212345678901233@BY", "102-123-4567-890-123-3@BY"},
      {"2801412345678901236", "0112345678901236@BW", "01/123/4567.890 123-6@BW"},
      {"510151231567899", "1011231567899@NW", "101/123-1-56789.9@NW"},
      {"1121081508150", "2181508150@BE", "21/815/08150@BE"}};
  for (const auto& [stored, plain, grouped] : cases) {
    EXPECT_THAT(verifier.convertToOberflaeche(stored, &defdaten), FieldsAre(plain, ""));
    EXPECT_THAT(verifier.convertFromOberflaeche(plain, &defdaten), FieldsAre(stored, ""));
    EXPECT_THAT(verifier.convertFromOberflaeche(grouped, &defdaten), FieldsAre(stored, ""));
  }
  // Only a 9 opens the mask's second grouping.
  EXPECT_EQ(verifier.convertFromOberflaeche("102-123-956-7890-123-3@BY", &defdaten).wert,
            "9102412395678901233");
}

TEST_F(EWAz, ReturnsWhatItCannotConvertWithTheReason) {
  const std::string reason = "Sie haben ein ungültiges Aktenzeichen angegeben.";
  // The input comes back unchanged beside the reason. BY has no @, so it counts as the Land, with
  // no number before it.
  for (const char* screen :
       {"", "10212345678901233@", "102-123-456-7890-123-3@BY", "21//815/08150@BE", "BY"}) {
    EXPECT_THAT(verifier.convertFromOberflaeche(screen, &defdaten), FieldsAre(screen, reason));
  }
  EXPECT_THAT(verifier.convertToOberflaeche("9102", &defdaten),
              FieldsAre("9102", "Konvertiere nur gültige Aktenzeichen. " + reason));
}

TEST_F(EWAz, ThrowsForAnUnknownLandOrWithoutTaxOfficeData) {
  defdaten.unknownKuerzel = "BY";
  // Without an @ the whole input is taken for the Land, hence 102123 in the message. Case matters:
  // bw is refused although BW is known.
  const std::map<std::string, std::string> cases = {
      {"1@FR", "FR"}, {"1@bw", "bw"}, {"10212345678901233@BY", "BY"}, {"102123", "102123"}};
  for (const auto& entry : cases) {
    EXPECT_THAT([&] { verifier.convertFromOberflaeche(entry.first, &defdaten); },
                ThrowsMessage<std::invalid_argument>("Das übergebene Bundeslandkürzel \"" +
                                                     entry.second + "\" ist nicht gültig."));
  }
  // Null data throws even for an empty value, so it is noticed before the value is judged.
  EXPECT_THROW(verifier.verify("", nullptr), std::invalid_argument);
  EXPECT_THROW(verifier.convertFromOberflaeche("", nullptr), std::invalid_argument);
  EXPECT_THROW(verifier.convertToOberflaeche("", nullptr), std::invalid_argument);
}

TEST(EWAzTables, HoldTheOfficesOfEveryLand) {
  const std::map<int, std::size_t> offices = {{10, 3},  {11, 96}, {21, 22}, {22, 1},  {23, 56},
                                              {24, 2},  {26, 47}, {27, 22}, {28, 75}, {30, 13},
                                              {31, 14}, {32, 21}, {40, 10}, {41, 11}, {51, 83},
                                              {52, 83}, {53, 84}, {90, 0},  {91, 44}, {92, 34}};
  // Key 90 answers with an empty table here, whereas creating a table for it throws in the next
  // test.
  for (const auto& [key, size] : offices) EXPECT_EQ(getFinanzamtsnummern(key).size(), size) << key;
}

TEST(EWAzTables, RefuseAnUnknownKeyOrMaskCharacter) {
  EXPECT_THROW(createFinanzamtsnummern(90), std::invalid_argument);
  EXPECT_THROW(compilePseudoRegex("ZZ.Z"), std::domain_error);
}

}  // namespace
}  // namespace velmorrules_45_0
