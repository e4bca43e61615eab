/*
 * Looks up the German texts for findings by number, or by key and number, and checks how a
 * reported finding is answered. The last flag of both lookups selects a second wording, and the
 * placeholder for the field name is still unfilled in the returned text.
 */
#include "ruleruntime/values/formal_messages.h"

#include <stdexcept>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/format_harness.h"

namespace velmorrules_45_0 {
namespace {

using testing::StrEq;
using testing::ThrowsMessage;

TEST(FormalMessages, TheSecondWordingFallsBackToTheFirst) {
  EXPECT_EQ(getFormalenFehlertext(15, false),
            "Der im Feld '$<fieldName>$' eingegebene Wert muss größer als 0 sein.");
  EXPECT_EQ(getFormalenFehlertext(15, true),
            "Der im Feld '$<fieldName>$' enthaltene Wert muss größer als 0 sein.");
  EXPECT_EQ(getFormalenFehlertext(0, true), "");

  // Collects the ids that have a second wording of their own; for the rest both calls must agree.
  // Adding or dropping such a wording means changing this list.
  std::vector<int> reworded;
  for (int id = 0; id <= 86; ++id) {
    if (getFormalenFehlertext(id, true) != getFormalenFehlertext(id, false)) reworded.push_back(id);
  }
  EXPECT_EQ(reworded, (std::vector{7,  8,  10, 15, 16, 20, 21, 22, 23, 24, 25,
                                   26, 32, 33, 36, 37, 38, 44, 45, 49, 50}));
}

// An unknown key with id 0 gives an empty text and does not throw, whereas the next test shows a
// non-zero id without a matching text throwing.
TEST(FormalMessages, PredefinedTypesHaveATextPerKeyOrPerId) {
  EXPECT_EQ(getVordefiniertenFehlertext("ungueltigeIDNummer", 703, true),
            "Feld '$<fieldName>$': Ungültige Identifikationsnummer.");
  EXPECT_THAT(std::string(getVordefiniertenFehlertext("ungueltigeIBAN", 604, false)),
              testing::EndsWith("abweichenden Prüfziffer."));
  EXPECT_EQ(getVordefiniertenFehlertext("ungueltigeBundessteuernummer", 301, true),
            "Feld '$<fieldName>$': Die angegebene Bundessteuernummer ist ungültig.");
  EXPECT_EQ(getVordefiniertenFehlertext("irgendein", 0, false), "");
}

TEST(FormalMessages, AnUnknownIdIsAProgrammingError) {
  // 87 is the first number past the range walked above, so a new message at the end has to move
  // both limits.
  EXPECT_THAT([] { getFormalenFehlertext(87, true); },
              ThrowsMessage<std::runtime_error>(StrEq("Unbekannte fehlerId '87'\n")));
  EXPECT_THROW(getFormalenFehlertext(-1, false), std::runtime_error);
  EXPECT_THAT([] { getVordefiniertenFehlertext("testIDNummer", 701, false); },
              ThrowsMessage<std::runtime_error>(StrEq(
                  "Unbekannte Kombination aus errorKey 'testIDNummer' und fehlerId '701'\n")));
}

// With the last flag set, the call still answers by key but leaves no entry in the result, so only
// "feldLeer" from the second call is recorded.
TEST(FormalMessages, TheAnswerGoesByTheKeyWhetherOrNotTheFindingIsFiled) {
  test_support::RecordingErgebnis ergebnis;
  const test_support::FieldF feld;
  EXPECT_EQ(reportFormalenFehler(ergebnis, "testIDNummer", feld, "m", true),
            PruefErgebnis::kTestIdNummer);
  EXPECT_EQ(reportFormalenFehler(ergebnis, "feldLeer", feld, "m", false), PruefErgebnis::kFehler);
  EXPECT_THAT(ergebnis.regelIds(), testing::ElementsAre("feldLeer"));
}

}  // namespace
}  // namespace velmorrules_45_0
