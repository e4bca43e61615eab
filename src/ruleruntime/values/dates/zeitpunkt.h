#pragma once

#include <boost/date_time/posix_time/posix_time_duration.hpp>
#include <boost/date_time/posix_time/ptime.hpp>

#include "ruleruntime/values/dates/zeitpunkt_fwd.h"

// A `Zeitpunkt` is a wall-clock value without a zone. A default-constructed one is not-a-date,
// which orders after every real time point. The calendar covers the years 1400 to 9999.

namespace velmorrules_45_0 {

/// A day of the Gregorian calendar.
using Kalenderdatum = boost::gregorian::date;

/// 00:00 of that day, or not-a-date when the parts do not form a date.
Zeitpunkt erzeugeDatum(int tag, int monat, int jahr);

/// That time of day on 1 January 1970, or not-a-date when a part is out of range.
Zeitpunkt erzeugeZeit(int stunde, int minute, int sekunde);

/// The day of `datum` at the time of day of `zeit`; not-a-date when either is.
Zeitpunkt kombiniereDatumUndZeit(const Zeitpunkt& datum, const Zeitpunkt& zeit);

/// The day of a time point. Throws the calendar's `std::out_of_range` for one that was shifted out
/// of the calendar, where `Zeitpunkt::date` may wrap around.
Kalenderdatum getKalenderdatum(const Zeitpunkt& zeitpunkt);

}  // namespace velmorrules_45_0
