/*
 * Checks how the validator runs its rules rather than what each rule judges. The fixture switches
 * tracing on, and rulesRun reads from the logged lines which rules ran and in what order;
 * HookedErgebnis lets a test throw in the middle of a rule. Full and partial checks are compared
 * by rule names and by findings. Further tests cover the dispatcher on its own, concurrent calls
 * and the values the validator answers by key.
 */
#include "generated/varn_21_2017/validator.h"

#include <any>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "generated/varn_21_2017/sample_declaration.h"
#include "ruleruntime/engine/check_command.h"
#include "support/recording_logger.h"

namespace varn_21_2017 {
namespace {

using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::EndsWith;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;
using testing::StrEq;
using testing::ThrowsMessage;

/// Calls `beforeFehler` ahead of recording an error.
class HookedErgebnis : public test_support::RecordingErgebnis {
 public:
  // The hook runs before the recording, so a finding for which it throws never reaches the list.
  // An unset hook is skipped, since calling an empty std::function would throw.
  void addFehler(const Befund& befund) override {
    if (beforeFehler) beforeFehler(befund);
    RecordingErgebnis::addFehler(befund);
  }

  std::function<void(const Befund&)> beforeFehler;
};

class Validator : public testing::Test {
 protected:
  // rulesRun depends on the trace lines; without tracing it would return an empty list.
  Validator() { logger.traceEnabled = true; }

  // Clears the log but not the findings. A test that calls this twice and then looks at ergebnis
  // sees the findings of both runs.
  void checkAll() {
    logger.lines.clear();
    getValidator().checkAll(datenOf(values), {}, ergebnis, modus, logger);
  }

  // Unlike checkAll, this also empties the findings, so loops over several partial checks see only
  // the latest one.
  void check(const std::set<vr::RtExternalIdentifier>& changed) {
    logger.lines.clear();
    ergebnis.findings.clear();
    getValidator().check(datenOf(values), vr::zeigerMenge(changed), {}, ergebnis, modus, logger);
  }

  /// The timing names of the rules that ran, each with its count.
  Texts rulesRun() const {
    // The name is what lies between this prefix and the last colon. The search has to go from the
    // end, because the prefix contains a colon itself. A line starting with "trace:
    // zop_GewZerlegung_41274:" gives "GewZerlegung_41274" if no further colon follows.
    const std::string prefix = "trace: zop_";
    Texts names;
    for (const std::string& line : logger.lines) {
      if (!line.starts_with(prefix)) continue;
      names.push_back(line.substr(prefix.size(), line.rfind(':') - prefix.size()));
    }
    return names;
  }

