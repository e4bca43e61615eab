#pragma once

#include <compare>
#include <cstdint>
#include <limits>

// The time point as a plain value, without the weight of Boost.Date_Time: whatever computes with
// one includes `zeitpunkt.h`.

namespace boost::gregorian {
class date;
}

namespace boost::posix_time {
class ptime;
}

namespace velmorrules_45_0 {

/// A day of the Gregorian calendar.
using Kalenderdatum = boost::gregorian::date;

/// A wall-clock time point of microsecond resolution without a zone, or not-a-date, in the eight
/// bytes of the calendar's own count. A default-constructed one is not-a-date, which orders after
/// every real time point. A plain value.
class Zeitpunkt {
 public:
  constexpr Zeitpunkt() = default;

  /// The calendar's time point, and the way back; both need `zeitpunkt.h`.
  inline Zeitpunkt(const boost::posix_time::ptime& zeit);
  inline boost::posix_time::ptime toPtime() const;

  /// 00:00 of that day; needs `zeitpunkt.h`.
  inline explicit Zeitpunkt(const Kalenderdatum& tag);

  constexpr bool isNotADate() const { return count_ == kNotADate; }

  // NOLINTNEXTLINE(modernize-use-nullptr): the 0 is that of the generated comparison.
  friend constexpr auto operator<=>(const Zeitpunkt&, const Zeitpunkt&) = default;

 private:
  /// What the calendar counts for not-a-date; the calendar orders by the count.
  static constexpr std::int64_t kNotADate = std::numeric_limits<std::int64_t>::max() - 1;

  std::int64_t count_ = kNotADate;
};

}  // namespace velmorrules_45_0
