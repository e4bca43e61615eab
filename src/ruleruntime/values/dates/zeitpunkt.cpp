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
  return {Kalenderdatum(kEpochenjahr, 1, 1), {stunde, minute, sekunde}};
}

Zeitpunkt kombiniereDatumUndZeit(const Zeitpunkt& datum, const Zeitpunkt& zeit) {
  if (datum.is_not_a_date_time() || zeit.is_not_a_date_time()) return {};
  return datum + (zeit.time_of_day() - datum.time_of_day());
}

Kalenderdatum getKalenderdatum(const Zeitpunkt& zeitpunkt) {
  if (zeitpunkt < Zeitpunkt(boost::date_time::min_date_time) ||
      zeitpunkt > Zeitpunkt(boost::date_time::max_date_time)) {
    throw boost::gregorian::bad_year();
  }
  return zeitpunkt.date();
}

}  // namespace velmorrules_45_0
