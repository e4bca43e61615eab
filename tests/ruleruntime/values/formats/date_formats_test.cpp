/*
 * Checks single dates and date ranges as field formats: which finding a text earns, how it is
 * worded, how stored and displayed forms convert, and how values sort. FormatHarness passes a text
 * to a format and returns the key and message of the finding, both empty where the text is
 * accepted. Its display settings persist between calls, so a test that changes them affects the
 * checks that follow. Texts are checked in the display form, while the pattern in the parameters
 * describes the stored form.
 */
#include "ruleruntime/values/formats/date_formats.h"

#include <string>
#include <tuple>

#include <gmock/gmock.h>

#include "support/date_settings.h"
#include "support/format_harness.h"

namespace velmorrules_45_0 {
namespace {

using test_support::dateSettings;
using test_support::FormatHarness;

constexpr DatumParameter kDatum{.format = "dd.MM.yyyy", .jahrPruefen = true};
// Allows "00" for the day only; an open month is still a finding.
constexpr DatumParameter kTagOffen{
    .format = "dd.MM.yyyy", .jahrPruefen = true, .teilBekanntArt = TeilBekanntArt::TagOptional};
constexpr DatumBereichParameter kBereich{
    .format = "dd.MM.yyyy", .jahrPruefen = true, .bereichTrenner = "-"};

// The shape and the calendar are judged before the lower year limit. 01.01.1399 is therefore a
// format finding, and 31.12.1899 fails only because jahrPruefen is set. Without a year in the
// pattern, 28.02. passes and 29.02. does not. The final dot is required here, although
// TeilbekanntesDatum itself reads such a text without it.
TEST(FormatDefinitionDatum, NamesTheFirstFaultOfADate) {
  // A text of 99,999 digits has to end in the ordinary format finding like any other wrong text.
  const std::string endless(99'999, '1');
  const std::tuple<DatumParameter, std::string_view, std::string_view> cases[] = {
      {kDatum, "31.12.2017", ""},
      {kDatum, "01.01.1900", ""},
      {kDatum, "29.02.2017", "datumFormatFalsch"},
      {kDatum, "1.1.2017", "datumFormatFalsch"},
      {kDatum, "00.05.2017", "datumFormatFalsch"},
      {kDatum, "01.01.1399", "datumFormatFalsch"},
      {kDatum, "", "datumFormatFalsch"},
      {kDatum, endless, "datumFormatFalsch"},
      {kDatum, "31.12.1899", "datumFalsch"},
      {{.format = "dd.MM.yyyy"}, "31.12.1899", ""},
      {{.format = "dd.MM."}, "28.02.", ""},
      {{.format = "dd.MM."}, "29.02.", "datumFormatFalsch"},
      {{.format = "dd.MM."}, "28.02", "datumFormatFalsch"},
      {kTagOffen, "00.05.2017", ""},
      {kTagOffen, "00.00.2017", "datumFalsch"},
      {kTagOffen, "00.05.1899", "datumFalsch"},
      {kTagOffen, "00.13.2017", "datumFormatFalsch"},
      {kTagOffen, "0.05.2017", "datumFormatFalsch"},
      {kTagOffen, "5", "datumFormatFalsch"},
  };
  FormatHarness harness;
  for (const auto& [parameter, text, key] : cases) {
    // Cutting the text to 20 characters keeps a failure on the long entry readable.
    EXPECT_EQ(harness.check(FormatDefinitionDatum(parameter), text).key, key) << text.substr(0, 20);
  }
}

// The findings come in a fixed order: missing separator, unreadable end, end before start, then
// the year limit. "31.12.1899-01.01.1899" breaks the last two rules and is reported for running
// backwards.
TEST(FormatDefinitionDatumBereich, NamesTheFirstFaultOfARange) {
  constexpr DatumBereichParameter kOhneJahr{.format = "dd.MM.", .bereichTrenner = "-"};
  // With no separator the text is halved, so "29023101" is read as 2902 and 3101. The start falls
  // in the previous year, which keeps the range from running backwards. An empty text cannot lack
  // a separator here and is reported for its format.
  constexpr DatumBereichParameter kUeberNeujahr{
      .format = "ddMM", .bereichTrenner = "", .jahreswechsel = Jahreswechsel::kBeginnImVorjahr};
  const std::tuple<DatumBereichParameter, std::string_view, std::string_view> cases[] = {
      {kBereich, "01.01.2017-01.01.2017", ""},
      {kBereich, "01.01.2017", "datumBereichTrennerFehlt"},
      {kBereich, "-31.12.2017", "datumBereichFormatFalsch"},
      {kBereich, "01.01.2017-31.04.2017", "datumBereichFormatFalsch"},
      {kBereich, "31.12.1899-01.01.1899", "datumBereichNichtGueltig"},
      {kBereich, "01.01.1899-01.01.1900", "datumBereichDatumFalsch"},
      {kOhneJahr, "01.12.-", "datumBereichFormatFalsch"},
      {kOhneJahr, "01.12.-31.01.", "datumBereichNichtGueltig"},
      {kUeberNeujahr, "29023101", ""},
      {kUeberNeujahr, "", "datumBereichFormatFalsch"},
  };
  FormatHarness harness;
  for (const auto& [parameter, text, key] : cases) {
    EXPECT_EQ(harness.check(FormatDefinitionDatumBereich(parameter), text).key, key) << text;
  }
}

TEST(DateFormats, WordTheirFindingsWithThePatternInGermanLetters) {
  const FormatDefinitionDatum datum(kTagOffen);
  const FormatDefinitionDatumBereich bereich(kBereich);
  // The rows hold references to the common interface so that both formats fit into one table; the
  // two objects have to outlive it.
  const std::tuple<const IFormatDefinition&, std::string_view, std::string_view> cases[] = {
      {datum, "29.02.2017",
       "Das Datum im Feld '$F$' ist nicht gültig. (Erforderliches Format: TT.MM.JJJJ)."},
      {datum, "31.12.1899",
       "Das Datum im Feld '$F$' darf nicht vor dem Jahr 1900 liegen. (Erforderliches Format: "
       "TT.MM.JJJJ)."},
      {datum, "00.00.2017",
       "'$F$': Es wurde '00' für den Monat spezifiziert, obwohl eine Monatsangabe erfolgen muss."},
      {bereich, "01.01.2017",
       "Der Datumsbereich im Feld '$F$' ist nicht gültig. (Erforderliches Format: "
       "TT.MM.JJJJ-TT.MM.JJJJ)."},
  };
  FormatHarness harness;
  for (const auto& [format, text, meldung] : cases) {
    EXPECT_EQ(harness.check(format, text).meldung, meldung);
  }
}

// An open day survives the conversion: "00.05.2017" is shown as "2017-05-00". Once the display
// settings change, the stored form is itself refused on input, and the hint shows the pattern in
// display order. An empty value stays empty when converted for display.
TEST(DateFormats, CheckAndConvertTheDisplayForm) {
  const FormatDefinitionDatum datum(kTagOffen);
  const FormatDefinitionDatumBereich bereich(kBereich);
  const std::tuple<const IFormatDefinition&, std::string_view, std::string_view, std::string_view>
      cases[] = {
          {datum, "00.05.2017", "2017-05-00", " JJJJ-MM-TT)."},
          {bereich, "01.12.2017-31.01.2018", "2017-12-01/2018-01-31", " JJJJ-MM-TT/JJJJ-MM-TT)."},
      };
  FormatHarness harness;
  harness.darstellung = dateSettings("JMT", "-", "/", "j");
  for (const auto& [format, gespeichert, angezeigt, hinweis] : cases) {
    EXPECT_EQ(harness.check(format, angezeigt).key, "");
    EXPECT_THAT(harness.check(format, gespeichert).meldung,
                testing::EndsWith(std::string(hinweis)));
    EXPECT_EQ(harness.toDisplay(format, gespeichert), angezeigt);
    EXPECT_EQ(harness.toStored(format, angezeigt), gespeichert);
    EXPECT_EQ(harness.toDisplay(format, ""), "");
  }

  // The settings have to be replaced because the year-first order would otherwise still apply.
  // With these settings the final dot is optional on input, unlike in the table of findings above.
  harness.darstellung = dateSettings("TMJ", ".", "-");
  for (const std::string_view text : {"24.12", "24.12."}) {
    EXPECT_EQ(harness.check(FormatDefinitionDatum({.format = "dd.MM."}), text).key, "") << text;
  }
}

// An open day sorts after the last day of its month. Ranges compare by their start alone, so a
// result of 0 does not mean that two ranges are equal.
TEST(DateFormats, OrderByTimeAndRangesByTheirStart) {
  const FormatDefinitionDatum datum(kTagOffen);
  EXPECT_EQ(datum.vergleiche("31.12.2016", "01.01.2017"), -1);
  EXPECT_EQ(datum.vergleiche("00.05.2017", "31.05.2017"), 1);
  const FormatDefinitionDatumBereich bereich(kBereich);
  EXPECT_EQ(bereich.vergleiche("01.01.2017-31.12.2017", "02.01.2017-03.01.2017"), -1);
  EXPECT_EQ(bereich.vergleiche("01.01.2017-31.12.2017", "01.01.2017-03.01.2017"), 0);
}

TEST(DateFormats, DescribeThemselvesInAttributes) {
  using testing::Pointee;
  const FormatDefinitionDatum datum({.format = "yyyy-MM-dd'T'HH"});
  EXPECT_THAT(findAttribut<std::string>(datum, "Format"), Pointee(std::string("JJJJ-MM-TT'T'HH")));
  // The quotes around T are part of the pattern but not of the value: 4 + 1 + 2 + 1 + 2 + 1 + 2
  // gives 13 characters.
  EXPECT_THAT(findAttribut<int>(datum, "MinLaenge"), Pointee(13));
  EXPECT_THAT(findAttribut<std::string>(datum, "TeilBekanntArt"), Pointee(std::string("Bekannt")));

  const FormatDefinitionDatumBereich bereich(kBereich);
  EXPECT_THAT(findAttribut<std::string>(bereich, "Format"),
              Pointee(std::string("TT.MM.JJJJ-TT.MM.JJJJ")));
  // Two dates of 10 characters and the separator make 21.
  EXPECT_THAT(findAttribut<int>(bereich, "MaxLaenge"), Pointee(21));
  EXPECT_FALSE(bereich.getAttribut("TeilBekanntArt").has_value());
  // getFormat() returns the pattern of one end with its original letters, while the attribute
  // shows the whole range in German letters.
  EXPECT_EQ(bereich.getFormat(), "dd.MM.yyyy");
}

// The first check runs with debug output off and the range check writes nothing even with it on,
// so one line remains. It carries a placeholder where the date would be.
TEST(DateFormats, OnlyASingleDateIsAnnouncedInTheDebugLog) {
  FormatHarness harness;
  harness.check(FormatDefinitionDatum(kDatum), "01.01.2017");
  harness.logger.debugEnabled = true;
  harness.check(FormatDefinitionDatum(kDatum), "01.01.2017");
  harness.check(FormatDefinitionDatumBereich(kBereich), "01.01.2017-01.01.2017");
  EXPECT_THAT(harness.logger.lines, testing::ElementsAre("debug: Validiere Datum <###> ."));
}

}  // namespace
}  // namespace velmorrules_45_0
