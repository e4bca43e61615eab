#include "ruleruntime/values/dates/display_settings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace velmorrules_45_0 {
namespace {

using testing::StrEq;
using testing::ThrowsMessage;

TEST(DarstellungsInformation, KeepsOneValuePerKeyAndField) {
  DarstellungsInformation information;
  EXPECT_THAT([&] { information.setWert("", "x"); },
              ThrowsMessage<std::runtime_error>(
                  StrEq("Ungueltiger (leerer) Schluessel fuer Darstellungsinformation (Schluessel "
                        "= '', Wert = 'x')")));
  EXPECT_TRUE(information.empty());

  information.setWert("K", "1");
  information.setWert("K", "2");
  information.setWert("K", "F", "3");
  EXPECT_EQ(information.getWert("K"), "2");
  EXPECT_EQ(information.getWert("K", "F"), "3");
  EXPECT_EQ(information.getWert("K", "G"), "null");
}

TEST(DarstellungsKonfiguration, TakesOnlyAPointOrACommaAsDecimalSeparator) {
  for (const std::string trenner : {";", ". ", "", "null"}) {
    DarstellungsInformation information;
    information.setWert("DezimalTrenner", trenner);
    EXPECT_THAT([&] { DarstellungsKonfiguration(',', information, 2017); },
                ThrowsMessage<UngueltigeDarstellungsInformationException>(StrEq(
                    "Ungueltiger Dezimaltrenner '" + trenner + "' in Darstellungsinformation.")));
  }
}

TEST(DarstellungsKonfiguration, OnlyALowerCaseJSwitchesOn) {
  DarstellungsInformation information;
  information.setWert("KonvertiereSteuernummer", "J");
  information.setWert("KonvertiereEnumerationen", "j");
  const DarstellungsKonfiguration konfiguration(',', information, 2017);
  EXPECT_FALSE(konfiguration.isKonvertiereSteuernummer());
  EXPECT_TRUE(konfiguration.isKonvertiereEnumerationen());
}

TEST(DarstellungsKonfiguration, ReadsDatesOnlyOnceThereIsASetting) {
  DarstellungsInformation information;
  EXPECT_EQ(DarstellungsKonfiguration(',', information, 2017)
                .konvertiereDatumZurDarstellung("bald", "dd.MM.yyyy", false),
            "bald");

  information.setWert("DatumTrenner", "-");
  information.setWert("DatumBereichTrenner", "/");
  information.setWert("DatumReihenfolge", "JMT");
  const DarstellungsKonfiguration iso(',', information, 2017);
  EXPECT_EQ(iso.konvertiereDatumZurDarstellung("24.12.2017", "dd.MM.yyyy", false), "2017-12-24");
  EXPECT_EQ(iso.konvertiereDatumVonDarstellung("2017-12-24", "dd.MM.yyyy", false), "24.12.2017");
}

}  // namespace
}  // namespace velmorrules_45_0
