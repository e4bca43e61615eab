/*
 * Checks the logging wrappers and the result adapter against recording doubles that keep what
 * reaches them. ValidationLogger asks the wrapped logger for its level as it goes, while
 * QuonLoggerImpl keeps the levels it found at the start and can also work without a logger behind
 * it. The result adapter filters by rule id before passing entries on.
 */
#include "ruleruntime/values/validation_logger.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ruleruntime/values/quon_adapters.h"
#include "support/format_harness.h"

namespace velmorrules_45_0 {
namespace {

using testing::ElementsAre;
using testing::MatchesRegex;

TEST(ValidationLogger, WritesTheRuleTraceOnlyWhileTraceIsEnabled) {
  test_support::RecordingLogger inner;
  const ValidationLogger logger(inner);
  // Run once with trace off and once with it on, so both runs make the same calls and only the
  // level differs.
  const auto traceARule = [&logger] {
    logger.regelWirdGeprueft("R");
    logger.regelFeuert("R", test_support::FieldF(), test_support::NamingDaten());
    logger.regelNichtAusgewertet("R", "Darum.");
    logger.logDauer("zop_R", logger.startTimer());
    logger.logDauer("zop_R", 3, logger.startTimer());
  };

  traceARule();
  // With trace off no time is taken, and 0 stands for it.
  EXPECT_EQ(logger.startTimer(), 0);
  EXPECT_THAT(inner.lines, ElementsAre());

  // The existing logger notices the change. The lines at info level depend on trace as well.
  inner.traceEnabled = true;
  traceARule();
  EXPECT_THAT(inner.lines,
              ElementsAre("trace: Regel 'R' wird geprueft.", "info: Regel 'R' feuert fuer 'F'",
                          "info: Regel <R> wird nicht ausgewertet. Darum.",
                          MatchesRegex("trace: zop_R: [0-9]+ microsec"),
                          MatchesRegex("trace: zop_R\\(3\\): [0-9]+ microsec")));
}

// The order of the calls is the order of the lines expected below.
void logEveryLevel(ILogger& logger) {
  logger.debug("d");
  logger.info("i");
  logger.trace("t");
  logger.warn("w");
  logger.error("e");
  logger.fatal("f");
}

TEST(QuonLoggerImpl, OnItsOwnWritesWarningsAndWorseToStandardError) {
  // A null logger is allowed and selects standard error, where debug, info and trace are dropped.
  QuonLoggerImpl logger(nullptr);
  testing::internal::CaptureStderr();
  logEveryLevel(logger);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "WARN::w\nERROR::e\nFATAL::f\n");
}

TEST(QuonLoggerImpl, ForwardsEverythingButReadsTheLevelsOnce) {
  test_support::RecordingLogger inner;
  QuonLoggerImpl logger(&inner);
  // Changed after construction, so isInfoEnabled still answers true; the info line is forwarded
  // regardless of the level.
  inner.infoEnabled = false;
  logEveryLevel(logger);
  EXPECT_TRUE(logger.isInfoEnabled());
  EXPECT_THAT(inner.lines,
              ElementsAre("debug: d", "info: i", "trace: t", "warn: w", "error: e", "fatal: f"));
}

TEST(QuonErgebnisImpl, DropsTestIdentificationNumbers) {
  test_support::RecordingErgebnis inner;
  QuonErgebnisImpl ergebnis(inner);
  const test_support::FieldF feld;
  // Calls through pointers to IErgebnis members still reach the adapter's overrides, so one loop
  // covers all three kinds.
  for (const auto add : {&IErgebnis::addFehler, &IErgebnis::addHinweis, &IErgebnis::addInfo}) {
    (ergebnis.*add)({.regelId = "testIDNummer", .feld = feld});
    (ergebnis.*add)({.regelId = "stringZuLang", .feld = feld});
  }
  EXPECT_THAT(inner.regelIds(), testing::Each("stringZuLang"));
  // Each also holds for an empty list; the count of 3 proves that one entry from each round
  // arrived.
  EXPECT_EQ(ergebnis.getAnzahl(Fehlerkategorie::WERT_FEHLER), 3);
}

}  // namespace
}  // namespace velmorrules_45_0
