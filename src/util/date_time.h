#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

/// Dates and times of day in local time, as plain values. Fields are never validated. Parsing
/// throws `boost::bad_lexical_cast` for a missing or non-numeric part.
namespace varn::util {

struct LocalTime;

inline constexpr std::int64_t kMillisecondsPerDay = 86'400'000;

constexpr bool isLeapYear(int year) {
  return year > 0 && year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

/// 0 for a month below 2, the whole year for one above 12.
int daysBeforeMonth(int month, int year);
int monthOfDayOfYear(int dayOfYear, int year);

class SimpleTime {
 public:
  /// Now.
  SimpleTime();
  explicit SimpleTime(const LocalTime& time);
  SimpleTime(int hour, int minute, int second, int millisecond)
      : hour_(hour), minute_(minute), second_(second), millisecond_(millisecond) {}

  int getHour() const { return hour_; }
  int getMinute() const { return minute_; }
  int getSecond() const { return second_; }
  int getMillisecond() const { return millisecond_; }
  void setHour(int hour) { hour_ = hour; }
  void setMinute(int minute) { minute_ = minute; }
  void setSecond(int second) { second_ = second; }
  void setMillisecond(int millisecond) { millisecond_ = millisecond; }
  void setNow() { *this = SimpleTime(); }

  /// An hour, minute or second out of its range counts as 0.
  int secondsOfDay() const;
  std::int64_t millisecondsOfDay() const;

  /// A value outside the day gives midnight.
  void setFromMillisecondsOfDay(std::int64_t milliseconds);

  /// Both wrap around midnight and return the days carried: 01:00 minus two hours is 23:00 and -1.
  int add(int hour, int minute, int second, int millisecond);
  int subtract(int hour, int minute, int second, int millisecond);

  SimpleTime& operator+=(const SimpleTime& amount);
  SimpleTime& operator-=(const SimpleTime& amount);
  friend SimpleTime operator+(SimpleTime time, const SimpleTime& amount) { return time += amount; }
  friend SimpleTime operator-(SimpleTime time, const SimpleTime& amount) { return time -= amount; }

  std::weak_ordering operator<=>(const SimpleTime& other) const {
    return millisecondsOfDay() <=> other.millisecondsOfDay();
  }
  bool operator==(const SimpleTime& other) const { return std::is_eq(*this <=> other); }

  /// Replaces %H, %I (12-hour clock), %M, %S, %X (milliseconds), %p ("am" or "pm"), %R (%H:%M),
  /// %T (%H:%M:%S) and %r (%I:%M:%S %p).
  std::string format(std::string_view pattern) const;
  std::string toString() const { return format("%T"); }

  /// Reads "12:34:56".
  void parse(std::string_view text);

  /// Two digits each.
  std::string getHourText() const;
  std::string getMinuteText() const;
  std::string getSecondText() const;

 private:
  int shift(std::int64_t milliseconds);

  int hour_;
  int minute_;
  int second_;
  int millisecond_;
};

class SimpleDate {
 public:
  /// Today.
  SimpleDate();
  explicit SimpleDate(const LocalTime& time);
  SimpleDate(int year, int month, int day) : year_(year), month_(month), day_(day) {}

  int getYear() const { return year_; }
  int getMonth() const { return month_; }
  int getDay() const { return day_; }
  void setYear(int year) { year_ = year; }
  void setMonth(int month) { month_ = month; }
  void setDay(int day) { day_ = day; }
  void setToday() { *this = SimpleDate(); }

  /// 1 January of the year 1 is day 1.
  std::int64_t dayNumber() const;
  std::int64_t dayOfYear() const;

  /// The day number in milliseconds.
  std::int64_t toMilliseconds() const;
  void setFromMilliseconds(std::int64_t milliseconds);

  void addDays(int days) { shiftDays(days); }
  void subtractDays(int days) { shiftDays(-std::int64_t{days}); }

  SimpleDate& operator+=(int days);
  SimpleDate& operator-=(int days);
  friend SimpleDate operator+(SimpleDate date, int days) { return date += days; }
  friend SimpleDate operator-(SimpleDate date, int days) { return date -= days; }

  /// Shifts by so many years and months, at most to the last day of the month, and then days.
  SimpleDate& operator+=(const SimpleDate& amount) { return shift(amount, 1); }
  SimpleDate& operator-=(const SimpleDate& amount) { return shift(amount, -1); }
  friend SimpleDate operator+(SimpleDate date, const SimpleDate& amount) { return date += amount; }
  friend SimpleDate operator-(SimpleDate date, const SimpleDate& amount) { return date -= amount; }

  std::weak_ordering operator<=>(const SimpleDate& other) const {
    return dayNumber() <=> other.dayNumber();
  }
  bool operator==(const SimpleDate& other) const { return std::is_eq(*this <=> other); }

  /// Replaces %d, %m, %e (the month, unpadded), %y, %Y, %C (century), %D (%d.%m.%y) and
  /// %F (%d.%m.%Y).
  std::string format(std::string_view pattern) const;
  std::string toString() const { return format("%F"); }

  /// Reads "31.01.2017".
  void parse(std::string_view text);

  /// Four, two and two digits.
  std::string getYearText() const;
  std::string getMonthText() const;
  std::string getDayText() const;

 private:
  void shiftDays(std::int64_t days);
  SimpleDate& shift(const SimpleDate& amount, std::int64_t sign);

  int year_;
  int month_;
  int day_;
};

/// A date with a time of day.
class VarnDate : public SimpleDate, public SimpleTime {
 public:
  struct Difference {
    /// Also true for no difference.
    bool positive;
    int days;
    int hours;
    int minutes;
    int seconds;
    int milliseconds;

    bool operator==(const Difference&) const = default;
  };

  /// Now, from a single reading of the clock.
  VarnDate();
  explicit VarnDate(const LocalTime& time) : SimpleDate(time), SimpleTime(time) {}
  VarnDate(const SimpleDate& date, const SimpleTime& time) : SimpleDate(date), SimpleTime(time) {}

  /// Reads "31.01.2017 23:59:59"; the time may be missing.
  explicit VarnDate(std::string_view text);

  std::int64_t toMilliseconds() const { return SimpleDate::toMilliseconds() + millisecondsOfDay(); }

  /// The duration from `other` to this. Throws `boost::numeric::positive_overflow` if its days do
  /// not fit.
  Difference difference(const VarnDate& other) const;

  /// Shifts date and time, carrying over midnight.
  void add(int year, int month, int day, int hour, int minute, int second, int millisecond);
  void subtract(int year, int month, int day, int hour, int minute, int second, int millisecond);

  VarnDate& operator+=(int days);
  VarnDate& operator-=(int days);
  friend VarnDate operator+(VarnDate date, int days) { return date += days; }
  friend VarnDate operator-(VarnDate date, int days) { return date -= days; }

  std::weak_ordering operator<=>(const VarnDate& other) const {
    return toMilliseconds() <=> other.toMilliseconds();
  }
  bool operator==(const VarnDate& other) const { return std::is_eq(*this <=> other); }

  /// Replaces %c (`toString`) and the tokens of time and date.
  std::string format(std::string_view pattern) const;

  /// The time first: "23:59:59 31.01.2017".
  std::string toString() const;
};

/// Reads the digits of "YYYYMMDDhhmmss" behind any leading blanks, as far as they go: a sign, a
/// blank or anything else that is no digit ends them, and what is missing is 0. So every field is
/// as wide as its digits, or narrower. Only a blank text gives false, and leaves the date as it is.
bool parseCompactTimestamp(std::string_view text, VarnDate& date);

}  // namespace varn::util
