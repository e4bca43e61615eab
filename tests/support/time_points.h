#pragma once

#include <ctime>
#include <iomanip>
#include <ostream>

#include <boost/date_time/posix_time/conversion.hpp>
#include <boost/date_time/posix_time/ptime.hpp>

#include "ruleruntime/values/dates/zeitpunkt.h"

namespace boost::posix_time {

/// Lets GoogleTest show a time point without the weight of Boost's stream facets.
inline void PrintTo(const ptime& zeitpunkt, std::ostream* out) {
  if (zeitpunkt.is_special()) {
    *out << "not-a-date";
    return;
  }
  const std::tm teile = to_tm(zeitpunkt);
  *out << std::put_time(&teile, "%d.%m.%Y %T") << " + "
       << zeitpunkt.time_of_day().fractional_seconds() << " us";
}

}  // namespace boost::posix_time

namespace velmorrules_45_0 {

inline void PrintTo(const Zeitpunkt& zeitpunkt, std::ostream* out) {
  PrintTo(zeitpunkt.toPtime(), out);
}

}  // namespace velmorrules_45_0

namespace test_support {

/// A time point made without the code under test.
inline boost::posix_time::ptime at(unsigned short tag, unsigned short monat, unsigned short jahr,
                                   int stunde = 0, int minute = 0, int sekunde = 0) {
  return {{jahr, monat, tag}, {stunde, minute, sekunde}};
}

/// What the system clock reads at a UTC time point.
inline std::time_t clockAt(const velmorrules_45_0::Zeitpunkt& utc) {
  return boost::posix_time::to_time_t(utc.toPtime());
}

}  // namespace test_support
