/*
 * Exercises the string format through its checks, conversions, comparisons and attributes, built
 * from free-text, enumeration or table parameters. FormatHarness runs the checks and conversions
 * and carries the display settings; where one harness is reused, a setting stays in force for the
 * calls after it. cacheOf turns CSV text into the table cache from which table-based formats draw
 * their values, so the CSV reader is tested here as well. A bad value yields a key and a message,
 * while a bad pattern, parameter set or table throws.
 */
#include "ruleruntime/values/formats/string_format.h"

#include <stdexcept>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/format_harness.h"
#include "support/table_cache_of.h"

namespace velmorrules_45_0 {
namespace {

using test_support::cacheOf;
using test_support::FormatHarness;
using testing::ElementsAre;
using testing::StrEq;
using testing::ThrowsMessage;
using Texts = std::vector<std::string>;

// The codes stand in descending order, so comparing by list position and comparing by text give
// opposite signs. kNames has one entry fewer, which leaves "20" without a display text.
constexpr std::string_view kCodes[] = {"31", "25", "20"};
constexpr std::string_view kNames[] = {"AG", "KG"};

TEST(FormatDefinitionString, ChecksPatternThenLineBreaksThenLengthInCharacters) {
  // The fehlertext takes the place of the standard pattern message: $Feld.Wert$ becomes the
  // checked text and $Feld$ the field, here $F$.
  const FormatDefinitionString format(StringParameter{.minLaenge = 2,
                                                      .maxLaenge = 5,
                                                      .muster = "[^0-9]+",
                                                      .fehlertext = "$Feld.Wert$ in '$Feld$'"});
  // The first broken rule wins: "123456\n" breaks the pattern, holds a line break and has 7
  // characters, yet only the pattern is reported. "äääää" is 10 bytes but 5 characters and so
  // passes, while "ä" with its 2 bytes is still too short.
  const struct {
    const char *text, *key, *meldung;
  } cases[] = {{"äääää", "", ""},
               {"123456\n", "stringFalschesMuster", "123456\n in '$F$'"},
               {"\r", "stringMitNewline", "Das Feld '$F$' darf keine Zeilenumbrüche enthalten."},
               {"ä", "stringZuKurz", "Das Feld '$F$' muss mindestens 2 Zeichen enthalten."},
               {"ääääää", "stringZuLang", "Das Feld '$F$' darf maximal 5 Zeichen enthalten."}};
  for (const auto& [text, key, meldung] : cases) {
    const auto outcome = FormatHarness().check(format, text);
    EXPECT_EQ(outcome.key, key);
    EXPECT_EQ(outcome.meldung, meldung);
  }
  EXPECT_EQ(FormatHarness()
                .check(FormatDefinitionString(StringParameter{.zeilenumbruch = true}), "a\nb")
                .key,
            "");
}

TEST(FormatDefinitionString, ABadPatternFailsAtTheFirstCheck) {
  // Construction accepts the unbalanced parenthesis, so a caller meets the exception at the check
  // and not here.
  const FormatDefinitionString format(StringParameter{.muster = "("});
  EXPECT_THROW(FormatHarness().check(format, "a"), std::runtime_error);
}

TEST(FormatDefinitionString, AFreeTextOrdersWithoutCaseAndReportsItsOwnLengths) {
  const FormatDefinitionString format(
      StringParameter{.maxLaenge = 999, .minLaengeMeta = 6, .maxLaengeMeta = 7});
  EXPECT_EQ(format.vergleiche("abc", "ABC"), 0);
  EXPECT_EQ(format.vergleiche("ab", "ABC"), -1);
  // '_' (0x5F) sorts after 'a' (0x61), which fits folding to upper case, where 'a' becomes 'A'
  // (0x41); folding to lower case would turn the sign.
  EXPECT_EQ(format.vergleiche("_", "a"), 1);
  EXPECT_EQ(format.vergleiche("ä", "a"), -1);
  // any_cast needs the exact type: the minimum is held as long, the maximum as int. Both come from
  // the checked lengths, whereas getMinLaenge and getMaxLaenge below give the Meta values.
  EXPECT_EQ(std::any_cast<long>(format.getAttribut("MinLaenge")), 1);
  EXPECT_EQ(std::any_cast<int>(format.getAttribut("MaxLaenge")), 999);
  EXPECT_EQ(format.getMinLaenge(), 6);
  EXPECT_EQ(format.getMaxLaenge(), 7);
  EXPECT_FALSE(format.getAttribut("Muster").has_value());
}

TEST(FormatDefinitionString, AClosedEnumerationExpectsValuesOrDisplayTexts) {
  const FormatDefinitionString format(
      EnumerationParameter{.enumerationWerte = kCodes, .enumerationOberflaechenwerte = kNames});
  FormatHarness harness;
  EXPECT_EQ(harness.check(format, "31").key, "");
  EXPECT_EQ(harness.check(format, "AG").meldung, "Das Feld '$F$' enthält einen ungültigen Wert.");
  EXPECT_EQ(harness.toDisplay(format, "31"), "31");

  // From here on the check expects display texts, so "AG" passes and the code "31", accepted
  // above, is refused.
  harness.darstellung.setWert("KonvertiereEnumerationen", "j");
  EXPECT_EQ(harness.check(format, "AG").key, "");
  EXPECT_EQ(harness.check(format, "31").key, "stringFalschesMuster");
  EXPECT_EQ(harness.toDisplay(format, "31"), "AG");
  EXPECT_EQ(harness.toStored(format, "KG"), "25");
  // A code without a display text is shown as it is.
  EXPECT_EQ(harness.toDisplay(format, "20"), "20");
  // With no display texts at all, the codes stay valid although the setting is still on.
  EXPECT_EQ(
      harness.check(FormatDefinitionString(EnumerationParameter{.enumerationWerte = kCodes}), "31")
          .key,
      "");
  // An enumeration without values does not refuse the text, where one might expect it to refuse
  // everything.
  EXPECT_EQ(harness.check(FormatDefinitionString(EnumerationParameter{}), "egal").key, "");

  // Position in the list decides: "31" at 0 comes before "25" at 1. The unlisted "00" goes behind
  // the last code, although its text is smaller.
  EXPECT_EQ(format.vergleiche("31", "25"), -1);
  EXPECT_EQ(format.vergleiche("00", "20"), 1);
}

TEST(FormatDefinitionString, CategoryValuesAreListedValueByValue) {
  // The list is flat, with all categories of one code side by side: "25" is code 1 and "AG"
  // category 0, so the index is 1 * 2 + 0 = 2, which holds "c". For "20" and "KG" it is 2 * 2 + 1
  // = 5, "f".
  constexpr std::string_view kategorieWerte[] = {"a", "b", "c", "d", "e", "f"};
  EnumerationParameter parameter{
      .enumerationWerte = kCodes, .kategorien = kNames, .kategorieWerte = kategorieWerte};
  const FormatDefinitionString format(parameter);
  EXPECT_EQ(format.getKategorieWert("25", "AG"), "c");
  EXPECT_EQ(format.getKategorieWert("25", "OHG"), "");
  EXPECT_EQ(std::any_cast<EnumerationKategorien>(
                format.getAttribut("EnumerationCategoryValues"))["20"]["KG"],
            "f");
  EXPECT_FALSE(format.getAttribut("SValue").has_value());

  // Three codes with two categories need six entries; with five, the constructor already fails.
  parameter.kategorieWerte = parameter.kategorieWerte.first(5);
  EXPECT_THROW(FormatDefinitionString{parameter}, std::out_of_range);
}

TEST(FormatDefinitionString, AnOpenEnumerationOnlySuggests) {
  const FormatDefinitionString format(
      NichtAbgeschlosseneEnumerationParameter{.maxLaenge = 3, .enumerationWerte = kCodes});
  EXPECT_EQ(FormatHarness().check(format, "abc").key, "");
  EXPECT_EQ(FormatHarness().check(format, "abcd").key, "stringZuLang");
  // Here the texts are compared, not the positions, so the sign is the reverse of the closed
  // enumeration's.
  EXPECT_EQ(format.vergleiche("31", "25"), 1);
  EXPECT_THAT(std::any_cast<Texts>(format.getAttribut("EnumerationWerte")),
              ElementsAre("31", "25", "20"));
}

FormatDefinitionString formatOfColumnA(std::string_view csv, TextListe kategoriespalten = {}) {
  return {{.tabelle = "T", .wertespalte = "a", .kategoriespalten = kategoriespalten}, cacheOf(csv)};
}

TEST(ITableCache, ReadsTrimmedColumnsAndRefusesBrokenTables) {
  // Cells lose their surrounding blanks and the carriage return, and the empty line is skipped. "3
  // ;" still counts as two cells, the second one empty.
  EXPECT_EQ(cacheOf("a; b\r\n1;2\r\n\n3 ;\n").getTabelle("T"),
            (Tabelle{{"a", {"1", "3"}}, {"b", {"2", ""}}}));
  // A header without rows leaves no columns either, not columns without values.
  EXPECT_EQ(cacheOf("a;b").getTabelle("T"), Tabelle());
  EXPECT_THROW(cacheOf("a").getTabelle("U"), std::out_of_range);
  // The trailing separator opens a third, empty cell, and the table is refused while the cache is
  // built, before any getTabelle.
  EXPECT_THAT([] { cacheOf("a;b\n1;2;"); },
              ThrowsMessage<std::runtime_error>(
                  StrEq("Erroneous csv-file T values 1;2; do not correspond to header size 2")));
  // The second argument makes the stated length one byte longer than the text: unpacking succeeds
  // with 0, but gives 3 bytes instead of 4.
  EXPECT_THAT([] { cacheOf("a;b", 1); },
              ThrowsMessage<std::runtime_error>(StrEq("0 != Z_OK || 3 != static_cast<uLongf>(4)")));
}

TEST(FormatDefinitionString, ATableGivesValuesDisplayTextsAndCategories) {
  constexpr std::string_view kategoriespalten[] = {"land"};
  // The heading a_Display supplies display texts and a.art the category art. "2" stands in two
  // rows: it is listed once, at its first place, and its first row gives the category value "x"
  // and the display text "zwei". "zwo" still converts back to "2".
  const auto format = formatOfColumnA(
      "a;a_Display;a.art;land\n2;zwei;x;BY\n1;eins;y;BY\n2;zwo;z;HE", kategoriespalten);
  EXPECT_THAT(std::any_cast<Texts>(format.getAttribut("EnumerationWerte")), ElementsAre("2", "1"));
  EXPECT_EQ(format.getKategorieWert("2", "art"), "x");
  // The values found for a category come sorted, not in the order of the rows.
  EXPECT_THAT(format.getEnumerationWerteZuKategorien({"BY"}), ElementsAre("1", "2"));
  EXPECT_THAT(format.getEnumerationWerteZuKategorien({"NW"}), ElementsAre());

  FormatHarness harness;
  EXPECT_EQ(harness.check(format, "3").key, "stringFalschesMuster");
  harness.darstellung.setWert("KonvertiereEnumerationen", "j");
  EXPECT_EQ(harness.toDisplay(format, "2"), "zwei");
  EXPECT_EQ(harness.toStored(format, "zwo"), "2");
}

TEST(FormatDefinitionString, ATableWithShortColumnsIsRefused) {
  // A repeated heading gathers its cells in one column: a gets two values from the row, a_Display
  // only one, so the two cannot be paired.
  EXPECT_THAT([] { formatOfColumnA("a;a;a_Display\n1;2;eins"); },
              ThrowsMessage<std::invalid_argument>(
                  StrEq("Inconsistent table for columns a and a_Display")));
  EXPECT_THROW(formatOfColumnA("a;a;a.art\n1;2;x"), std::out_of_range);
  EXPECT_THROW(formatOfColumnA("b\n1"), std::out_of_range);
}

}  // namespace
}  // namespace velmorrules_45_0
