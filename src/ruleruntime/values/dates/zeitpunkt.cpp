/*
 * Builds time points from calendar and clock parts, with not-a-date for parts that do not fit, and
 * takes the calendar day back out, throwing when it lies outside the calendar.
 */
#include "ruleruntime/values/dates/zeitpunkt.h"

#include "ruleruntime/values/dates/calendar.h"

namespace velmorrules_45_0 {

Zeitpunkt erzeugeDatum(int tag, int monat, int jahr) {
  if (!isKalenderjahr(jahr) || !isTagImMonat(tag, monat, jahr)) return {};
  return Zeitpunkt(Kalenderdatum(static_cast<unsigned short>(jahr),
                                 static_cast<unsigned short>(monat),
                                 static_cast<unsigned short>(tag)));
}

Zeitpunkt erzeugeZeit(int stunde, int minute, int sekunde) {
  if (!isUhrzeit(stunde, minute, sekunde)) return {};
  return boost::posix_time::ptime(Kalenderdatum(kEpochenjahr, 1, 1), {stunde, minute, sekunde});
}

Zeitpunkt kombiniereDatumUndZeit(const Zeitpunkt& datum, const Zeitpunkt& zeit) {
  if (datum.isNotADate() || zeit.isNotADate()) return {};
  const boost::posix_time::ptime tag = datum.toPtime();
  // Subtracting the day's own time first makes this work for any time point: 14:30 combined with
  // 08:00 moves back by 6:30 and lands on 08:00 of the same day.
  return tag + (zeit.toPtime().time_of_day() - tag.time_of_day());
}

Kalenderdatum getKalenderdatum(const Zeitpunkt& zeitpunkt) {
  const boost::posix_time::ptime zeit = zeitpunkt.toPtime();
  if (zeit < boost::posix_time::ptime(boost::date_time::min_date_time) ||
      zeit > boost::posix_time::ptime(boost::date_time::max_date_time)) {
    throw boost::gregorian::bad_year();
  }
  return zeit.date();
}

}  // namespace velmorrules_45_0
