/*
 * Computes with local dates and times of day by turning fields into counts, shifting the counts
 * and turning them back. Dates count days and times count milliseconds since midnight. `VarnDate`
 * joins both: its time part returns the days carried over midnight, and its date part takes them
 * up. Fields may hold impossible values until a shift normalises them. Comparison works on the
 * counts, so 31.02.2017 equals 03.03.2017.
 */
#include "util/date_time.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <initializer_list>
#include <utility>

#include <boost/numeric/conversion/cast.hpp>

#include "base/text.h"
#include "util/convert.h"
#include "util/numeric_text.h"
#include "util/platform/clock.h"
#include "util/text.h"
#include "util/utf8.h"

namespace varn::util {
namespace {

constexpr int kMonthsPerYear = 12;
constexpr int kNoon = 12;
constexpr int kTmBaseYear = 1900;
// 400 years of 365 days and 97 leap days.
constexpr std::int64_t kDaysPer400Years = 146'097;

/// Millisecond counts stop at this day number, so that even their differences fit 64 bits.
constexpr std::int64_t kLastCountedDay = 50'000'000'000;

/// Division that rounds down, so that the remainder is never negative.
std::pair<std::int64_t, std::int64_t> floorDivide(std::int64_t value, std::int64_t divisor) {
  // The inner remainder may be negative, and adding the divisor lifts it: -1 by 12 gives the
  // remainder 11 and the quotient -1. The divisor has to be positive.
  const std::int64_t remainder = (value % divisor + divisor) % divisor;
  return {(value - remainder) / divisor, remainder};
}

std::int64_t daysBeforeYear(std::int64_t year) {
  const std::int64_t past = year - 1;
  // For 2017 this is 735840 + 504 - 20 + 5 = 736329.
  return past * 365 + past / 4 - past / 100 + past / 400;
}

int zeroUnlessBelow(int limit, int value) {
  return value >= 0 && value < limit ? value : 0;
}

std::string padded(int value, std::size_t width) {
  return zeroPadNumber(toString(value), width);
}

std::string replaceTokens(std::string_view pattern,
                          std::initializer_list<std::pair<std::string_view, std::string>> tokens) {
  std::string text(pattern);
  // Each token works on the result of the one before, so an inserted value must not contain a
  // later token. The callers insert numbers, separators and "am" or "pm".
  for (const auto& [token, value] : tokens) text = base::replaceAll(text, token, value);
  return text;
}

}  // namespace

int daysBeforeMonth(int month, int year) {
  // The last entry is the end of December, which lets `SimpleDate::shift` ask for the month after
  // it. March 2016 gives 59 + 1 = 60.
  constexpr int kDaysBefore[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
  const int leapDay = month > 2 && isLeapYear(year) ? 1 : 0;
  return kDaysBefore[std::clamp(month, 1, kMonthsPerYear + 1) - 1] + leapDay;
}

// Moves on while the next month begins before the day: day 60 is 1 March in 2015, where 59 < 60,
// but 29 February in 2016, where 60 < 60 fails. A day past the year's end stays in December.
int monthOfDayOfYear(int dayOfYear, int year) {
  int month = 1;
  while (month < kMonthsPerYear && daysBeforeMonth(month + 1, year) < dayOfYear) ++month;
  return month;
}

SimpleTime::SimpleTime() : SimpleTime(currentLocalTime()) {}

SimpleTime::SimpleTime(const LocalTime& time)
    : SimpleTime(time.fields.tm_hour, time.fields.tm_min, time.fields.tm_sec, time.milliseconds) {}

int SimpleTime::secondsOfDay() const {
  return zeroUnlessBelow(24, hour_) * 3600 + zeroUnlessBelow(60, minute_) * 60 +
         zeroUnlessBelow(60, second_);
}

std::int64_t SimpleTime::millisecondsOfDay() const {
  // Unlike the other fields, milliseconds count at any value: 1500 of them are a second and a
  // half.
  return std::int64_t{secondsOfDay()} * 1000 + millisecond_;
}

void SimpleTime::setFromMillisecondsOfDay(std::int64_t milliseconds) {
  const bool withinDay = milliseconds >= 0 && milliseconds < kMillisecondsPerDay;
  const std::chrono::hh_mm_ss time(std::chrono::milliseconds(withinDay ? milliseconds : 0));
  hour_ = static_cast<int>(time.hours().count());
  minute_ = static_cast<int>(time.minutes().count());
  second_ = static_cast<int>(time.seconds().count());
  millisecond_ = static_cast<int>(time.subseconds().count());
}

// The amount is itself a time of day, so its parts obey the same ranges: 90 minutes or 24 hours
// count as 0.
int SimpleTime::add(int hour, int minute, int second, int millisecond) {
  return shift(SimpleTime(hour, minute, second, millisecond).millisecondsOfDay());
}

int SimpleTime::subtract(int hour, int minute, int second, int millisecond) {
  return shift(-SimpleTime(hour, minute, second, millisecond).millisecondsOfDay());
}

// Drops the carried days, as a bare time has no date to take them.
SimpleTime& SimpleTime::operator+=(const SimpleTime& amount) {
  shift(amount.millisecondsOfDay());
  return *this;
}

SimpleTime& SimpleTime::operator-=(const SimpleTime& amount) {
  shift(-amount.millisecondsOfDay());
  return *this;
}

std::string SimpleTime::format(std::string_view pattern) const {
  // Hours 0 and 12 both show as 12: 00:30 becomes 12:30 am, 12:30 stays 12:30 pm, and 13:30
  // becomes 01:30 pm.
  const bool afternoon = hour_ >= kNoon && hour_ < 2 * kNoon;
  const int dialHour = afternoon ? hour_ - kNoon : hour_;
  const std::string hour12 = padded(dialHour == 0 ? kNoon : dialHour, 2);
  const std::string half = afternoon ? "pm" : "am";
  const std::string hour = getHourText();
  const std::string minute = getMinuteText();
  const std::string second = getSecondText();
  return replaceTokens(pattern, {{"%H", hour},
                                 {"%I", hour12},
                                 {"%M", minute},
                                 {"%p", half},
                                 {"%r", hour12 + ':' + minute + ':' + second + ' ' + half},
                                 {"%R", hour + ':' + minute},
                                 {"%S", second},
                                 {"%T", hour + ':' + minute + ':' + second},
                                 {"%X", padded(millisecond_, 3)}});
}

void SimpleTime::parse(std::string_view text) {
  std::string rest(text);
  // Read from the end, so that the hour is what remains. If a part throws, the fields already read
  // keep their new values.
  second_ = toInt(takeLastToken(rest, ":"));
  minute_ = toInt(takeLastToken(rest, ":"));
  hour_ = toInt(right(rest, 2));
  millisecond_ = 0;
}

std::string SimpleTime::getHourText() const {
  return padded(hour_, 2);
}
std::string SimpleTime::getMinuteText() const {
  return padded(minute_, 2);
}
std::string SimpleTime::getSecondText() const {
  return padded(second_, 2);
}

int SimpleTime::shift(std::int64_t milliseconds) {
  // Rounding down keeps the rest within the day: 01:00 minus two hours is -3600000, which gives -1
  // day and 82800000, or 23:00.
  const auto [days, rest] = floorDivide(millisecondsOfDay() + milliseconds, kMillisecondsPerDay);
  setFromMillisecondsOfDay(rest);
  return static_cast<int>(days);
}

SimpleDate::SimpleDate() : SimpleDate(currentLocalTime()) {}

// `tm` counts years from 1900 and months from 0.
SimpleDate::SimpleDate(const LocalTime& time)
    : SimpleDate(time.fields.tm_year + kTmBaseYear, time.fields.tm_mon + 1, time.fields.tm_mday) {}

std::int64_t SimpleDate::dayNumber() const {
  return daysBeforeYear(year_) + dayOfYear();
}

std::int64_t SimpleDate::dayOfYear() const {
  return std::int64_t{day_} + daysBeforeMonth(month_, year_);
}

std::int64_t SimpleDate::toMilliseconds() const {
  // Years in an `int` reach about 784 billion days, too many for milliseconds in 64 bits. At the
  // limit the count is 4.32e18, and twice that is still below 9.22e18.
  return std::clamp(dayNumber(), -kLastCountedDay, kLastCountedDay) * kMillisecondsPerDay;
}

void SimpleDate::setFromMilliseconds(std::int64_t milliseconds) {
  const std::int64_t number = milliseconds / kMillisecondsPerDay;
  // The average year length gives an estimate, which the loops correct until the day falls within
  // the year. Day 736360 gives 2016 at first; as 736329 days lie before 2017, the year moves on to
  // 2017 and leaves day 31, which is 31 January.
  year_ = static_cast<int>(number * 400 / kDaysPer400Years);
  while (daysBeforeYear(year_) >= number) --year_;
  while (daysBeforeYear(year_ + 1) < number) ++year_;
  const auto day = static_cast<int>(number - daysBeforeYear(year_));
  month_ = monthOfDayOfYear(day, year_);
  day_ = day - daysBeforeMonth(month_, year_);
}

SimpleDate& SimpleDate::operator+=(int days) {
  addDays(days);
  return *this;
}

SimpleDate& SimpleDate::operator-=(int days) {
  subtractDays(days);
  return *this;
}

std::string SimpleDate::format(std::string_view pattern) const {
  const std::string dayAndMonth = getDayText() + '.' + getMonthText() + '.';
  const std::string shortYear = padded(year_ % 100, 2);
  return replaceTokens(pattern, {{"%C", padded(year_ / 100, 2)},
                                 {"%d", getDayText()},
                                 {"%D", dayAndMonth + shortYear},
                                 {"%e", padded(month_, 1)},
                                 {"%F", dayAndMonth + getYearText()},
                                 {"%m", getMonthText()},
                                 {"%y", shortYear},
                                 {"%Y", getYearText()}});
}

void SimpleDate::parse(std::string_view text) {
  std::string rest(text);
  day_ = toInt(takeToken(rest, "."));
  month_ = toInt(takeToken(rest, "."));
  // The year is taken as written: "31.01.17" is the year 17.
  year_ = toInt(rest);
}

std::string SimpleDate::getYearText() const {
  return padded(year_, 4);
}
std::string SimpleDate::getMonthText() const {
  return padded(month_, 2);
}
std::string SimpleDate::getDayText() const {
  return padded(day_, 2);
}

void SimpleDate::shiftDays(std::int64_t days) {
  // The way through the day number also normalises the date, even for 0 days: 31.02.2017 becomes
  // 03.03.2017.
  setFromMilliseconds(toMilliseconds() + days * kMillisecondsPerDay);
}

SimpleDate& SimpleDate::shift(const SimpleDate& amount, std::int64_t sign) {
  // Read before any field changes, since `amount` may be this very date, whose day may be cut
  // below.
  const std::int64_t days = sign * amount.day_;
  // Months count from 0 here, so that the quotient is whole years: January minus one month is -1,
  // which gives December of the year before.
  const auto [years, monthIndex] = floorDivide(sign * amount.month_ + month_ - 1, kMonthsPerYear);
  year_ = static_cast<int>(year_ + sign * amount.year_ + years);
  month_ = static_cast<int>(monthIndex) + 1;
  // 31.01.2017 plus one month and one day becomes 28.02.2017 here, and 01.03.2017 after the shift
  // by days.
  day_ = std::min(day_, daysBeforeMonth(month_ + 1, year_) - daysBeforeMonth(month_, year_));
  shiftDays(days);
  return *this;
}

VarnDate::VarnDate() : VarnDate(currentLocalTime()) {}

// The zeros spare the bases a reading of the clock, and they leave midnight if the text has no
// time.
VarnDate::VarnDate(std::string_view text) : SimpleDate(0, 0, 0), SimpleTime(0, 0, 0, 0) {
  const auto [date, time] = splitAtFirst(text, " ");
  SimpleDate::parse(date);
  if (!time.empty()) SimpleTime::parse(time);
}

VarnDate::Difference VarnDate::difference(const VarnDate& other) const {
  const std::int64_t milliseconds = toMilliseconds() - other.toMilliseconds();
  // Split without its sign, so that two hours back are 0 days and 2 hours with `positive` false,
  // not -1 day and 22 hours.
  const auto [days, restOfDay] = floorDivide(std::abs(milliseconds), kMillisecondsPerDay);
  SimpleTime rest(0, 0, 0, 0);
  rest.setFromMillisecondsOfDay(restOfDay);
  return {.positive = milliseconds >= 0,
          .days = boost::numeric_cast<int>(days),
          .hours = rest.getHour(),
          .minutes = rest.getMinute(),
          .seconds = rest.getSecond(),
          .milliseconds = rest.getMillisecond()};
}

void VarnDate::add(int year, int month, int day, int hour, int minute, int second,
                   int millisecond) {
  // Qualified, because this class's own operators hide those of its bases. The date shifts before
  // the carry is added: 30.01.2017 23:30 plus a month and an hour is cut to 28.02. and then
  // carried to 01.03.2017; the other way round it would end on 28.02.
  SimpleDate::operator+=({year, month, day});
  addDays(SimpleTime::add(hour, minute, second, millisecond));
}

void VarnDate::subtract(int year, int month, int day, int hour, int minute, int second,
                        int millisecond) {
  SimpleDate::operator-=({year, month, day});
  // The carry has its own sign, negative when midnight is crossed backwards, so it is added here
  // too.
  addDays(SimpleTime::subtract(hour, minute, second, millisecond));
}

VarnDate& VarnDate::operator+=(int days) {
  addDays(days);
  return *this;
}

VarnDate& VarnDate::operator-=(int days) {
  subtractDays(days);
  return *this;
}

std::string VarnDate::format(std::string_view pattern) const {
  // Time and date use different tokens, so neither pass takes the other's: %M is the minute, %m
  // the month.
  return SimpleDate::format(SimpleTime::format(base::replaceAll(pattern, "%c", toString())));
}

std::string VarnDate::toString() const {
  return SimpleTime::toString() + ' ' + SimpleDate::toString();
}

bool parseCompactTimestamp(std::string_view text, VarnDate& date) {
  std::size_t position = text.find_first_not_of(kWhitespace);
  if (position == std::string_view::npos) return false;
  // Year, month, day, hour, minute, second: each takes at most its width of digits, and the first
  // character that is no digit ends them all.
  std::array<int, 6> fields{};
  constexpr std::array<std::size_t, 6> kWidths = {4, 2, 2, 2, 2, 2};
  // Once a character is no digit, `position` stays on it and the later fields remain 0: "20170131
  // 2359" gives 31.01.2017 at midnight.
  for (std::size_t i = 0; i < fields.size(); ++i) {
    for (std::size_t end = position + kWidths[i];
         position < std::min(end, text.size()) && base::isAsciiDigit(text[position]); ++position) {
      fields[i] = fields[i] * 10 + (text[position] - '0');
    }
  }
  const auto [year, month, day, hour, minute, second] = fields;
  date = VarnDate({year, month, day}, {hour, minute, second, 0});
  return true;
}

}  // namespace varn::util
