/*
 * Checks the two yes/no formats: what they accept, how they convert between stored marks and
 * display texts, and how the two-valued one orders values and reports lengths. A display text set
 * on the harness replaces its stored mark in the check and stays set for the rest of the test.
 */
#include "ruleruntime/values/formats/yes_no_formats.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/format_harness.h"

namespace velmorrules_45_0 {
namespace {

TEST(FormatDefinitionJa, ExpectsItsMarkOrTheDisplayTextInItsPlace) {
  const FormatDefinitionJa format({.wertWahr = "X"});
  test_support::FormatHarness harness;
  EXPECT_EQ(harness.check(format, "X").key, "");
  EXPECT_EQ(harness.check(format, "x").meldung,
            "'$F$': Unzulässiges Zeichen: Es darf nur 'X' (für Ja) eingetragen werden.");
  // Without a display text there is nothing to convert, so even a wrong mark comes back unchanged.
  EXPECT_EQ(harness.toStored(format, "x"), "x");

  harness.darstellung.setWert("WertWahr", "J");
  EXPECT_EQ(harness.check(format, "J").key, "");
  EXPECT_EQ(harness.check(format, "X").key, "feldJaFalsch");
  EXPECT_EQ(harness.toDisplay(format, "X"), "J");
  // Once a display text is set, "egal" becomes the mark too, so the conversion does not replace
  // the check. Empty input stays empty.
  EXPECT_EQ(harness.toStored(format, "egal"), "X");
  EXPECT_EQ(harness.toStored(format, ""), "");

  harness.nurPruefen = true;
  EXPECT_EQ(harness.check(format, "X").result, PruefErgebnis::kFehler);
}

TEST(FormatDefinitionJaNein, ExpectsAndConvertsEitherText) {
  const FormatDefinitionJaNein format({.wertWahr = "1", .wertFalsch = "2"});
  test_support::FormatHarness harness;
  // Each side is replaced on its own: yes is still expected as "1", no only as "Nein", so the
  // stored "2" fails.
  harness.darstellung.setWert("WertFalsch", "Nein");
  harness.quonTexte = true;
  EXPECT_EQ(harness.check(format, "1").key, "");
  EXPECT_EQ(harness.check(format, "Nein").key, "");
  EXPECT_EQ(harness.check(format, "2").meldung,
            "Der im Feld '$F$' enthaltene Wert darf nur '1' (für Ja) oder 'Nein' (für Nein) sein.");

  harness.darstellung.setWert("WertWahr", "Ja");
  // "3" is neither value and passes both ways unchanged.
  for (const auto& [stored, shown] : {std::pair("1", "Ja"), {"2", "Nein"}, {"3", "3"}}) {
    EXPECT_EQ(harness.toDisplay(format, stored), shown);
    EXPECT_EQ(harness.toStored(format, shown), stored);
  }
}

TEST(FormatDefinitionJaNein, PutsYesFirstAndSpansBothLengths) {
  const FormatDefinitionJaNein format({.wertWahr = "33", .wertFalsch = "2"});
  EXPECT_EQ(format.vergleiche("33", "2"), -1);
  EXPECT_EQ(format.vergleiche("2", "33"), 1);
  // Neither value is wertWahr, so they tie, although their texts differ.
  EXPECT_EQ(format.vergleiche("2", "4"), 0);
  // The shorter value "2" sets the minimum, the longer "33" the maximum.
  EXPECT_EQ(std::any_cast<int>(format.getAttribut("MinLaenge")), 1);
  EXPECT_EQ(std::any_cast<int>(format.getAttribut("MaxLaenge")), 2);
}

}  // namespace
}  // namespace velmorrules_45_0
