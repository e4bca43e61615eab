/*
 * Tests the date and time types: formatting by pattern, parsing, calendar arithmetic, differences
 * and the system clock. Dates are counted as days from 1 January of year 1, times as milliseconds
 * within a day, and a VarnDate joins the two so that hours running over midnight move the date.
 * Parsing checks the shape of a text but not whether the day exists, so callers can hold dates
 * such as month 13.
 */
#include "util/date_time.h"

#include <chrono>
#include <string>
#include <tuple>
#include <vector>

#include <boost/lexical_cast/bad_lexical_cast.hpp>
#include <boost/numeric/conversion/cast.hpp>
#include <gtest/gtest.h>

#include "util/platform/clock.h"

namespace varn::util {
namespace {

using Cases = std::vector<std::tuple<std::string, std::string>>;

TEST(VarnDate, ReplacesEveryToken) {
  const VarnDate date({2017, 2, 3}, {21, 5, 7, 45});
  // Several tokens differ from strftime: %e is the month without a leading zero, %X the
  // milliseconds, and %D and %F put the day first. "%%" is no escape: the first sign stays and
  // "%d" is still replaced. An unknown token is left as it stands.
  for (const auto& [pattern, text] : Cases{{"%d.%m.%Y %H:%M:%S", "03.02.2017 21:05:07"},
                                           {"%C %y %e %X", "20 17 2 045"},
                                           {"%D|%F", "03.02.17|03.02.2017"},
                                           {"%r|%R|%T", "09:05:07 pm|21:05|21:05:07"},
                                           {"%c", "21:05:07 03.02.2017"},
                                           {"%%d %q", "%03 %q"}}) {
    EXPECT_EQ(date.format(pattern), text);
  }
}

TEST(SimpleTime, NoonIsPmAndMidnightIsAm) {
  for (const auto& [time, text] : Cases{{"0:30:0", "12 am"},
                                        {"11:59:59", "11 am"},
                                        {"12:30:00", "12 pm"},
                                        {"13:05:00", "01 pm"}}) {
    EXPECT_EQ(VarnDate("1.1.2017 " + time).format("%I %p"), text);
  }
}

TEST(VarnDate, ParsesDateAndOptionalTime) {
  EXPECT_EQ(VarnDate("1.2.2017 10:20:30").toString(), "10:20:30 01.02.2017");
  // Month 13 is accepted as given; only missing or non-numeric parts are refused below.
  EXPECT_EQ(VarnDate("01.13.2017").toString(), "00:00:00 01.13.2017");
  // A time is optional, but once begun it needs its seconds.
  for (const auto* text : {"", "1.2", "1.x.2017", "1.2.2017 10:20"}) {
    EXPECT_THROW(VarnDate{text}, boost::bad_lexical_cast) << text;
  }
}

TEST(VarnDate, ReadsACompactTimestampAsFarAsItGoes) {
  const std::string unchanged = "01:01:01 01.01.2001";
  // Reading ends at the first part that is cut short or broken, and what follows becomes 0.
  // "2017013" still yields day 3, but "2-180514" keeps only year 2. Leading blanks are skipped,
  // signs are not accepted, and 99 passes as an hour because ranges are not checked.
  for (const auto& [text, expected] : Cases{{"20170131235958", "23:59:58 31.01.2017"},
                                            {"2017", "00:00:00 00.00.2017"},
                                            {"abc", "00:00:00 00.00.0000"},
                                            {"", unchanged},
                                            {"  ", unchanged},
                                            {" \t20170131235958", "23:59:58 31.01.2017"},
                                            {"2017013", "00:00:00 03.01.2017"},
                                            {"2-180514", "00:00:00 00.00.0002"},
                                            {"-2017", "00:00:00 00.00.0000"},
                                            {"+20170131", "00:00:00 00.00.0000"},
                                            {"201701-3", "00:00:00 00.01.2017"},
                                            {"2017 0131", "00:00:00 00.00.2017"},
                                            {"20170131 2359", "00:00:00 31.01.2017"},
                                            {"99999999999999x", "99:99:99 99.99.9999"}}) {
    VarnDate date({2001, 1, 1}, {1, 1, 1, 1});
    // Only blank text returns false and leaves the date alone. "abc" returns true and sets it to
    // zeros.
    EXPECT_EQ(parseCompactTimestamp(text, date), expected != unchanged);
    EXPECT_EQ(date.toString(), expected);
  }
}

TEST(SimpleDate, WalksThroughTheGregorianCalendar) {
  EXPECT_EQ(SimpleDate(1, 1, 1).dayNumber(), 1);
  // 2016 full years have 2016 * 365 = 735840 days plus 504 - 20 + 5 = 489 leap days; the next day
  // is number 736330.
  EXPECT_EQ(SimpleDate(2017, 1, 1).dayNumber(), 736330);

  const std::chrono::sys_days first = std::chrono::year(1899) / 1 / 1;
  // 75,000 days reach into 2104 and so cross 1900 and 2100, which are not leap years, and 2000,
  // which is. The standard calendar serves as the reference.
  for (int days = 0; days < 75'000; ++days) {
    const std::chrono::year_month_day expected = first + std::chrono::days(days);
    const SimpleDate date = SimpleDate(1899, 1, 1) + days;
    ASSERT_EQ(std::chrono::year(date.getYear()) / date.getMonth() / date.getDay(), expected)
        << days;
  }
}

// The right-hand SimpleDate is a span of years, months and days. Months move first and the day is
// cut to the month's length, so 31 December plus two months is 28 February. Days follow: 3 January
// 2017 less a year and a month is 3 December 2015, and five days earlier is 28 November.
TEST(SimpleDate, ShiftsByYearsMonthsAndDays) {
  EXPECT_EQ((SimpleDate(2016, 3, 1) - 1).toString(), "29.02.2016");
  EXPECT_EQ((SimpleDate(2016, 12, 31) + SimpleDate(0, 2, 0)).toString(), "28.02.2017");
  EXPECT_EQ((SimpleDate(2017, 1, 3) - SimpleDate(1, 1, 5)).toString(), "28.11.2015");
}

TEST(SimpleTime, CarriesAndBorrowsDays) {
  SimpleTime time(23, 30, 0, 0);
  // 23:30 plus 1:30 is 25:00, which leaves 01:00 and returns one day to carry. Subtracting returns
  // a negative count in the same way.
  EXPECT_EQ(time.add(1, 30, 0, 0), 1);
  EXPECT_EQ(time.toString(), "01:00:00");
  EXPECT_EQ(time.subtract(2, 0, 0, 0), -1);
  EXPECT_EQ(time.toString(), "23:00:00");
  // Hour 24 and second -1 are out of range and count as 0, leaving one minute and 5 ms.
  EXPECT_EQ(SimpleTime(24, 1, -1, 5).millisecondsOfDay(), 60'005);
  time.setFromMillisecondsOfDay(kMillisecondsPerDay);
  EXPECT_EQ(time.toString(), "00:00:00");

  VarnDate date("31.12.2016 23:00:00");
  // The extra day leads to 1 January 23:00, and the two hours then cross midnight once more.
  date.add(0, 0, 1, 2, 0, 0, 0);
  EXPECT_EQ(date.toString(), "01:00:00 02.01.2017");
  date.subtract(1, 0, 1, 2, 0, 0, 0);
  EXPECT_EQ(date.toString(), "23:00:00 31.12.2015");
}

TEST(VarnDate, ComparesAndMeasures) {
  const VarnDate earlier("28.02.2016 12:00:00");
  const VarnDate later({2016, 3, 1}, {15, 4, 5, 6});
  EXPECT_LT(earlier + 2, later);
  EXPECT_GT(earlier, later - 3);
  // The flag tells the direction, and the amounts are the same both ways. 29 February makes it two
  // days.
  EXPECT_EQ(later.difference(earlier), (VarnDate::Difference{true, 2, 3, 4, 5, 6}));
  EXPECT_EQ(earlier.difference(later), (VarnDate::Difference{false, 2, 3, 4, 5, 6}));
  // The year itself can be parsed, but its roughly 7.3e11 days do not fit into 32 bits.
  EXPECT_THROW(VarnDate("1.1.2000000000").difference(earlier), boost::numeric::positive_overflow);
}

TEST(Clock, CountsFromTheRightOrigins) {
  // File times count steps of 100 ns from 1601, and the large term is the distance to 1970. The
  // remaining 25,000,019 steps are 2.5000019 seconds; the part below a microsecond is cut off.
  const TimeValue converted = fileTimeToTimeValue(116'444'736'000'000'000 + 25'000'019);
  EXPECT_EQ(converted.seconds, 2);
  EXPECT_EQ(converted.microseconds, 500'001);

  // Both texts come from this one reading, so a second passing in between cannot make them differ.
  const LocalTime now = currentLocalTime();
  char expected[32];
  std::strftime(expected, sizeof expected, "%H:%M:%S %d.%m.%Y", &now.fields);
  EXPECT_EQ(VarnDate(now).toString(), expected);

  TimeValue time{};
  EXPECT_EQ(getTimeOfDay(&time, nullptr), 0);
  // An hour of tolerance is ample for a slow run, yet a wrong origin would miss by years.
  EXPECT_LT(std::abs(time.seconds - std::time(nullptr)), 3600);
}

}  // namespace
}  // namespace varn::util
