/*
 * Checks the verifiers for Steuernummer and Bundessteuernummer against a fake source of tax office
 * data. That source supplies the known offices, the exclusion patterns, the check digit method and
 * the screen format, and tests replace single parts of it to provoke one outcome. A number passes
 * through form, office, district, patterns and check digit, and the first fault decides the id.
 * Broken tax office data throws, whereas a faulty number is answered with an id or a reason.
 */
#include "ruleruntime/verifiers/steuernummer.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/fake_defdaten.h"
#include "support/verifier_cases.h"

namespace velmorrules_45_0 {
namespace {

using test_support::expectIds;
using testing::ElementsAre;
using testing::ThrowsMessage;

class Steuernummer : public testing::Test {
 protected:
  int verify(std::string_view wert) const { return verifier.verify(wert, &defdaten); }

  const IFeldtypVordefiniert& verifier = SteuernummerVerifier::getInstance();
  // GoogleTest builds a new fixture for each test, so a replaced method, pattern or format does
  // not leak into the next one.
  test_support::FakeDefdaten defdaten;
};

// Stored form beside screen form. 9181 0 815 08155 is shown as 181/815/08155@91, without the
// leading 9 and the fifth digit. 5133 0 8150 8159 has four digits in the middle group, and 2613
// becomes 013, filled up with a zero.
constexpr std::pair<std::string_view, std::string_view> kOnePerLand[] = {
    {"1010081508182", "010/815/08182@10"}, {"1121081508150", "21/815/08150@11"},
    {"2129081508158", "29/815/08158@21"},  {"2202081508156", "02/815/08156@22"},
    {"2324081508151", "24/815/08151@23"},  {"2475081508152", "75/815/08152@24"},
    {"2613081508153", "013/815/08153@26"}, {"2722081508154", "22/815/08154@27"},
    {"2893081508152", "93/815/08152@28"},  {"3048081508155", "048/815/08155@30"},
    {"3101081508154", "101/815/08154@31"}, {"3201012312340", "201/123/12340@32"},
    {"4079081508151", "079/815/08151@40"}, {"4151081508156", "151/815/08156@41"},
    {"5133081508159", "133/8150/8159@51"}, {"9181081508155", "181/815/08155@91"}};

TEST_F(Steuernummer, AcceptsExactlyOneCheckDigitInEveryLand) {
  for (const auto& [stored, screen] : kOnePerLand) {
    // Keeps the first twelve digits and counts the thirteenth from 0 to 9; the loop ends when it
    // becomes the character behind 9.
    for (std::string wert = std::string(stored.substr(0, 12)) + '0'; wert[12] <= '9'; ++wert[12]) {
      EXPECT_EQ(verify(wert), wert == stored ? 0 : 1005) << wert;
    }
  }
}

// For these stems the method arrives at 10, which no single digit can express, so the whole series
// is refused.
TEST_F(Steuernummer, AcceptsNoCheckDigitWhereTheMethodExpectsTen) {
  for (const std::string stem : {"918108150804", "513308150816"}) {
    for (char digit = '0'; digit <= '9'; ++digit) EXPECT_EQ(verify(stem + digit), 1005) << stem;
  }
}

TEST_F(Steuernummer, NamesTheFirstFault) {
  // The bare 9198 does not stop 9198012345675, so a pattern has to cover the whole number and not
  // just its start.
  defdaten.negativmuster = {{"9198", ""}, {"9181[0-9]{9}", "9198[0-9]{9}"}};
  // 9181081508154 also has a wrong check digit but gives 1004, so the patterns are consulted
  // first. Under 1003 the district digits behind the fifth digit are all zero: 000 for 9181 and
  // 0000 for 5133.
  expectIds("Steuernummer", &defdaten,
            {{0, {"9198012345675"}},
             {1001, {"", "123", "9181181508155", "91810815081550", "918108150815x"}},
             {1002, {"1234081508155"}},
             {1003, {"9181000008155", "5133000008159"}},
             {1004, {"9181081508155", "9181081508154"}}});
  // This query stems from 9198012345675: Land 91, office 9198 and district 123.
  EXPECT_THAT(defdaten.lastMethodQuery, ElementsAre(91, 9198, 123));
}

// With data, office 1234 would give 1002. Without it only the form counts, and there the fifth
// digit 1 of 9181181508155 is still a fault.
TEST_F(Steuernummer, ChecksOnlyTheSyntaxWithoutTaxOfficeData) {
  expectIds("Steuernummer", nullptr, {{0, {"1234000008154"}}, {1001, {"9181181508155"}}});
}

TEST_F(Steuernummer, ThrowsForBrokenTaxOfficeData) {
  const auto check = [&] { verify("9181081508155"); };
  const std::vector<int> eleven(11, 1);
  const std::vector<int> ones(12, 1);
  const std::vector<int> negative(12, -1);

  // The method name is unknown as well, yet the complaint is about the eleven factors, so their
  // number is checked first.
  defdaten.method = {"unbekannt", eleven};
  EXPECT_THAT(check, ThrowsMessage<std::runtime_error>(
                         "Der Array mit den im Pruefziffernverfahren notwendigen Faktoren hat "
                         "nicht die erwartete Laenge 12."));
  defdaten.method = {"2er-Verfahren", negative, ones};
  EXPECT_THAT(check, ThrowsMessage<std::domain_error>("Parameter ist negativ."));
  defdaten.method = {"2er-Verfahren", ones, negative};
  EXPECT_THROW(check(), std::domain_error);
  // The negative summands from the step above are still in place. That the pattern's message
  // appears shows that patterns are read before the method is applied.
  defdaten.negativmuster = {{"9(", ""}};
  EXPECT_THAT(check, ThrowsMessage<std::runtime_error>(
                         "Das Negativmuster \"9(\" hat eine ungueltige Syntax."));
}

TEST_F(Steuernummer, IgnoresSurplusSummandsButNotAMisspeltMethod) {
  defdaten.method = varn::host::checkDigitMethod(28, 2893, 815);
  std::vector<int> summands(defdaten.method->summands.begin(), defdaten.method->summands.end());
  // The added sevens would shift the check digit if they were counted.
  summands.resize(20, 7);
  defdaten.method->summands = summands;
  EXPECT_EQ(verify("2893081508152"), 0);

  // Names are compared exactly: one trailing space makes the method unknown, which refuses the
  // number instead of throwing.
  defdaten.method->name = "2er-Verfahren ";
  EXPECT_EQ(verify("2893081508152"), 1005);
}

TEST_F(Steuernummer, ConvertsToTheScreenFormOfEveryLandAndBack) {
  for (const auto& [stored, screen] : kOnePerLand) {
    EXPECT_THAT(verifier.convertToOberflaeche(stored, &defdaten), testing::FieldsAre(screen, ""));
    EXPECT_THAT(verifier.convertFromOberflaeche(screen, &defdaten), testing::FieldsAre(stored, ""));
  }
  // Group lengths come first, then the prefix and the three separators. The digits 181, 815, 0815
  // and 5 are thus joined to Nr 181-815_0815:5, and @91 follows.
  defdaten.format = {3, 3, 4, "Nr ", "-", "_", ":"};
  EXPECT_EQ(verifier.convertToOberflaeche("9181081508155", &defdaten).wert, "Nr 181-815_0815:5@91");
  EXPECT_EQ(verifier.convertFromOberflaeche("Nr 181-815_0815:5@91", &defdaten).wert,
            "9181081508155");
}

TEST_F(Steuernummer, ReturnsWhatItCannotConvertWithTheReason) {
  // Separators are required here, so 18181508155@91 fails. Behind the @ exactly one known Land
  // number must stand, not letters such as BY.
  for (const char* screen : {"281/815/08155@91", "181/815/08155@", "181/815/08155@BY",
                             "181/815/08155@12", "18181508155@91", "181/815/08155@91@91"}) {
    EXPECT_THAT(
        verifier.convertFromOberflaeche(screen, &defdaten),
        testing::FieldsAre(
            screen, "Feld '$<fieldName>$': Sie haben eine ungültige Steuernummer angegeben."));
  }
  EXPECT_THAT(verifier.convertToOberflaeche("9181081508154", &defdaten),
              testing::FieldsAre("9181081508154", "Konvertiere nur gültige Steuernummmern."));

  defdaten.format = {3, 3, 4, "(", "/", "/"};
  EXPECT_FALSE(verifier.convertFromOberflaeche("(181/815/08155@91", &defdaten).isErfolgreich());
}

TEST_F(Steuernummer, RefusesToConvertWithoutTheLandOrTaxOfficeData) {
  // A missing @ throws, while an @ with nothing behind it only returns a reason, as in the test
  // above.
  EXPECT_THAT([&] { verifier.convertFromOberflaeche("181/815/08155", &defdaten); },
              ThrowsMessage<std::runtime_error>(
                  "Der uebergebene String \"181/815/08155\" muss neben der Steuernummer in "
                  "Oberflaechendarstellung, getrennt durch das Zeichen '@', auch die "
                  "Bundeslandnummer enthalten."));
  // Unlike verify, a conversion cannot do without the data, because the screen format comes from
  // it.
  EXPECT_THROW(verifier.convertFromOberflaeche("181/815/08155@91", nullptr), std::runtime_error);
  EXPECT_THROW(verifier.convertToOberflaeche("9181081508155", nullptr), std::runtime_error);
}

TEST(Bundessteuernummer, IsATaxNumberOfItsOwnOffice) {
  const test_support::FakeDefdaten defdaten;
  // Every fault shares the id 301. 9181081508155 is a correct Steuernummer but belongs to another
  // office, so it is refused here.
  expectIds("Bundessteuernummer", &defdaten,
            {{0, {"9116081508157"}}, {301, {"9116081508156", "9181081508155", "91160", ""}}});
  // The method is asked for with -1 in place of the office number 9116.
  EXPECT_THAT(defdaten.lastMethodQuery, ElementsAre(91, -1, 815));
  expectIds("Bundessteuernummer", nullptr, {{0, {"abc"}}});
}

}  // namespace
}  // namespace velmorrules_45_0
