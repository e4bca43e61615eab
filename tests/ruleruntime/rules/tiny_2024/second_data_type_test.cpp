#include <any>
#include <array>
#include <string>

#include <gmock/gmock.h>

#include "ruleruntime/rules/datenart_validator.h"
#include "ruleruntime/rules/tiny_2024/declaration.h"
#include "support/recording_logger.h"

namespace tiny_2024 {
namespace {

using testing::ElementsAre;

TEST(SecondDataType, ValidatesADeclarationFromItsTablesAlone) {
  const vr::DatenartValidator validator(kDatenart);
  EXPECT_EQ(validator.getMeta().getName(), "demo_7_2024_45.0.0");
  EXPECT_EQ(std::any_cast<std::string>(validator.getWert("VZ")), "2024");

  // Item 3 lacks its name, and the amount of item 4 is no number.
  const vr::DatenImpl daten =
      datenOf({{"name@1", "Miete"}, {"betrag@1", "500"}, {"betrag@3", "20"}, {"betrag@4", "2x"}});
  test_support::RecordingErgebnis ergebnis;
  test_support::RecordingLogger logger;
  validator.checkAll(daten, {}, ergebnis, {}, logger);
  EXPECT_THAT(summarise(ergebnis), ElementsAre("formal! betrag@4", "1? name@3"));
  EXPECT_EQ(ergebnis.findings.back().meldung, "Zu einem Betrag gehört ein Name.");
  EXPECT_EQ(ergebnis.findings.back().regelName, "/Liste/Posten/Posten_1");

  ergebnis.findings.clear();
  const vr::RtExternalIdentifier name = at("name@3");
  const vr::RtExternalIdentifier betrag = at("betrag@3");
  const std::array<const vr::IIdentifier*, 2> changed{&name, &betrag};
  validator.check(daten, changed, {}, ergebnis, {}, logger);
  EXPECT_THAT(summarise(ergebnis), ElementsAre("1? name@3"));
}

}  // namespace
}  // namespace tiny_2024
