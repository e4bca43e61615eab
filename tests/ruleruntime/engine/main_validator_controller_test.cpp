/*
 * Checks the controller that files findings, expands placeholders in messages, asks the caller's
 * conditions and works out which levels are iterated. The fixture stores a field in two USBs and
 * starts one context-bound rule; the controller then writes to a recording result and a recording
 * log, which the assertions read back. A finding takes its rule name, kind and flag from the rule
 * started last, so the order of calls matters. Fields are spelt as a name, a USB and the indices
 * joined by @, where e stands for the index of the iteration state.
 */
#include "ruleruntime/engine/main_validator_controller.h"

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include <boost/lexical_cast/bad_lexical_cast.hpp>
#include <gmock/gmock.h>

#include "ruleruntime/engine/validator_exception.h"
#include "ruleruntime/values/regex.h"
#include "support/engine_run.h"
#include "support/table.h"

namespace velmorrules_45_0 {
namespace {

using Extern = RtExternalIdentifier;
using test_support::Finding;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

constexpr std::string_view kRegel = "/U/Regel";

class MainValidatorControllerTest : public test_support::EngineRun {
 protected:
  void SetUp() override {
    EngineRun::SetUp();
    // The order of these two lines matters: a state counts USBs by position, and position 2 has to
    // resolve to USB 3. Positions therefore do not follow the ascending USB numbers.
    put("UText@7@1@1");
    put("UText@3@1@1");
    controller().startRegel(kRegel, Meldungsart::kFehler, /*kontextbezogen=*/true);
  }

  std::string expand(const std::string& meldung, const IndexVector& indizes) {
    return controller().expandiereMeldung(IterationState(indizes), meldung);
  }

  // Builds the text expected where a message refers to a field: its identifier text, still
  // enclosed in dollar signs.
  std::string reference(const Extern& feld) { return '$' + daten.getIdentifierText(&feld) + '$'; }

