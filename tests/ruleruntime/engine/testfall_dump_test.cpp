/*
 * Checks the debug dump of a validation run, which puts mode, data addresses and findings into one
 * XML line. TestfallDumpScope passes findings on to the caller's result and writes the dump when
 * it ends, while writeTestfallDump writes at once. The test case refers to the fixture's objects,
 * so what a test changes in them before the dump shows up in the output.
 */
#include "ruleruntime/engine/testfall_dump.h"

#include <array>
#include <stdexcept>
#include <string_view>

#include <gmock/gmock.h>

#include "ruleruntime/engine/daten_impl.h"
#include "ruleruntime/engine/validierungs_modus.h"
#include "support/fake_meta_data.h"
#include "support/recording_ergebnis.h"
#include "support/recording_logger.h"
#include "support/time_points.h"

namespace velmorrules_45_0 {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

/// Throws instead of writing its first debug lines.
class FailingLogger : public test_support::RecordingLogger {
 public:
  void debug(std::string_view text) override {
    // The counter drops on each call, so exactly the first calls fail, as many as were set, and
    // later lines are recorded.
    if (failures-- > 0) throw std::runtime_error("disk full");
    RecordingLogger::debug(text);
  }

  int failures = 0;
};

class TestfallDumpTest : public ::testing::Test {
 protected:
  TestfallDumpTest() { logger.debugEnabled = true; }

  const RtExternalIdentifier feld{"/A/B/C", 1, 5, kNoUsb};
  DatenImpl daten;
  Applikationsbedingungen bedingungen;
  ValidierungsModus modus{.aktuellesDatumFuerTest = test_support::at(5, 3, 2017, 12)};
  test_support::FakeMetaData meta;
  // Built from the members above, which must therefore stay declared before it.
  Testfall testfall{daten, std::nullopt, bedingungen, modus, meta};
  test_support::RecordingErgebnis ergebnis;
  FailingLogger logger;
};

TEST_F(TestfallDumpTest, LogsAddressesAndFindingsButNoValuesAlsoWhenTheRunThrows) {
  daten.addWert(feld, "secret");
  // The exception leaves after two findings. The scope is unwound on the way out, so the dump
  // still lists both of them, and the exception itself reaches the caller.
  const auto run = [&] {
    TestfallDumpScope scope(testfall, ergebnis, logger);
    // This text holds the five characters that XML reserves; the dump must show them as entities.
    scope.getErgebnis().addFehler({"/A/R", "7", feld, "a < 'b' & \"c\" > d"});
    scope.getErgebnis().addInfo({"/A/S", "8", feld, "", Fehlerkategorie::AUSLASSUNGS_FEHLER});
    throw std::runtime_error("broken rule");
  };
  EXPECT_THROW(run(), std::runtime_error);

  EXPECT_THAT(ergebnis.regelIds(), ElementsAre("7", "8"));
  // The stored value must not appear: of the data, just the address is written.
  EXPECT_THAT(
      logger.lines,
      ElementsAre(
          "debug: Validierungsergebnis (varn_21_2017 3.3): "
          R"(<Testfall aktiv="ja" nr="0" beschreibung="" methodName="checkAll">)"
          R"(<Modus pruefungsart="gesamtPruefung" regelart="ALLE" )"
          R"(aktuellesDatumFuerTest="05.03.2017"/>)"
          R"(<Daten><Feld name="/[]/A[1]/B[]/C[5]"/></Daten><Ergebnis>)"
          R"(<Fehler name="/[]/A[1]/B[]/C[5]" meldungsart="Fehler" id="7" regel="/A/R" )"
          R"(kategory="WERT_FEHLER" fehlerText="a &lt; &apos;b&apos; &amp; &quot;c&quot; &gt; d"/>)"
          R"(<Fehler name="/[]/A[1]/B[]/C[5]" meldungsart="Info" id="8" regel="/A/S" )"
          R"(kategory="AUSLASSUNGS_FEHLER" fehlerText=""/></Ergebnis></Testfall>)"));
}

TEST_F(TestfallDumpTest, ListsTheInputsOfAPartialValidation) {
  const RtExternalIdentifier container("/A/B", {3}, 7);
  const RtExternalIdentifier deep("/A/B/C", {1, 2, 3}, kNoUsb);
  const std::array<const IIdentifier*, 2> geaendert{&container, &deep};
  // Naming changed fields turns the method name from checkAll into check and lists these fields
  // ahead of the mode.
  testfall.geaenderteFelder = geaendert;
  bedingungen["Frist"] = nullptr;
  // A rule kind without a name is written as an empty attribute.
  modus.regelart = Regelart{7};
  // The information is given for the field C only. The dump warns about that first and then shows
  // it without the field.
  modus.darstellungsInformation.setWert("WertWahr", "C", "ja");

  writeTestfallDump(testfall, ErgebnisWrapper(ergebnis), logger);
  EXPECT_THAT(logger.lines,
              ElementsAre(HasSubstr("warn: Die DarstellungsInformation 'WertWahr' wurde fuer das "
                                    "Feld 'C' definiert."),
                          HasSubstr(R"(methodName="check"><Feld name="/[7]/A[3]/B[]"/>)"
                                    R"(<Feld name="/[]/A[1]/B[2]/C[3]"/><ApplBed appl="Frist"/>)"
                                    R"(<DarstellungsInfo WertWahr="ja" />)"
                                    R"(<Modus pruefungsart="gesamtPruefung" regelart="" )")));
}

TEST_F(TestfallDumpTest, SurvivesALoggerThatThrows) {
  // With one failure the dump is lost, but the replacement message gets through. With two, that
  // fails as well, and nothing may escape from the scope. So both rounds together leave a single
  // line.
  for (const int failures : {1, 2}) {
    logger.failures = failures;
    const TestfallDumpScope scope(testfall, ergebnis, logger);
  }
  EXPECT_THAT(logger.lines, ElementsAre("debug: Validierungsergebnis (varn_21_2017 3.3): Beim "
                                        "Erstellen der Debug-Ausgabe fliegt folgende Exception: "));
}

}  // namespace
}  // namespace velmorrules_45_0
