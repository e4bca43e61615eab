/*
 * Runs texts paired with a date pattern through the classes for partly known dates and date
 * ranges, and pins what they read, replace, complete, compare and refuse. Most tests loop over a
 * table whose rows hold the text, its pattern and the expected result. A part counts as open when
 * its digits are zeros and as missing when the pattern has no letters for it, and several tables
 * mix both. Expected time points come from at(), which takes day, month and year first, then the
 * time of day. The last two tests cover the step before that, where one text is cut into the start
 * and end of a range.
 */
#include "ruleruntime/values/dates/partial_date.h"

#include <array>
#include <new>
#include <stdexcept>
#include <tuple>

#include <gmock/gmock.h>

#include "ruleruntime/values/dates/date_range_text.h"
#include "support/failing_new.h"
#include "support/time_points.h"

namespace velmorrules_45_0 {
namespace {

using test_support::at;
using testing::ThrowsMessage;

constexpr auto kAnfang = DatumGrenzeMarke::MARKE_ANFANG;
constexpr auto kEnde = DatumGrenzeMarke::MARKE_ENDE;

TEST(TeilbekanntesDatum, FindsAPartOnlyInATextOfThePatternsShape) {
  const std::tuple<std::string_view, std::string_view, DatumsMusterTeil, std::string_view> cases[] =
      {
          {"01022017", "ddMMyyyy", TEIL_JAHR, "2017"}, {"1.2.2017", "dd.MM.yyyy", TEIL_TAG, "1"},
          {"24.12.", "dd.MM", TEIL_MONAT, "12"},       {"24.12", "dd.MM.", TEIL_MONAT, "12"},
          {"24.12.", "dd.MM.", TEIL_JAHR, ""},         {"5", "dd.MM.yyyy", TEIL_TAG, ""},
          {"5", "dd.MM.yyyy", TEIL_JAHR, ""},          {"1.2.3.4", "dd.MM.yyyy", TEIL_MONAT, ""},
          {"0102201", "ddMMyyyy", TEIL_JAHR, ""},
      };
  for (const auto& [text, muster, teil, erwartet] : cases) {
    EXPECT_EQ(TeilbekanntesDatum(text, muster).teilText(teil), erwartet) << text;
  }
}

// A refused replacement must report false and also leave the text as it was, since callers can go
// on using getDatumText() afterwards.
TEST(TeilbekanntesDatum, ReplacesNothingInATextOfAnotherShape) {
  for (const std::string_view muster : {"dd.MM.yyyy", "ddMMyyyy"}) {
    TeilbekanntesDatum datum("5", muster);
    EXPECT_FALSE(datum.ersetzeTeil(TEIL_TAG, "01"));
    EXPECT_FALSE(datum.ersetzeTeil(TEIL_JAHR, "2017"));
    EXPECT_EQ(datum.getDatumText(), "5");
  }
}

// The lambda covers both construction and lookup, so the test leaves open which of the two throws.
// The message has to name the pattern and the letter of the part.
TEST(TeilbekanntesDatum, RefusesAPartThatIsItsOwnSeparator) {
  EXPECT_THAT([] { TeilbekanntesDatum("201702011305", "yyyyMMddHHmm").teilText(TEIL_STUNDE); },
              ThrowsMessage<std::runtime_error>("Illegales TeilbekanntesDatum yyyyMMddHHmm, H"));
}

TEST(TeilbekanntesDatum, NamesTheOpenPartThatTheFieldDoesNotAllow) {
  // The ids for Bekannt, TagOptional, MonatOptional and JahrOptional.
  const std::pair<std::string_view, std::array<int, 4>> cases[] = {
      {"15.05.2017", {0, 0, 0, 0}},    {"00.05.2017", {0, 0, 0, 0}},
      {"00.00.2017", {0, 53, 0, 0}},   {"00.00.0000", {0, 53, 55, 0}},
      {"01.00.2017", {0, 53, 56, 56}}, {"00.05.0000", {0, 55, 55, 58}},
      {"01.00.0000", {0, 53, 56, 58}}, {"0.05.2017", {0, 60, 60, 60}},
      {"0.05.0000", {0, 60, 60, 58}},  {"0.00.2017", {0, 60, 61, 61}},
      {"0.00.0000", {0, 60, 61, 61}},  {"0.0.2017", {0, 60, 60, 61}},
      {"1.0.2017", {0, 54, 57, 57}},   {"00.0.2017", {0, 54, 59, 59}},
      {"00.0.0000", {0, 54, 59, 62}},
  };
  // The position in the id array is the kind, so art has to advance in step with the ids.
  // "00.00.2017" gives 53 for kind 1, where only the day may be open, and 0 for kind 2, where the
  // month may be open as well. Kind 0 yields 0 throughout the table, even for "00.00.0000", so a
  // caller that wants full dates only must refuse open parts by other means.
  for (const auto& [text, ids] : cases) {
    int art = 0;
    for (const int id : ids) {
      EXPECT_EQ(pruefeTeilbekanntesDatum({text, "d.M.yyyy"}, TeilBekanntArt{art}), id)
          << text << ", kind " << art;
      ++art;
    }
  }
  // The kinds in the table run from 0 to 3. The cast makes a value outside them, which must throw
  // and not pass as 0, the answer for "nothing to report".
  EXPECT_THAT(
      [] {
        pruefeTeilbekanntesDatum({"2017", "yyyy"}, TeilBekanntArt{4});
      },
      ThrowsMessage<std::runtime_error>("Unbekannte Art der Teilbekanntheit: '4"));
}

// Only open parts change: "15.00.2016" becomes 15.12.2016 and keeps its day. An open day at the
// end of the period depends on month and year, so February gives 29 in 2016 and 28 in 2017. The
// result keeps the pattern's layout, with or without separators.
TEST(TeilbekanntesDatum, CompletesOpenPartsToEitherEndOfThePeriod) {
  const std::tuple<std::string_view, std::string_view, DatumGrenzeMarke, std::string_view> cases[] =
      {
          {"00.00.2016", "dd.MM.yyyy", kAnfang, "01.01.2016"},
          {"00.00.2016", "dd.MM.yyyy", kEnde, "31.12.2016"},
          {"00.02.2016", "dd.MM.yyyy", kEnde, "29.02.2016"},
          {"15.00.2016", "dd.MM.yyyy", kEnde, "15.12.2016"},
          {"20170200", "yyyyMMdd", kEnde, "20170228"},
      };
  for (const auto& [text, muster, marke, erwartet] : cases) {
    TeilbekanntesDatum datum(text, muster);
    datum.vervollstaendige(marke);
    EXPECT_EQ(datum.getDatumText(), erwartet);
  }
}

// An open or missing part moves the date to the last second of its period, and the milliseconds
// rank what is open when the second is the same: 997 for the day, 998 for the month, 999 for day,
// month and year together. A missing year counts as 4000, a leap year, so "29.02." still exists
// there. A pure time falls on 1 January 1970.
TEST(TeilbekanntesDatum, OrdersAfterTheKnownDatesOfItsPeriod) {
  using boost::posix_time::milliseconds;
  const std::tuple<std::string_view, std::string_view, Zeitpunkt> cases[] = {
      {"31.05.2017", "dd.MM.yyyy", at(31, 5, 2017)},
      {"00.05.2017", "dd.MM.yyyy", at(31, 5, 2017, 23, 59, 59) + milliseconds(997)},
      {"2017", "yyyy", at(31, 12, 2017, 23, 59, 59) + milliseconds(998)},
      {"00.00.0000", "dd.MM.yyyy", at(31, 12, 4000, 23, 59, 59) + milliseconds(999)},
      {"29.02.", "dd.MM.", at(29, 2, 4000, 23, 59, 59) + milliseconds(997)},
      {"13:05", "HH:mm", at(1, 1, 1970, 13, 5)},
  };
  for (const auto& [text, muster, zeitpunkt] : cases) {
    EXPECT_EQ(TeilbekanntesDatum(text, muster).vergleichsZeitpunkt(), zeitpunkt) << text;
  }
  // Comparing needs a real day, so the 31st of April throws here, while the parse functions in the
  // next test return an empty time point for it.
  EXPECT_THROW(TeilbekanntesDatum("31.04.2017", "dd.MM.yyyy").vergleichsZeitpunkt(),
               std::out_of_range);
}

// The year 2017 is used only where the text has none. Missing months and days follow the chosen
// end, so "02" runs from 1 to 28 February 2017. parseDatumFuerTeil has to agree with the start of
// the period in each row.
TEST(TeilbekanntesDatum, TakesMissingPartsFromTheAssessmentYearAndThePeriod) {
  const std::tuple<std::string_view, std::string_view, Zeitpunkt, Zeitpunkt> cases[] = {
      {"2016", "yyyy", at(1, 1, 2016), at(31, 12, 2016)},
      {"02.2016", "MM.yyyy", at(1, 2, 2016), at(29, 2, 2016)},
      {"02", "MM", at(1, 2, 2017), at(28, 2, 2017)},
      {"24.12", "dd.MM", at(24, 12, 2017), at(24, 12, 2017)},
      {"24.12.", "dd.MM.", at(24, 12, 2017), at(24, 12, 2017)},
      {"13:05", "HH:mm", at(1, 1, 1970, 13, 5), at(1, 1, 1970, 13, 5)},
      {"31.04", "dd.MM", {}, {}},
  };
  for (const auto& [text, muster, anfang, ende] : cases) {
    EXPECT_EQ(parseDatumFuerTeil({text, muster}, 2017), anfang) << text;
    EXPECT_EQ(parseDatumMitMuster({text, muster}, kAnfang, 2017), anfang) << text;
    EXPECT_EQ(parseDatumMitMuster({text, muster}, kEnde, 2017), ende) << text;
  }
  // A year below 1400 lies outside the calendar and throws, unlike an impossible day, which only
  // gives an empty result.
  EXPECT_THROW(parseDatumMitMuster({"1399", "yyyy"}, kEnde, 2017), std::out_of_range);
}

// A date that could not be read for want of memory is no date that the text lacks: taken for none,
// it would make a finding of a valid value.
TEST(TeilbekanntesDatum, LetsALackOfMemoryPassWhereItFindsNoDate) {
  const TeilbekanntesDatum datum("24.12", "dd.MM");
  const Zeitpunkt anfang = at(24, 12, 2017);
  // The undisturbed result is checked first, so that a mismatch in the loop can only stem from a
  // failed allocation.
  ASSERT_EQ(parseDatumFuerTeil(datum, 2017), anfang);
  int ranOut = 0;
  // The loop has no upper bound of its own: it ends when failingAllocation returns true, and until
  // then each pass hands it the next number.
  for (long number = 0;; ++number) {
    // Declared inside the loop so that a value read in an earlier pass cannot satisfy the
    // comparison below.
    Zeitpunkt gelesen;
    try {
      const auto lesen = [&] { gelesen = parseDatumFuerTeil(datum, 2017); };
      if (test_support::failingAllocation(number, lesen)) break;
    } catch (const std::bad_alloc&) {
      ++ranOut;
      continue;
    }
    // Reached when the call neither threw nor ended the loop. An empty date here would mean that
    // the lack of memory had been swallowed and taken for an unreadable text.
    EXPECT_EQ(gelesen, anfang) << number;
  }
  // Without this the test would also pass if no allocation had ever failed.
  EXPECT_GT(ranOut, 0);
}

// The second half starts one character after the place where the separator was found, however long
// the separator is, hence "–b" for "a––b". A text without the separator is returned whole for both
// halves. An empty separator cuts in the middle and gives the odd character to the second half:
// "12345" becomes "12" and "345". A stray byte counts as one character.
TEST(DateRangeText, SplitsAtTheFirstSeparatorOrInTheMiddle) {
  const std::array<std::string_view, 4> cases[] = {
      {"a-b-c", "-", "a", "b-c"},
      {"a-", "-", "a", ""},
      {"ab", "-", "ab", "ab"},
      {"a - b", " - ", "a", "- b"},
      {"12345", "", "12", "345"},
      // Characters, not bytes: a cut never falls inside one.
      {"1–2", "–", "1", "2"},
      {"a––b", "––", "a", "–b"},
      {"äöü", "", "ä", "öü"},
      {"1.12.–31.12.", "", "1.12.–", "31.12."},
      {"ä\xC3", "", "ä", "\xC3"},
  };
  for (const auto& [text, trenner, start, ende] : cases) {
    EXPECT_THAT(teileBereich(text, trenner), testing::FieldsAre(start, ende)) << text;
  }
}

// A year moves only if the end would otherwise lie before the start; equal days, as in
// "01.03.-01.03.", stay in 2017. The move also decides which days exist: 29.02. is valid as a
// start because it lands in 2016. If one end cannot be read, as with 31.04., neither is moved. The
// year is added to text and pattern alike, so callers must read the ends with getMuster() and not
// with the pattern they passed in.
TEST(DateRangeText, MovesOneEndToAnotherYearOnlyWhenTheRangeCrossesNewYear) {
  const std::tuple<std::string_view, Jahreswechsel, std::string_view, std::string_view> cases[] = {
      {"01.12.-31.01.", Jahreswechsel::kNie, "01.12.2017", "31.01.2017"},
      {"01.12.-31.01.", Jahreswechsel::kEndeImFolgejahr, "01.12.2017", "31.01.2018"},
      {"01.12-31.01", Jahreswechsel::kBeginnImVorjahr, "01.12.2016", "31.01.2017"},
      {"29.02.-31.01.", Jahreswechsel::kBeginnImVorjahr, "29.02.2016", "31.01.2017"},
      {"01.03.-01.03.", Jahreswechsel::kEndeImFolgejahr, "01.03.2017", "01.03.2017"},
      {"31.04.-31.01.", Jahreswechsel::kEndeImFolgejahr, "31.04.2017", "31.01.2017"},
  };
  for (const auto& [text, jahreswechsel, start, ende] : cases) {
    const auto bereich = parseDatumBereich(text, "-", "dd.MM.", true, 2017, jahreswechsel);
    EXPECT_EQ(bereich.start.getDatumText(), start);
    EXPECT_EQ(bereich.ende.getDatumText(), ende);
    EXPECT_EQ(bereich.ende.getMuster(), "dd.MM.yyyy");
  }
}

}  // namespace
}  // namespace velmorrules_45_0
