#pragma once

#include <ctime>

#include "ruleruntime/values/dates/zeitpunkt_fwd.h"

// German wall-clock time, whatever the zone of the machine. One rule serves all years: summer time
// lasts from the last Sunday of March to the last Sunday of October. Any thread may call.
//
// `jetzt` is the reading of the system clock; tests pass their own. One that cannot be broken down
// into a date throws `std::runtime_error`.

namespace velmorrules_45_0 {

/// The German time of an instant given in UTC. Requires a real time point.
Zeitpunkt toDeutscheZeit(const Zeitpunkt& utc);

/// The German date of an instant given in UTC. Requires a real time point.
Kalenderdatum getDeutschesDatum(const Zeitpunkt& utc);

/// The current German time, in whole seconds.
Zeitpunkt getJetztDeutscheZeit(std::time_t jetzt = std::time(nullptr));

Kalenderdatum getHeuteDeutsch(std::time_t jetzt = std::time(nullptr));

int getAktuellesJahr(std::time_t jetzt = std::time(nullptr));

/// The year that ends in `jj` among the hundred years up to and including the current one.
int ergaenzeZweistelligesJahr(int jj, std::time_t jetzt = std::time(nullptr));

}  // namespace velmorrules_45_0
