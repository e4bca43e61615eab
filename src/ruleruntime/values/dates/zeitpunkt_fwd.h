#pragma once

// Names the time point without the weight of Boost.Date_Time.

namespace boost::posix_time {
class ptime;
}

namespace velmorrules_45_0 {

/// A time point of microsecond resolution, or not-a-date.
using Zeitpunkt = boost::posix_time::ptime;

}  // namespace velmorrules_45_0
