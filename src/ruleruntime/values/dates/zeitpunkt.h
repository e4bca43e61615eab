#pragma once

#include <bit>
#include <cstdint>
#include <type_traits>

#include <boost/date_time/posix_time/posix_time_duration.hpp>
#include <boost/date_time/posix_time/ptime.hpp>

#include "ruleruntime/values/dates/zeitpunkt_fwd.h"

// Computing with a `Zeitpunkt`: Boost.Date_Time's time point and calendar, which cover the years
// 1400 to 9999. Source files include this; headers make do with `zeitpunkt_fwd.h`.

namespace velmorrules_45_0 {

static_assert(sizeof(boost::posix_time::ptime) == sizeof(std::int64_t) &&
              std::is_trivially_copyable_v<boost::posix_time::ptime>);

inline Zeitpunkt::Zeitpunkt(const boost::posix_time::ptime& zeit)
    : count_(std::bit_cast<std::int64_t>(zeit)) {}

inline boost::posix_time::ptime Zeitpunkt::toPtime() const {
  return std::bit_cast<boost::posix_time::ptime>(count_);
}

inline Zeitpunkt::Zeitpunkt(const Kalenderdatum& tag) : Zeitpunkt(boost::posix_time::ptime(tag)) {}

/// 00:00 of that day, or not-a-date when the parts do not form a date.
Zeitpunkt erzeugeDatum(int tag, int monat, int jahr);

/// That time of day on 1 January 1970, or not-a-date when a part is out of range.
Zeitpunkt erzeugeZeit(int stunde, int minute, int sekunde);

/// The day of `datum` at the time of day of `zeit`; not-a-date when either is.
Zeitpunkt kombiniereDatumUndZeit(const Zeitpunkt& datum, const Zeitpunkt& zeit);

/// The day of a time point. Throws the calendar's `std::out_of_range` for one that was shifted out
/// of the calendar, where `ptime::date` may wrap around.
Kalenderdatum getKalenderdatum(const Zeitpunkt& zeitpunkt);

}  // namespace velmorrules_45_0
