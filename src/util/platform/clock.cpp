/*
 * Reads the system clock or takes a file time, and splits either through `toTimeValue` into whole
 * seconds and remaining microseconds.
 */
#include "util/platform/clock.h"

#include <chrono>

namespace varn::util {
namespace {

using FileTimeUnits = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

constexpr std::int64_t kFileTimeOf1970 = 116'444'736'000'000'000;

template <typename Duration>
TimeValue toTimeValue(Duration since1970) {
  // The cast rounds towards zero, so 1.5 seconds before 1970 gives -1 and -500000.
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(since1970);
  const auto rest = std::chrono::duration_cast<std::chrono::microseconds>(since1970 - seconds);
  return {seconds.count(), static_cast<std::int32_t>(rest.count())};
}

TimeValue now() {
  return toTimeValue(std::chrono::system_clock::now().time_since_epoch());
}

}  // namespace

LocalTime currentLocalTime() {
  // Read once, so that the calendar fields and the milliseconds belong to the same instant.
  const TimeValue time = now();
  LocalTime local{.calendarTime = time.seconds, .milliseconds = time.microseconds / 1000};
  localtime_r(&local.calendarTime, &local.fields);
  return local;
}

int currentMilliseconds() {
  return currentLocalTime().milliseconds;
}

int getTimeOfDay(TimeValue* time, TimeZone* zone) {
  if (time != nullptr) *time = now();
  if (zone != nullptr) {
    // Sets `timezone`, in seconds west of UTC, and `daylight`, which tells whether the zone has
    // summer time at all, not whether it applies now.
    tzset();
    *zone = {.minutesWest = static_cast<int>(timezone / 60), .hasDaylightSaving = daylight != 0};
  }
  return 0;
}

TimeValue fileTimeToTimeValue(std::int64_t fileTime) {
  return toTimeValue(FileTimeUnits(fileTime - kFileTimeOf1970));
}

}  // namespace varn::util
