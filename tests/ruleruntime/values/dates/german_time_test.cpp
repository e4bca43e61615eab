#include "ruleruntime/values/dates/german_time.h"

#include <limits>
#include <stdexcept>

#include <gmock/gmock.h>

#include "support/time_points.h"

namespace velmorrules_45_0 {
namespace {

using test_support::at;
using test_support::clockAt;

TEST(GermanTime, ChangesTheClockAtOneUtcOnTheLastSundays) {
  const std::pair<Zeitpunkt, Zeitpunkt> cases[] = {
      {at(26, 3, 2017, 0, 59, 59), at(26, 3, 2017, 1, 59, 59)},
      {at(26, 3, 2017, 1), at(26, 3, 2017, 3)},
      {at(29, 10, 2017, 0, 59, 59), at(29, 10, 2017, 2, 59, 59)},
      {at(29, 10, 2017, 1), at(29, 10, 2017, 2)},
      {at(24, 3, 2024, 12), at(24, 3, 2024, 13)},  // The fourth Sunday of five.
      {at(1, 7, 1950, 23), at(2, 7, 1950, 1)},
  };
  for (const auto& [utc, deutsch] : cases) {
    EXPECT_EQ(toDeutscheZeit(utc), deutsch);
    EXPECT_EQ(getJetztDeutscheZeit(clockAt(utc)), deutsch);
  }
}

TEST(GermanTime, StartsTheYearAnHourBeforeUtc) {
  EXPECT_EQ(getAktuellesJahr(clockAt(at(31, 12, 2016, 22, 59, 59))), 2016);
  EXPECT_EQ(getAktuellesJahr(clockAt(at(31, 12, 2016, 23))), 2017);
}

TEST(GermanTime, NeverPutsATwoDigitYearInTheFuture) {
  for (const auto& [jj, jahr] : {std::pair{24, 2024}, {25, 1925}, {99, 1999}, {0, 2000}}) {
    EXPECT_EQ(ergaenzeZweistelligesJahr(jj, clockAt(at(1, 6, 2024))), jahr);
  }
}

TEST(GermanTime, RefusesAClockReadingThatIsNoDate) {
  EXPECT_THAT(
      [] { getJetztDeutscheZeit(std::numeric_limits<std::time_t>::max()); },
      testing::ThrowsMessage<std::runtime_error>("could not convert calendar time to UTC time"));
}

}  // namespace
}  // namespace velmorrules_45_0
