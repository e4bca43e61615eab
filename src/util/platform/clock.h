#pragma once

#include <cstdint>
#include <ctime>

/// The system's wall clock and time zone.
/// The readings are plain values; any thread may take one.
namespace varn::util {

/// One reading of the clock.
struct LocalTime {
  std::time_t calendarTime;
  std::tm fields;
  int milliseconds;
};

/// The time since 1 January 1970 UTC.
struct TimeValue {
  std::int64_t seconds;
  std::int32_t microseconds;
};

struct TimeZone {
  int minutesWest;
  bool hasDaylightSaving;
};

LocalTime currentLocalTime();

/// 0 to 999.
int currentMilliseconds();

/// Like the POSIX call: either output may be null, and the result is 0.
int getTimeOfDay(TimeValue* time, TimeZone* zone);

/// `fileTime` counts units of 100 nanoseconds since 1601.
TimeValue fileTimeToTimeValue(std::int64_t fileTime);

}  // namespace varn::util
