/*
 * Checks the number format: the finding for a faulty text, its wording, the display separator, the
 * comparison and the attributes. The parameter sets below stand for a plain count, whole euros,
 * amounts with cents and a number with limits. A text can break several rules at once, so the
 * tables mainly fix which finding is reported first. Changing the order of the checks in the
 * format changes these results even if every single rule stays the same.
 */
#include "ruleruntime/values/formats/number_format.h"

#include <initializer_list>
#include <utility>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/format_harness.h"

namespace velmorrules_45_0 {
namespace {

using test_support::FormatHarness;

// The defaults describe a positive whole number: no sign, no zero and no decimal places.
constexpr ZahlParameter kCount;
constexpr ZahlParameter kEuros{
    .nullErlaubt = true, .vorkommastellen = 12, .maxNachkommastellen = 0, .geldBetrag = true};
constexpr ZahlParameter kCents{.vorzeichen = true,
                               .nullErlaubt = true,
                               .vorkommastellen = 3,
                               .nachkommastellen = 2,
                               .geldBetrag = true};
// The limits are written with a dot as separator, while the checked texts and the message use a
// comma: "1.5" here appears as 1,5 to the user.
constexpr ZahlParameter kLimited{.fuehrendeNullen = true,
                                 .maxNachkommastellen = 1,
                                 .minLaenge = 2,
                                 .maxLaenge = 4,
                                 .minWert = "1.5",
                                 .maxWert = "1000"};

// The format is shared by the whole table, but each check gets a new harness, so no row depends on
// the one before it.
void expectKeys(const ZahlParameter& parameter,
                std::initializer_list<std::pair<std::string, const char*>> cases) {
  const FormatDefinitionZahl format(parameter);
  for (const auto& [text, key] : cases) {
    EXPECT_EQ(FormatHarness().check(format, text).key, key) << text;
  }
}

// More than 15 digits are reported before anything else, so "-123456789012345,6" with 16 digits is
// too long although its sign and separator are forbidden too. With exactly 15 digits the limit of
// 12 before the separator applies. A plus sign is reported ahead of the separator in "+5,5".
TEST(FormatDefinitionZahl, NamesTheFirstFaultOfAnAmount) {
  expectKeys(kEuros, {{"0", ""},
                      {"999999999999", ""},
                      {"+5", "zahlMitPlus"},
                      {"+5,5", "zahlMitPlus"},
                      {"-5", "zahlMitVorzeichen"},
                      {"-0", "zahlMitVorzeichen"},
                      {"1,5", "zahlHatDezimalTrenner"},
                      {"007", "zahlHatFuehrendeNullen"},
                      {"1234567890123", "zahlZuvieleVorkommastellen"},
                      {"123456789012345", "zahlZuvieleVorkommastellen"},
                      {"-123456789012345,6", "stelligkeitZuLang"},
                      {"99999999999999999999", "stelligkeitZuLang"},
                      {"0," + std::string(64, '1'), "stelligkeitZuLang"}});
  expectKeys(kCents, {{"0,50", ""},
                      {"-123,50", ""},
                      {"12", "zahlOhneDezimalTrenner"},
                      {"12,5", "zahlFalscheAnzahlNachkommastellen"},
                      {"12,500", "zahlFalscheAnzahlNachkommastellen"},
                      {"-0,00", "zahlNullEnthaeltVorzeichen"},
                      {"-01,00", "zahlHatFuehrendeNullen"}});
}

// Digits are needed on both sides of the separator, and only the ASCII digits count, so an
// Arabic-Indic three is refused. The trailing line break guards against a pattern match that stops
// just before it.
TEST(FormatDefinitionZahl, RefusesEverythingThatIsNotANumeral) {
  for (const char* text :
       {"", "-", "+", "+-5", "5-", "1.5", "1,", ",5", "1,2,3", "1 000", "5\n", "٣"}) {
    expectKeys(kCents, {{text, "zahlHatUngueltigeZeichen"}});
  }
}

// For "-0" a plain number reports the forbidden sign, but a money amount reports the zero, and so
// does a number that may carry a sign. "00" counts as zero and not as a number with leading zeros.
TEST(FormatDefinitionZahl, TellsAForbiddenZeroFromAForbiddenSign) {
  expectKeys(kCount, {{"00", "zahlIstNull"}, {"-0", "zahlMitVorzeichen"}});
  expectKeys({.geldBetrag = true}, {{"-0", "zahlIstNull"}, {"-1", "zahlMitVorzeichen"}});
  expectKeys({.vorzeichen = true}, {{"-0", "zahlIstNull"}});
}

// With -1 the number of decimal places is not fixed, and only a maximum, if given, limits it. A
// count of 2 with a maximum of 3 accepts two or three places, whereas kCents shows that 2 alone
// means exactly two. Zero places before the separator still allow the single 0 in "0,5".
TEST(FormatDefinitionZahl, CountsPlacesAndKeepsToLimits) {
  const char* const places = "zahlFalscheAnzahlNachkommastellen";
  expectKeys({.nachkommastellen = -1, .maxNachkommastellen = 3},
             {{"1", ""}, {"1,567", ""}, {"1,5678", places}});
  expectKeys({.nachkommastellen = 2, .maxNachkommastellen = 3},
             {{"1,5", places}, {"1,56", ""}, {"1,567", ""}});
  expectKeys({.nachkommastellen = -1}, {{"1", ""}, {"1,23456", ""}});
  expectKeys({.vorkommastellen = 0, .nachkommastellen = 1},
             {{"0,5", ""}, {"1,5", "zahlZuvieleVorkommastellen"}});
  // Length is checked before value: "5" lies within the limits but is one character too short.
  // Both limits themselves are allowed.
  expectKeys(kLimited, {{"5", "zahlZuKurz"},
                        {"00005", "zahlZuLang"},
                        {"1,4", "zahlZuKlein"},
                        {"1,5", ""},
                        {"1000", ""},
                        {"1001", "zahlZuGross"}});
}

// The same finding is worded by the parameters. Too many places are called "Stellen" for whole
// amounts, but "Vorkommastellen" with a mention of the sign for kCents. Sample formats are built
// from the number of decimal places, so 3 gives '0,000'.
TEST(FormatDefinitionZahl, WordsAFaultForItsKindOfNumber) {
  const struct {
    ZahlParameter parameter;
    const char* text;
    const char* meldung;
  } cases[] = {
      {kEuros, "1234567890123", "Das Feld '$F$' darf maximal 12 Stellen enthalten."},
      {kEuros, "99999999999999999999", "Das Feld '$F$' darf nur maximal 15 Stellen umfassen."},
      {kEuros, "-5",
       "Feld '$F$': Unzulässiges Vorzeichen. Geldbeträge müssen ohne Vorzeichen eingetragen "
       "werden."},
      {kCents, "-0,00",
       "Feld '$F$': Unzulässiges Vorzeichen. Der Betrag 0,00 sowie positive Beträge müssen ohne "
       "Vorzeichen eingegeben werden."},
      {kCents, "12,5",
       "Feld '$F$': Geldbeträge müssen vom Format '0,00' oder '-0,00' mit genau 2 Nachkommastellen "
       "sein. Leerzeichen oder Punkte sind nicht zulässig."},
      {kCents, "1234,00",
       "Das Feld '$F$' darf maximal 3 Vorkommastellen und ein negatives Vorzeichen enthalten."},
      {kCount, "5.5", "Das Feld '$F$' darf nur einen ganzzahligen Wert enthalten."},
      {kCount, "0", "Der im Feld '$F$' eingegebene Wert muss größer als 0 sein."},
      {{.vorkommastellen = 1}, "12", "Das Feld '$F$' darf maximal 1 Stellen enthalten."},
      {{.nachkommastellen = 3},
       "1",
       "Das Feld '$F$' muss vom Format '0,000' mit genau 3 Nachkommastellen sein. Leerzeichen oder "
       "Punkte sind nicht zulässig."},
      {{.nachkommastellen = -1},
       "x",
       "Das Feld '$F$' muss eine Zahl sein. Leerzeichen oder Punkte sind nicht zulässig."},
      {kLimited, "x",
       "Das Feld '$F$' muss eine Zahl mit 0 bis 1 Nachkommastellen sein. Leerzeichen oder Punkte "
       "sind nicht zulässig."},
      {kLimited, "1,4", "Der im Feld '$F$' eingegebene Wert muss größer oder gleich 1,5 sein."},
      {kLimited, "00005", "Das Feld '$F$' darf maximal 4 Zeichen enthalten."}};
  for (const auto& [parameter, text, meldung] : cases) {
    EXPECT_EQ(FormatHarness().check(FormatDefinitionZahl(parameter), text).meldung, meldung);
  }
}

TEST(FormatDefinitionZahl, FollowsTheDisplaySeparator) {
  const FormatDefinitionZahl format(kCents);
  FormatHarness harness;
  EXPECT_EQ(format.getNullwert(harness.meta, harness.darstellung), "0,00");
  EXPECT_EQ(FormatDefinitionZahl(kEuros).getNullwert(harness.meta, harness.darstellung), "0");

  // From here on the dot is the separator on input, and the comma takes its place in the message
  // as a forbidden character. The stored form keeps the comma, so both conversions have to swap
  // it.
  harness.darstellung.setWert("DezimalTrenner", ".");
  EXPECT_EQ(harness.check(format, "1.50").key, "");
  EXPECT_THAT(harness.check(format, "1,50").meldung, testing::HasSubstr("oder Kommata"));
  EXPECT_EQ(harness.toStored(format, "1.50"), "1,50");
  EXPECT_EQ(harness.toDisplay(format, "1,50"), "1.50");
  EXPECT_EQ(format.getNullwert(harness.meta, harness.darstellung), "0.00");
}

TEST(FormatDefinitionZahl, OrdersByValueAndDescribesItself) {
  const FormatDefinitionZahl format(
      {.nachkommastellen = 2, .maxLaengeMeta = 9, .geldBetrag = true});
  // Compared as text, "10" would come before "2", and "1,0" would differ from "1".
  EXPECT_EQ(format.vergleiche("2", "10"), -1);
  EXPECT_EQ(format.vergleiche("1,0", "1"), 0);
  // std::any_cast throws on an empty value or another type, so these lines also prove that each
  // attribute exists with exactly this type.
  EXPECT_EQ(std::any_cast<std::string>(format.getAttribut("Feldtyp")), "GeldBetragMitCent");
  // No maximum was given, so the attribute takes over the fixed count of 2.
  EXPECT_EQ(std::any_cast<int>(format.getAttribut("MaxNachkommastellen")), 2);
  EXPECT_EQ(std::any_cast<int>(format.getAttribut("MaxLaenge")), 9);
  // An attribute for a limit that was not set is left empty and does not appear with a default
  // number.
  EXPECT_FALSE(format.getAttribut("Vorkommastellen").has_value());
}

}  // namespace
}  // namespace velmorrules_45_0
