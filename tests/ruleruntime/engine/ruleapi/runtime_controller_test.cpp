#include "ruleruntime/engine/ruleapi/runtime_controller.h"

#include <string_view>
#include <vector>

#include <gmock/gmock.h>

#include "ruleruntime/values/dates/qel_date.h"
#include "support/engine_run.h"
#include "support/time_points.h"

namespace velmorrules_45_0 {
namespace {

using enum ValidType;
using enum InstanceStatus;
using test_support::at;
using ::testing::ElementsAre;
using ::testing::PrintToString;

class RuntimeControllerTest : public test_support::EngineRun {
 protected:
  using Predicate = ValidType (RuntimeController::*)(const IterationState&, Templates) const;

  ValidType ask(Predicate predicate, const Texts& texts, const IIterationFilter* filter = nullptr) {
    return (controller().*predicate)(state, vorlagen(texts, filter));
  }

  IterationState state{{kNoUsb, 1, 1}};
};

TEST_F(RuntimeControllerTest, PredicatesTellPresentFromMissingFromNotRelevant) {
  put("Text@-2@1@1");
  put("Text@-2@1@2");
  put("Text@-2@1@3");
  spoil("Zahl@-2@1@1");
  constexpr std::string_view kThere = "Text@-2@1@e";
  constexpr std::string_view kAbsent = "Datum@-2@1@1";
  constexpr std::string_view kSpoilt = "Zahl@-2@1@1";

  const std::vector<Predicate> predicates = {
      &RuntimeController::alleBelegt,           &RuntimeController::alleLeer,
      &RuntimeController::einerBelegt,          &RuntimeController::einerLeer,
      &RuntimeController::uneinheitlichBelegt,  &RuntimeController::mehrAlsEinerBelegt,
      &RuntimeController::nichtGenauEinerBelegt};
  constexpr ValidType W = WAHR, U = UNBESTIMMT, F = FALSCH;
  const std::vector<std::pair<Texts, std::vector<ValidType>>> cases = {
      {{}, {W, U, F, F, F, F, U}},
      {{kThere}, {W, F, W, F, F, F, F}},
      {{kAbsent}, {F, U, F, U, F, F, U}},
      {{kSpoilt}, {F, F, F, F, F, F, F}},
      {{kThere, kAbsent}, {F, F, W, U, U, F, F}},
      {{kThere, kSpoilt}, {F, F, W, F, F, F, F}},
      {{kThere, "Text@-2@1@2"}, {W, F, W, F, F, W, W}},
      {{"Text@-2@1@1-3"}, {W, F, W, F, F, W, W}},
      {{"Text@-2@1@1-5"}, {F, F, W, U, U, W, W}},
      {{"Text@-2@1@4-5"}, {F, U, F, U, F, F, U}},
      {{"UText@1-99999@1@1-5"}, {F, U, F, U, F, F, U}},
  };
  for (const auto& [texts, expected] : cases) {
    std::vector<ValidType> answers;
    for (const Predicate predicate : predicates) answers.push_back(ask(predicate, texts));
    EXPECT_EQ(answers, expected) << PrintToString(texts);
  }
}

TEST_F(RuntimeControllerTest, AFilterOnARangeMakesTheAnswerUncertain) {
  put("Text@-2@1@1");
  put("Text@-2@1@2");
  const test_support::AcceptAll filter;
  for (const Predicate predicate : {&RuntimeController::alleBelegt, &RuntimeController::einerBelegt,
                                    &RuntimeController::mehrAlsEinerBelegt}) {
    EXPECT_EQ(ask(predicate, {"Text@-2@1@1-2"}, &filter), UNBESTIMMT);
    EXPECT_EQ(ask(predicate, {"Text@-2@1@1", "Text@-2@1@2"}, &filter), WAHR);
  }
}

TEST_F(RuntimeControllerTest, FindsTheOneValueAmongManyUsbs) {
  for (int usb = 1; usb <= 300; ++usb) put("UText@" + std::to_string(7 * usb) + "@1@1");
  put("UZahl@2100@1@4");
  EXPECT_EQ(ask(&RuntimeController::einerBelegt, {"UZahl@1-99999@1@4"}), WAHR);
  EXPECT_EQ(ask(&RuntimeController::einerBelegt, {"UZahl@1-99999@1-3@1-3"}), FALSCH);
  EXPECT_EQ(ask(&RuntimeController::alleLeer, {"UZahl@1-99999@1@1-5"}), FALSCH);
  EXPECT_EQ(ask(&RuntimeController::alleLeer, {"UZahl@1-299@1@1-5"}), UNBESTIMMT);
}

TEST_F(RuntimeControllerTest, NarrowsRangesToTheData) {
  put("UText@1@2@1");
  put("UText@2@1@3");
  const auto size = [&](std::string_view text, Reach reach) {
    TemplateInstanceIterator instanzen(vorlage(text), state);
    const bool lowered = controller().narrow(instanzen, reach);
    return std::pair(instanzen.anzahlInstanzen(), lowered);
  };
  using Size = std::pair<std::int64_t, bool>;
  EXPECT_EQ(size("UZahl@1-9@1-3@1-5", Reach::kDeclared), Size(9 * 3 * 5, false));
  EXPECT_EQ(size("UZahl@1-9@1-3@1-5", Reach::kIterated), Size(2 * 2 * 3, true));
  EXPECT_EQ(size("UZahl@1-2@1-2@1-3", Reach::kForm), Size(2 * 2 * 3, false));
  // This form has no USB at all, whatever the others have.
  EXPECT_EQ(size("Zahl@1-9@1@1-5", Reach::kForm), Size(1 * 1 * 3, true));

  restrictTo({"UZahl@1@0@2"});
  EXPECT_EQ(size("UZahl@1-9@1-3@1-5", Reach::kIterated), Size(9 * 2 * 5, true));
  EXPECT_EQ(size("UZahl@1-9@1-3@1-5", Reach::kForm), Size(2 * 2 * 3, true));
}

TEST_F(RuntimeControllerTest, IndexLueckenlosHoldsWhenThereIsNoGap) {
  put("Text@-2@1@1");
  put("Text@-2@1@3");
  EXPECT_EQ(ask(&RuntimeController::indexLueckenlos, {"Text@-2@1@1-5"}), FALSCH);
  put("Zahl@-2@1@2");
  EXPECT_EQ(ask(&RuntimeController::indexLueckenlos, {"Text@-2@1@1-5", "Zahl@-2@1@2"}), UNBESTIMMT);
  spoil("Text@-2@1@5");
  EXPECT_EQ(ask(&RuntimeController::indexLueckenlos, {"Text@-2@1@1-5", "Zahl@-2@1@2"}), FALSCH);
}

TEST_F(RuntimeControllerTest, KnowsWhichInstancesOfAFormExist) {
  put("UText@1@1@1");
  put("UText@1@3@1");
  put("UText@2@1@1");
  struct Case {
    std::string_view form;
    int lfdNr, usb;
    bool exists;
  };
  for (const Case& c : std::vector<Case>{{"A", 0, 0, false},
                                         {"U", 0, 0, true},
                                         {"U", 3, 0, true},
                                         {"U", 2, 0, false},
                                         {"U", 0, 2, true},
                                         {"U", 0, 3, false},
                                         {"U", 3, 1, true},
                                         {"U", 3, 2, false},
                                         {"U", kSemanticLevel, 1, false}}) {
    SCOPED_TRACE(testing::Message() << c.form << ' ' << c.lfdNr << ' ' << c.usb);
    EXPECT_EQ(controller().containerVorhanden(c.form, c.lfdNr, c.usb, state, {}),
              c.exists ? WAHR : FALSCH);
    EXPECT_EQ(controller().containerFehltOhneZustand(c.form, c.lfdNr, c.usb),
              c.exists ? FALSCH : UNBESTIMMT);
  }
  EXPECT_EQ(controller().lfdNrNichtLueckenlos("U", 1), UNBESTIMMT);
  EXPECT_EQ(controller().lfdNrNichtLueckenlos("U", 2), FALSCH);
  EXPECT_EQ(controller().usbNichtLueckenlos("U"), FALSCH);
  put("UText@4@1@1");
  EXPECT_EQ(controller().usbNichtLueckenlos("U"), UNBESTIMMT);

  restrictTo({"UText@1@1@1"});
  EXPECT_EQ(controller().containerFehlt("A", 0, 0, state, {}), FALSCH);
  EXPECT_EQ(controller().lfdNrNichtLueckenlos("U", 1), FALSCH);
  EXPECT_EQ(controller().usbNichtLueckenlos("U"), FALSCH);
}

TEST_F(RuntimeControllerTest, FindsAFormByTheValueOfItsIndexField) {
  meta.personFeld.set(keys::kUniqueName, "UText").set(keys::kPfadName, "/U/UText");
  meta.container["/U"].indexFields = {&meta.personFeld};
  meta.felder["UText"].indexField = true;
  put("UText@1@2@1", "Kind");

  const auto exists = [&](int code, const std::string& text, std::string_view bezug) {
    return controller().containerVorhanden("U", code, 1, IterationState({1}, text), vorlage(bezug));
  };
  EXPECT_EQ(exists(kSemanticLevel, "Kind", "/U@1@1"), WAHR);
  EXPECT_EQ(exists(kSemanticLevel, "Enkel", "/U@1@1"), FALSCH);
  EXPECT_EQ(exists(kSemanticIndex, "", "/U@1@-4#\"Kind\""), WAHR);
  EXPECT_EQ(exists(kSemanticIndex, "Kind", "/U@1@-4"), FALSCH);
}

TEST_F(RuntimeControllerTest, ReadsMissingAsUncertainAndErroneousAsInvalid) {
  put("Zahl@-2@1@1", "12");
  put("Zahl@-2@1@3", "7");
  spoil("Zahl@-2@1@3");
  const RuntimeController& c = controller();

  EXPECT_EQ(c.getRohwert(id("Zahl@-2@1@1")), "12");
  EXPECT_EQ(c.getZahlWert(id("Zahl@-2@1@1")).toLong(), 12);
  EXPECT_FALSE(c.getZahlWert(id("Zahl@-2@1@1")).isUnbestimmt());

  EXPECT_TRUE(c.getStringWert(id("Zahl@-2@1@2")).isUnbestimmt());
  EXPECT_TRUE(c.getZahlWert(id("Zahl@-2@1@2")).kannGroesserSein());
  EXPECT_FALSE(c.getZahlWert(id("Zahl@-2@1@2")).kannKleinerSein());
  EXPECT_TRUE(c.getErsterIndex(id("Zahl@-2@1@2")).isUngueltig());

  EXPECT_EQ(c.getRohwert(id("Zahl@-2@1@3")), "");
  EXPECT_TRUE(c.getZahlWert(id("Zahl@-2@1@3")).isUngueltig());
  EXPECT_EQ(c.getZahlAusWert(id("Zahl@-2@1@3")).toLong(), 7);
  EXPECT_EQ(c.getLetzterIndex(id("Zahl@-2@1@3")).toLong(), 3);
  EXPECT_TRUE(c.getLetzterIndex(id("/A/P@-2@1@-4#\"B\"")).isUngueltig());
}

TEST_F(RuntimeControllerTest, ReadsDatesAndRanges) {
  put("Datum@-2@1@1", "00.05.2017");
  put("Text@-2@1@1", "00.02.2016");
  put("Text@-2@1@2", "00.00.0000");
  put("Zeitraum@-2@1@1", "03.01.2017-04.02.2017");
  spoil("Datum@-2@1@3");
  const RuntimeController& c = controller();

  EXPECT_EQ(c.getDatumWert(id("Datum@-2@1@1")), QELDate(at(1, 5, 2017)));
  EXPECT_EQ(c.getDatumWert(id("Datum@-2@1@2")), UNBESTIMMTES_DATUM);
  EXPECT_EQ(c.getDatumWert(id("Datum@-2@1@3")), UNGUELTIGES_DATUM);
  EXPECT_EQ(c.getDatumWert(id("Text@-2@1@1")), LEERES_DATUM);

  EXPECT_EQ(c.getDatumsbereichBeginn(id("Zeitraum@-2@1@1")), QELDate(at(3, 1, 2017)));
  EXPECT_EQ(c.getDatumsbereichEnde(id("Zeitraum@-2@1@1")), QELDate(at(4, 2, 2017)));
  EXPECT_EQ(c.getDatumsbereichEnde(id("Zeitraum@-2@1@2")), UNBESTIMMTES_DATUM);
  EXPECT_EQ(c.getDatumsbereichBeginn(id("Datum@-2@1@1")), UNGUELTIGES_DATUM);

  EXPECT_EQ(c.getTeilbekanntesDatum(id("Text@-2@1@1"), false, "dd.MM.yyyy"),
            QELDate(at(29, 2, 2016)));
  EXPECT_EQ(c.getTeilbekanntesDatum(id("Text@-2@1@2"), true, "dd.MM.yyyy"), UNGUELTIGES_DATUM);
}

TEST_F(RuntimeControllerTest, APartialValidationSeesOnlyItsInstances) {
  put("UText@1@1@1");
  put("UText@2@1@1");
  put("UZahl@1@1@1");
  restrictTo({"UText@1@1@0", "UZahl@0@1@2"});
  for (const auto& [text, status] :
       std::vector<std::pair<std::string_view, InstanceStatus>>{{"UText@1@1@1", kPresent},
                                                                {"UText@1@1@4", kMissing},
                                                                {"UText@2@1@1", kNotRelevant},
                                                                {"UText@1@1", kNotRelevant},
                                                                {"UZahl@1@1@1", kNotRelevant},
                                                                {"UZahl@9@1@2", kMissing},
                                                                {"Text@-2@1@1", kNotRelevant}}) {
    EXPECT_EQ(controller().getStatus(state, vorlage(text), false), status) << text;
  }
}

TEST_F(RuntimeControllerTest, TheStrictTestDoubtsAContainerThatIsErroneousOrCoveredInPart) {
  meta.nichtPfadDV = false;
  spoil("Lohn@-2@1@2@1");
  const RuntimeController& c = controller();
  EXPECT_EQ(c.getStatus(id("/A/P@-2@1@2"), false), kMissing);
  EXPECT_EQ(c.getSettledStatus(id("/A/P@-2@1@2")), kNotRelevant);
  EXPECT_EQ(c.getStatus(id("/A@-2@1"), true), kNotRelevant);
  EXPECT_EQ(c.getStatus(id("/A/P@-2@1@3"), true), kMissing);

  restrictTo({"Lohn@-2@1@3@1", "Lohn@-2@1@4@1"});
  kontext.setRelevanteContainerInstanzen(InstancePatterns({id("/A/P@-2@1@4")}));
  EXPECT_EQ(c.getStatus(id("/A/P@-2@1@3"), false), kMissing);
  EXPECT_EQ(c.getStatus(id("/A/P@-2@1@3"), true), kNotRelevant);
  EXPECT_EQ(c.getStatus(id("/A/P@-2@1@4"), true), kMissing);
  EXPECT_EQ(c.getStatus(id("Lohn@-2@1@3@1"), true), kMissing);
}

TEST_F(RuntimeControllerTest, ASemanticIndexDependsOnTheFieldsThatResolveIt) {
  put("Person@-2@1@2@1", "B");
  put("Lohn@-2@1@2@1");
  put("Text@-2@1@1", "B");
  const auto statuses = [&] {
    std::vector<InstanceStatus> result;
    for (const auto& t : vorlagen({"Lohn@-2@1@-4@1#\"B\"", "Lohn@-2@1@-4@1#Text@-2@1@1",
                                   "Lohn@-2@1@-4@1#\"A\"", "Lohn@-2@1@2@1#\"A\""})) {
      result.push_back(controller().getStatus(state, t, false));
    }
    return result;
  };
  EXPECT_THAT(statuses(), ElementsAre(kPresent, kPresent, kMissing, kPresent));

  // The erroneous value might have been the "A" that is not found.
  kontext.markiereFehlerhaftMitExtern(id("Person@-2@1@1@1"));
  spoil("Text@-2@1@1");
  EXPECT_THAT(statuses(), ElementsAre(kPresent, kNotRelevant, kNotRelevant, kPresent));

  restrictTo({"Lohn@-2@1@0@1"});
  EXPECT_THAT(statuses(), ElementsAre(kNotRelevant, kNotRelevant, kNotRelevant, kPresent));
  restrictTo({"Person@-2@1@0@1"});
  EXPECT_EQ(statuses().front(), kPresent);
}

TEST_F(RuntimeControllerTest, ARuleDoesNotRunOnAmbiguousUsbIndexFields) {
  EXPECT_TRUE(controller().pruefeUsbIndexFelder());

  meta.usbIndexFeldNamen = {"UZahl"};
  ValidationContext ambiguous(meta, modus, darstellung);
  ambiguous.getFieldIndexRegistry().registriereUsb(id("UZahl@1@1@1"), "5");
  ambiguous.getFieldIndexRegistry().registriereUsb(id("UZahl@2@1@1"), "5");
  const ValidationLogger logger(log);
  MainValidatorController other(ergebnis, ambiguous, logger, modus, meta);
  other.startRegel("/U/R", Meldungsart::kFehler, true);
  log.traceEnabled = true;

  EXPECT_FALSE(other.pruefeUsbIndexFelder());
  EXPECT_THAT(
      log.lines,
      ElementsAre("info: Regel </U/R> wird nicht ausgewertet. Regel wird nicht ausgewertet, "
                  "da nicht alle USB Index Felder korrekt angegeben sind."));
}

}  // namespace
}  // namespace velmorrules_45_0