  Values values = validDeclaration();
  vr::ValidierungsModus modus;
  HookedErgebnis ergebnis;
  test_support::RecordingLogger logger;
};

TEST_F(Validator, RunsTheRulesOfTheWholeDeclarationAndThenThoseOfEachForm) {
  checkAll();
  const Texts run = rulesRun();
  // Has to stop the test on a mismatch, since the ranges and indexes below reach up to element 64.
  ASSERT_EQ(run.size(), 69U);
  EXPECT_THAT(Texts(run.begin(), run.begin() + 44), Each(EndsWith("(0)")));
  EXPECT_THAT(Texts(run.begin() + 44, run.end()), Each(Not(EndsWith(")"))));
  EXPECT_THAT((Texts{run[0], run[44], run[63], run[64]}),
              ElementsAre("GewZerlegung_41020(0)", "GewZerlegung_41274", "GewZerlegung_41221",
                          "Vorsatzdaten_ID_nicht_erlaubt_varn"));

  // Without establishments one run fewer is timed, 68 instead of 69: 41221 is missing.
  values = without("@", values);
  checkAll();
  EXPECT_EQ(rulesRun().size(), 68U);
  EXPECT_THAT(rulesRun(), Not(Contains("GewZerlegung_41221")));
}

// FEHLER and ALLE give the same counts, and HINWEIS and INFO run nothing. The partial check of
// 4100401 runs a single rule.
TEST_F(Validator, HasErrorRulesOnly) {
  using enum vr::Regelart;
  for (const vr::Regelart regelart : {FEHLER, HINWEIS, INFO, ALLE}) {
    const bool runs = regelart == FEHLER || regelart == ALLE;
    modus.regelart = regelart;
    checkAll();
    EXPECT_EQ(rulesRun().size(), runs ? 69U : 0U);
    check({identifierAt("4100401")});
    EXPECT_EQ(rulesRun().size(), runs ? 1U : 0U);
  }
}

TEST_F(Validator, LogsAndPassesOnAnUnknownRegelart) {
  const std::string text = "Regelart 7 wird nicht unterstuetzt.";
  const std::string logged = "error: Unerwarteter Fehler in Validator_varn_21_2017::";
  // Braces can turn a plain number into an enum value without a name, which takes the check into
  // its error branch. The text is logged first and the same exception then reaches the caller,
  // from checkAll as well as from check.
  modus.regelart = vr::Regelart{7};

  EXPECT_THAT([&] { checkAll(); }, ThrowsMessage<std::runtime_error>(StrEq(text)));
  EXPECT_EQ(logger.lines.back(), logged + "checkAll(): " + text);
  EXPECT_THAT([&] { check({identifierAt("4100401")}); },
              ThrowsMessage<std::runtime_error>(StrEq(text)));
  EXPECT_EQ(logger.lines.back(), logged + "check(): " + text);
}

TEST_F(Validator, DumpsTheTestCaseAfterLoggingAnException) {
  values = without("41004", without("AbsOrt", values));
  // An int is no std::exception, so this reaches the handler for unknown exceptions. 41030 is
  // reported earlier and is recorded; 10130 is lost because the hook throws first. The debug line
  // after the error still mentions 41030.
  ergebnis.beforeFehler = [](const vr::Befund& befund) {
    if (befund.regelId == "10130") throw 42;
  };
  // The last line compared below is a debug line and would be missing otherwise.
  logger.debugEnabled = true;

  EXPECT_THROW(checkAll(), int);
  EXPECT_THAT(summarise(ergebnis), ElementsAre("41030? 4100401"));
  EXPECT_THAT(Texts(logger.lines.end() - 2, logger.lines.end()),
              ElementsAre("error: Unbekannte exception in Validator_varn_21_2017::checkAll().",
                          AllOf(StartsWith("debug: "), testing::HasSubstr("41030"))));
}

TEST_F(Validator, EndsARuleThatFailsWithAFindingAtItsFirstStateAndGoesOn) {
  values = without("4101103", values) + Values{{"4101003@5", "1"}};
  // 4101103 is missing in establishments 1, 3 and 5. Rule 41220 reports 1, fails at 3 and never
  // gets to 5; the failure becomes a certain finding at 1, where the rule began. The rules after
  // it still run and report establishment 5.
  ergebnis.beforeFehler = [](const vr::Befund& befund) {
    if (befund.feld.getUsb() == 3) throw std::runtime_error("voll");
  };
  checkAll();

  ASSERT_THAT(summarise(ergebnis), ElementsAre("41220? 4101103@1", "41220! 4101103@1",
                                               "41285? 4101009@5", "41286? 4101002@5"));
  EXPECT_EQ(ergebnis.findings[1].meldung,
            "Es trat ein Fehler beim Auswerten der Datenprüfung auf: voll");

  // std::invalid_argument derives from std::logic_error, not from std::runtime_error. It is not
  // turned into a finding but leaves checkAll.
  ergebnis.beforeFehler = [](const vr::Befund& befund) {
    if (befund.feld.getUsb() == 3) throw std::invalid_argument("no runtime error");
  };
  EXPECT_THROW(checkAll(), std::invalid_argument);
}

TEST_F(Validator, LooksTwiceAtARowThatFires) {
  // Row 1 stays empty, so the name in row 2 breaks the ascending order. The count below is exact:
  // one evaluation more or fewer fails the test.
  values["4101601[2]"] = "Gewinn";
  logger.debugEnabled = true;
  checkAll();
  EXPECT_THAT(logger.lines, Contains("debug: zeilenNichtAufsteigend").Times(3));
}

TEST_F(Validator, ChecksExactlyTheRulesOfTheChangedFields) {
  // A rule that reads several changed fields still runs once: 41282 refers to both 4101601 and
  // 4100922 and is listed a single time. The order of the list is part of the expectation.
  check({identifierAt("4101601"), identifierAt("4100922"), identifierAt("Erstelldatum")});
  EXPECT_THAT(rulesRun(),
              ElementsAre("GewZerlegung_41240", "GewZerlegung_41242", "GewZerlegung_41244",
                          "GewZerlegung_41276", "Regel_GewSt1D_2016_41303",
                          "Regel_GewSt1D_2016_41306", "GewZerlegung_41236", "GewZerlegung_41237",
                          "GewZerlegung_41238", "GewZerlegung_41239", "GewZerlegung_41243",
                          "Regel_GewSt1D_2015_41282", "Regel_GewSt1D_2016_41301",
                          "Regel_GewSt1D_2016_41304", "Regel_GewSt1D_2017_41307"));
}

TEST_F(Validator, DoesNotAskForEstablishmentsInAPartialCheck) {
  // A full check of data without establishments also reports 41075 and 41110. Here both stay
  // silent, although 4101009 is among the changed fields for all establishments.
  values = without("@", without("4100301", values));
  check({identifierAt("4100301"), identifierAt("4100401"), identifierAt("4101009@0")});
  EXPECT_THAT(summarise(ergebnis), ElementsAre("41020? 4100301"));
}

TEST_F(Validator, KeepsToTheChangedEstablishments) {
  // With @0 a changed field stands for all establishments, so 4101103@0 reports both 1 and 3. The
  // sum of 4101008 is 25001 + 1 = 25002 and above the limit, yet a change in establishment 1 alone
  // does not bring up 41290.
  values = without("4101103", values) + Values{{"4101008@1", "25001"}, {"4101008@3", "1"}};
  const std::pair<Texts, Texts> cases[] = {
      {{"4101002@3", "4101103@3"}, {"41220? 4101103@3"}},
      {{"4101002@0", "4101103@0"}, {"41220? 4101103@1", "41220? 4101103@3"}},
      // A sum is judged only when all establishments are under check.
      {{"4101008@1"}, {}},
      {{"4101008@0"}, {"41290! 4101008@1"}},
  };
  for (const auto& [addresses, findings] : cases) {
    std::set<vr::RtExternalIdentifier> changed;
    for (const std::string& address : addresses) changed.insert(identifierAt(address));
    check(changed);
    EXPECT_EQ(summarise(ergebnis), findings) << addresses.front();
  }
}

TEST_F(Validator, KeepsToTheChangedRow) {
  values = values + Values{{"4101602[2]", "km"}, {"4101602[4]", "km"}};
  // Only the indexes of 4101601 vary; 4101602 is always passed with row 0, meaning all rows. The
  // narrower of the two decides: with {1, 4} only row 4 is reported although row 2 has the same
  // gap. A row without data or an index vector with a third level gives nothing.
  const auto checkRow = [&](vr::IndexVector indizes) {
    auto massstab = identifierAt("4101601");
    massstab.setIndizes(std::move(indizes));
    check({massstab, identifierAt("4101602[0]")});
    return summarise(ergebnis);
  };

  EXPECT_THAT(checkRow({1, 0}), ElementsAre("41307? 4101601[2]", "41307? 4101601[4]"));
  EXPECT_THAT(checkRow({1, 4}), ElementsAre("41307? 4101601[4]"));
  EXPECT_THAT(checkRow({1, 5}), IsEmpty());
  EXPECT_THAT(checkRow({1, 4, 1}), IsEmpty());
  // With no indexes the rule runs under its "(0)" name, as it does not when a row is given.
  checkRow({});
  EXPECT_THAT(rulesRun(), Contains("Regel_GewSt1D_2016_41301(0)"));
}

TEST_F(Validator, HasADispatcherThatRunsItsRules) {
  values = without("4100401", values);
  // Goes past getValidator and hands the dispatcher straight to a CheckCommand. The 69 runs match
  // those of the validator's own checkAll.
  const R_varn_21_2017 dispatcher;
  vr::CheckCommand(dispatcher, modus, Meta_varn_21_2017::getInstance().getMetaDataValidierung(),
                   logger)
      .checkAll(datenOf(values), {}, ergebnis);
  EXPECT_THAT(summarise(ergebnis), ElementsAre("41030? 4100401"));
  EXPECT_EQ(rulesRun().size(), 69U);
}

TEST(ValidatorThreads, ShareTheRulesFromTheFirstCallOn) {
  // Sized before the threads start and not changed afterwards, so the reference each thread holds
  // stays valid and no two threads write to the same element.
  std::vector<test_support::RecordingErgebnis> results(4);
  {
    // The inner block matters: the destructors of the jthreads join them at its end, so the
    // results are complete before they are read.
    std::vector<std::jthread> threads;
    threads.reserve(results.size());
    for (auto& ergebnis : results) {
      threads.emplace_back([&ergebnis] {
        test_support::RecordingLogger logger;
        getValidator().checkAll(datenOf(without("4101103@3", validDeclaration())), {}, ergebnis, {},
                                logger);
      });
    }
  }
  for (const auto& ergebnis : results) EXPECT_THAT(ergebnis.regelIds(), ElementsAre("41220"));
}

// any_cast demands the exact type, so a long stored as an int would fail here even with the right
// number. AppVersion is a known key with an empty answer, whereas an unknown key throws; keys are
// case-sensitive, as "datenart" shows.
TEST(ValidatorValues, AnswerEachKeyWithItsType) {
  const vr::IVRValidator& validator = getValidator();
  for (const auto& [key, text] : Values{{"Datenart", "21"},
                                        {"LangName", "21"},
                                        {"Version", "3.3"},
                                        {"Anwendung", "varn"},
                                        {"BranchUrsprung", ""},
                                        {"VRVersion", "45.0.0"},
                                        {"VRServletname", ""},
                                        {"VRHostname", ""},
                                        {"VZ", "2017"}}) {
    EXPECT_EQ(std::any_cast<std::string>(validator.getWert(key)), text) << key;
  }
  for (const char* key : {"VZbasiert", "MitOberflaeche", "Jahressteuer"}) {
    EXPECT_TRUE(std::any_cast<bool>(validator.getWert(key))) << key;
  }
  for (const char* key : {"PfadDV", "Teilgenerierung"}) {
    EXPECT_FALSE(std::any_cast<bool>(validator.getWert(key))) << key;
  }
  EXPECT_EQ(std::any_cast<char>(validator.getWert("Dezimaltrenner")), ',');
  EXPECT_EQ(std::any_cast<long>(validator.getWert("MaxAnzahlUSB")), 99999);
  EXPECT_FALSE(validator.getWert("AppVersion").has_value());
  EXPECT_THAT([&] { validator.getWert("datenart"); },
              ThrowsMessage<std::runtime_error>(StrEq("Der Schlüssel wird nicht unterstützt!")));
  EXPECT_EQ(validator.getMeta().getName(), "varn_21_2017_45.0.0");
}

}  // namespace
}  // namespace varn_21_2017