  // Position 2 of the USBs, then index 1 on both levels below.
  const IterationState second{{2, 1, 1}};
};

TEST_F(MainValidatorControllerTest, FilesAFindingByTheKindAndTheFlagOfItsRule) {
  log.debugEnabled = true;
  // The rule is context-bound, so position 2 is filed as USB 3, both in the finding and in the
  // reference within its text. The next rule is not, and there the 2 stays as it is.
  controller().addErgebnis("UZahl", second, "1", Fehlerkategorie::AUSLASSUNGS_FEHLER,
                           "$UText@e@1@1$");
  controller().startRegel("/Hinweis", Meldungsart::kHinweis, /*kontextbezogen=*/false);
  controller().addWertFehler("UZahl", second, "2", "$UText@e@1@1$");
  // A kind beyond the named ones, here 7, is filed as an info.
  controller().startRegel("/Info", Meldungsart{7}, /*kontextbezogen=*/false);
  controller().addWertFehler("UZahl", second, "3", "");

  // Asserted rather than expected, because the lines below index into the findings and must not
  // run on a shorter list.
  ASSERT_THAT(ergebnis.regelIds(), ElementsAre("1", "2", "3"));
  EXPECT_THAT(
      ergebnis.findings[0],
      ::testing::FieldsAre(Finding::Kind::kFehler, kRegel, "1", "/U/UZahl", ElementsAre(1, 1), 3,
                           reference({"/U/UText", 1, 1, 3}), Fehlerkategorie::AUSLASSUNGS_FEHLER));
  EXPECT_THAT(
      ergebnis.findings[1],
      ::testing::FieldsAre(Finding::Kind::kHinweis, "/Hinweis", "2", "/U/UZahl", ElementsAre(1, 1),
                           2, reference({"/U/UText", 1, 1, 2}), Fehlerkategorie::WERT_FEHLER));
  EXPECT_EQ(ergebnis.findings[2].kind, Finding::Kind::kInfo);
  EXPECT_THAT(log.lines, ElementsAre("debug: Fuege Fehler ein", "debug: Fuege Hinweis ein",
                                     "debug: Fuege Info ein"));
}

TEST_F(MainValidatorControllerTest, AFindingRefersToTheFieldsOfItsRule) {
  // Keeps identifiers built from the ones in the finding instead of its pointers, so the checks
  // after the call do not depend on how long those pointers stay valid.
  struct Sink : test_support::RecordingErgebnis {
    void addFehler(const Befund& befund) override {
      for (const IIdentifier* feld : befund.bezug) bezug.emplace_back(*feld);
      for (const IIdentifier* feld : befund.markiert) markiert.emplace_back(*feld);
    }
    std::vector<Extern> bezug;
    std::vector<Extern> markiert;
  } sink;
  // With the state at position 2, the first two references name the same instance, UText in USB 3,
  // and it is listed once. The third takes its row from each index vector passed in, giving rows 4
  // and 5. The last one asks for a person "B" that has no value here, so its index stays unknown.
  meta.referenzen[std::string(kRegel)] = {{"UText", {1, kIndexFromState}, kIndexFromState},
                                          {"UText", {1, 1}, 2},
                                          {"Text", {1, kIndexPerFinding}, 2},
                                          id("Lohn@-2@1@-4@1#\"B\"")};
  const ValidationLogger logger(log);
  // A controller of its own is needed to write to the sink; the one from the fixture reports to
  // the fixture's result.
  MainValidatorController own(sink, kontext, logger, modus, meta);
  own.startRegel(kRegel, Meldungsart::kFehler, true);
  own.insertErgebnis("UZahl", second, "1", Fehlerkategorie::WERT_FEHLER, "",
                     std::vector<IndexVector>{{9, 9, 4}, {9, 9, 5}});

  const Extern unknown("/A/P/Lohn", {1, kUnknownIndex, 1}, kNoUsb);
  EXPECT_THAT(sink.bezug,
              ElementsAre(unknown, Extern("/A/Text", 1, 4, kNoUsb), Extern("/A/Text", 1, 5, kNoUsb),
                          Extern("/U/UText", 1, 1, 3)));
  // Of all the fields referred to, the one with the unknown index is the one marked.
  EXPECT_THAT(sink.markiert, ElementsAre(unknown));
}

TEST_F(MainValidatorControllerTest, FilesAnEvaluationErrorWhateverItsText) {
  // The text of an exception may contain dollar signs by chance. A placeholder that resolves is
  // expanded, so $#1$ becomes 1, while anything that cannot be read as one is kept literally and
  // does not stop the finding from being filed.
  for (const auto& [what, text] : test_support::Table<std::string>{
           {"Zeile $#1$", "Zeile 1"}, {"a$b", "a$b"}, {"$X@1@1$", "$X@1@1$"}, {"$a@b$", "$a@b$"}}) {
    controller().addAuswertungsFehler("UZahl", second, "1", std::runtime_error(what));
    EXPECT_EQ(ergebnis.findings.back().meldung,
              "Es trat ein Fehler beim Auswerten der Datenprüfung auf: " + text);
  }
  EXPECT_THROW(controller().addWertFehler("Unbekannt", second, "1", ""), std::invalid_argument);
}

TEST_F(MainValidatorControllerTest, ExpandsIndicesInMessages) {
  // A placeholder #n reads the index n levels below the USB, so with {-2, 1, 3} the text $#1$
  // gives 3 and $#1-1$ gives 2. A result below zero becomes 0, as with 3-9. #-1 gives the bare USB
  // position and #Usb the USB it stands for, or 0 if there is none at that position. What the
  // state cannot answer becomes a question mark, and a doubled dollar sign becomes a single one.
  for (const auto& [meldung, state, text] : test_support::Table<IndexVector, std::string>{
           {"$#1$ $#1-1$ $#1-9$ a$$b", {-2, 1, 3}, "3 2 0 a$b"},
           {"$#0$ $#7+2$ €$", {-2, 4, 7}, "4 9 €$"},
           {"$ #Usb $ $#-1", {2, 1, 1}, "3 2"},
           {"$#Usb$", {5, 1, 1}, "0"},
           {"$#LfdNr.AnlageNBez$", {-2, 2}, "Ehefrau/Person B"},
           {"$#LfdNr.AnlageNBez$ $#5$ $#-3$ $#2147483647$", {-2, 3, 1}, "? ? ? ?"},
           {"$#LfdNr.AnlageNBez$ $#Usb$ $#1+1$ $#Text@1$", {}, "? ? ? ?"},
           {"$#1+2147483647$", {-2, 3, 1}, "2147483648"},
           {"$#Text@-2@1@e$ $#/A/P@-2@1@-4#\"B\"$", {-2, 1, 4}, "4 ?"}}) {
    EXPECT_EQ(expand(meldung, state), text) << meldung;
  }
  // The sum may exceed the int range, as 1+2147483647 above shows, but the offset itself has to
  // fit into an int.
  EXPECT_THROW(expand("$#1+2147483648$", {1}), boost::bad_lexical_cast);
}

TEST_F(MainValidatorControllerTest, ExpandsValuesInMessages) {
  // The two spellings differ on purpose: .Wert yields the first, 1.5, and -> yields the second,
  // 1,5.
  kontext.registriereWert(id("Lohn@-2@1@2@1"), "1.5", "1,5");
  put("Person@-2@1@2@1", "B");
  // A missing number reads as 0, whereas a missing text and an unknown field read as nothing. A
  // name after -> picks a column of the table behind the field, so the stored B gives "Zweite".
  for (const auto& [meldung, text] :
       test_support::Table<std::string>{{"$Lohn@-2@e@e@1.Wert$", "1.5"},
                                        {"$Lohn@-2@1@3@1.Wert$", "0"},
                                        {"$Text@-2@1@1.Wert$$Unbekannt@-2@1.Wert$", ""},
                                        {"$Lohn@-2@e@e@1->$", "1,5"},
                                        {"$Person@-2@e@e@1->Rolle$", "Zweite"},
                                        {"$index(Person).Wert$ $index(Person)->Rolle$", "B Zweite"},
                                        {"$index(Person)$", ""}}) {
    EXPECT_EQ(expand(meldung, {kNoUsb, 1, 2, 5}), text) << meldung;
  }
  // This state ends before the level of the person, so there is no index to look up.
  EXPECT_EQ(expand("$index(Person).Wert$", {kNoUsb, 1}), "");
  // Here the state carries the value "A" itself, which selects the table row without any index.
  EXPECT_EQ(controller().expandiereMeldung(IterationState({kNoUsb}, "A"), "$index(Person)->Rolle$"),
            "Erste");
}

TEST_F(MainValidatorControllerTest, AFormalErrorFromARuleSpoilsTheInstance) {
  constexpr int kAngabenFehlen = 85;
  // The message below quotes the first spelling, 007, and not the 7.
  kontext.registriereWert(id("UZahl@2@1@1"), "007", "7");
  controller().meldeFormalenFehlerAusRegel("UZahl", second, "key", kAngabenFehlen,
                                           Fehlerkategorie::AUSLASSUNGS_FEHLER);

  ASSERT_THAT(ergebnis.regelIds(), ElementsAre("key"));
  EXPECT_THAT(ergebnis.findings[0].meldung, ::testing::HasSubstr("Angaben für '007' machen"));
  EXPECT_EQ(ergebnis.findings[0].usb, 3);
  // Once the error is filed, the instance no longer counts as relevant, so later rules do not
  // judge a value already known to be wrong.
  EXPECT_FALSE(controller().istRelevant(id("UZahl@2@1@1"), false));
}

TEST_F(MainValidatorControllerTest, AsksTheCallersConditions) {
  // PCRE2's answer where its match limit is reached.
  static constexpr int kMatchLimitReached = -47;
  struct Bedingung : IApplikationsBed {
    bool isErfuellt(const IDaten& /*daten*/, const IIdentifier& feld, IdentifierMenge /*relevante*/,
                    IdentifierMenge /*fehlerhafte*/, ILogger& /*logger*/) override {
      // The last index of the field selects how the condition fails, so one object covers every
      // outcome.
      if (feld.getIndizes().back() == 2) throw std::logic_error("kaputt");
      if (feld.getIndizes().back() == 3) throw 3;
      if (feld.getIndizes().back() == 4) throw std::bad_alloc();
      if (feld.getIndizes().back() == 5) throw RegexFailure(kMatchLimitReached);
      // The condition sees the real USB: position 2 arrives as 3 and answers true, position 1
      // arrives as another number and answers false.
      return feld.getUsb() == 3;
    }
  } bedingung;
  kontext.setApplikationsBedingungen({{"B", &bedingung}});
  const auto ask = [&](const char* name, const char* feld) {
    return controller().pruefeApplikationsbedingung(name, id(feld));
  };
  EXPECT_EQ(ask("B", "UText@2@1@1"), ValidType::WAHR);
  EXPECT_EQ(ask("B", "UText@1@1@1"), ValidType::FALSCH);

  const std::string thrown = "Applikationsbedingung 'B' in Regel '/U/Regel' wirft ";
  EXPECT_THAT([&] { ask("B", "UText@1@1@2"); },
              ThrowsMessage<ValidatorException>(StrEq(thrown + "Exception: 'kaputt'.")));
  // Something thrown that is no std::exception has no text to quote, so the log line calls it
  // unknown.
  EXPECT_THROW(ask("B", "UText@1@1@3"), ValidatorException);
  EXPECT_THAT(log.lines, Contains("error: " + thrown + "unbekannte Exception"));
  // A condition that memory failed to answer is none that failed: the run ends as a lack of memory.
  EXPECT_THROW(ask("B", "UText@1@1@4"), std::bad_alloc);
  EXPECT_THAT(log.lines, Not(Contains(HasSubstr("bad_alloc"))));
  // Nor one that a pattern could not answer: the run ends as an internal error.
  EXPECT_THROW(ask("B", "UText@1@1@5"), RegexFailure);
  EXPECT_THAT(log.lines, Not(Contains(HasSubstr("Muster"))));
  EXPECT_THAT([&] { ask("X", "UText@1@1@1"); },
              ::testing::Throws<ValidatorException>(::testing::AllOf(
                  ::testing::Property(&ValidatorException::getZeitraum, "2017"),
                  ::testing::Property(&ValidatorException::getMeldung,
                                      "Applikationsbedingung 'X' für Regel '/U/Regel' fehlt"))));
}

TEST_F(MainValidatorControllerTest, APartialValidationIteratesTheLevelsThatNoChangePins) {
  for (const auto& [expected, relevante] :
       test_support::Table<Texts>{{"111", {}},
                                  {"111", {"UText@0@0@0", "Text@-2@1@0"}},
                                  {"000", {"UText@1@2@1"}},
                                  {"101", {"UText@0@2@0"}},
                                  {"1101", {"Lohn@-2@1@2@1"}},
                                  {"1110", {"Lohn@-2@1@0@1", "Text@-2@1@4"}},
                                  {"1101", {"/A/P@-2@1@2"}}}) {
    restrictTo(relevante);
    const EbenenBitVektor& bits = controller().getIterierteEbenen();
    std::string actual;
    // The last level has its own query and is appended after the loop. Writing the bound as ebene
    // + 1 keeps the unsigned size from wrapping if there are no levels.
    for (std::size_t ebene = 0; ebene + 1 < bits.size(); ++ebene) {
      actual += bits.istIteriert(ebene) ? '1' : '0';
    }
    actual += bits.letzteEbeneIteriert() ? '1' : '0';
    EXPECT_EQ(actual, expected) << ::testing::PrintToString(relevante);
  }
}

}  // namespace
}  // namespace velmorrules_45_0
