/*
 * Adds one or two hours to a UTC instant, depending on whether it lies between the two clock
 * changes of its year. The functions that take a system clock reading first turn it into UTC and
 * then go the same way, down to the date and the year.
 */
#include "ruleruntime/values/dates/german_time.h"

#include <boost/date_time/c_time.hpp>
#include <boost/date_time/posix_time/conversion.hpp>

#include "ruleruntime/values/dates/zeitpunkt.h"

namespace velmorrules_45_0 {
namespace {

using boost::posix_time::hours;
using boost::posix_time::ptime;

// Both changes of the clock happen at 01:00 UTC.
ptime zeitumstellung(boost::gregorian::greg_month monat, boost::gregorian::greg_year jahr) {
  // For 2024 this finds 31 March and 27 October.
  const boost::gregorian::last_day_of_the_week_in_month letzterSonntag(boost::date_time::Sunday,
                                                                       monat);
  return {letzterSonntag.get_date(jahr), hours(1)};
}

ptime toUtc(std::time_t jetzt) {
  std::tm teile{};
  return boost::posix_time::ptime_from_tm(*boost::date_time::c_time::gmtime(&jetzt, &teile));
}

}  // namespace

Zeitpunkt toDeutscheZeit(const Zeitpunkt& utc) {
  const ptime zeit = utc.toPtime();
  // The year may be taken in UTC, as both sides of New Year have winter time.
  const auto jahr = zeit.date().year();
  // The start is included and the end is not: on 31 March 2024, 00:59:59 UTC becomes 01:59:59 and
  // 01:00 becomes 03:00.
  const bool sommerzeit = zeit >= zeitumstellung(boost::date_time::Mar, jahr) &&
                          zeit < zeitumstellung(boost::date_time::Oct, jahr);
  return zeit + hours(sommerzeit ? 2 : 1);
}

Kalenderdatum getDeutschesDatum(const Zeitpunkt& utc) {
  return toDeutscheZeit(utc).toPtime().date();
}

Zeitpunkt getJetztDeutscheZeit(std::time_t jetzt) {
  return toDeutscheZeit(toUtc(jetzt));
}

Kalenderdatum getHeuteDeutsch(std::time_t jetzt) {
  return getDeutschesDatum(toUtc(jetzt));
}

int getAktuellesJahr(std::time_t jetzt) {
  return getHeuteDeutsch(jetzt).year();
}

int ergaenzeZweistelligesJahr(int jj, std::time_t jetzt) {
  constexpr int kJahrhundert = 100;
  const int aktuell = getAktuellesJahr(jetzt);
  // In 2024, 24 gives 2024, while 25 first gives 2025 and then 1925.
  const int jahr = aktuell / kJahrhundert * kJahrhundert + jj;
  return jahr > aktuell ? jahr - kJahrhundert : jahr;
}

}  // namespace velmorrules_45_0
