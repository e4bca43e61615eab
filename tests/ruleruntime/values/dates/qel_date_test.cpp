/*
 * Exercises the time point, the date value with its flags, and the period between two dates.
 * Building from bad parts gives not-a-date without throwing, whereas calendar arithmetic has two
 * ways to fail. Shifts by years or months throw once the year leaves 1400 to 9999, while shifts by
 * days or smaller units give the empty date when the amount is too large to represent. Flags for
 * undetermined and invalid values travel through every operation, and the ordering test fixes
 * where such values sort.
 */
#include "ruleruntime/values/dates/qel_date.h"

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <tuple>
#include <vector>

#include <gmock/gmock.h>

#include "ruleruntime/values/dates/date_range.h"
#include "support/time_points.h"

namespace velmorrules_45_0 {
namespace {

using test_support::at;
using testing::ThrowsMessage;
using enum Zeiteinheit;

constexpr std::int64_t kLargest = std::numeric_limits<std::int64_t>::max();

// Wraps both operands so that table rows can hold plain time points and numbers, including
// fractions such as {19, 10}.
QELDate plus(const Zeitpunkt& zeitpunkt, RationalNumber betrag, Zeiteinheit einheit) {
  return QELDate::plus(QELDate(zeitpunkt), QELRationalNumber(betrag), einheit);
}

// The whole message is matched because std::out_of_range alone would not tell a year outside the
// calendar from some other value out of range.
auto leavesTheCalendar() {
  return ThrowsMessage<std::out_of_range>("Year is out of valid range: 1400..9999");
}

// The values 65537 and 65536 + 2017 would turn into day 1 and year 2017 if they were cut to 16
// bits before being checked. The year 2000 has a 29 February and 2100 has none, since full
// centuries are leap years only when divisible by 400.
TEST(Zeitpunkt, IsBuiltOnlyFromPartsThatExist) {
  EXPECT_EQ(kombiniereDatumUndZeit(erzeugeDatum(29, 2, 2000), erzeugeZeit(23, 59, 58)),
            at(29, 2, 2000, 23, 59, 58));
  // The date comes from the first argument and the time of day from the second; the 9 o'clock of
  // the first and the day of the second are dropped.
  EXPECT_EQ(kombiniereDatumUndZeit(at(1, 5, 2017, 9), at(2, 6, 2018, 7)), at(1, 5, 2017, 7));
  EXPECT_EQ(erzeugeZeit(0, 0, 0), at(1, 1, 1970));
  // The extra parentheses keep the commas inside the braces from being taken as separators between
  // macro arguments.
  EXPECT_THAT(
      (std::vector{erzeugeDatum(31, 4, 2017), erzeugeDatum(29, 2, 2100), erzeugeDatum(1, 1, 1399),
                   erzeugeDatum(1, 13, 2017), erzeugeDatum(65537, 1, 2017),
                   erzeugeDatum(1, 1, 65536 + 2017), erzeugeZeit(24, 0, 0), erzeugeZeit(-1, 0, 0),
                   erzeugeZeit(0, 60, 0), kombiniereDatumUndZeit(at(1, 1, 2017), Zeitpunkt())}),
      testing::Each(Zeitpunkt()));
}

TEST(Zeitpunkt, KeepsTheValueAndTheOrderOfTheCalendar) {
  using boost::posix_time::microseconds;
  using boost::posix_time::ptime;
  // The calendar puts not-a-date after every real time point, and only the positive infinity
  // after it.
  const std::vector<ptime> aufsteigend{ptime(boost::date_time::neg_infin),
                                       at(1, 1, 1400),
                                       at(1, 1, 1970),
                                       at(1, 1, 1970) + microseconds(1),
                                       at(31, 12, 9999, 23, 59, 59),
                                       ptime(),
                                       ptime(boost::date_time::pos_infin)};
  for (std::size_t i = 0; i < aufsteigend.size(); ++i) {
    EXPECT_EQ(Zeitpunkt(aufsteigend[i]).toPtime(), aufsteigend[i]) << i;
    // Comparing every pair in both directions also proves that not-a-date equals itself, so it can
    // be sorted and searched for like other values. The last check holds Boost's own ptime to the
    // same order.
    for (std::size_t j = 0; j < aufsteigend.size(); ++j) {
      EXPECT_EQ(Zeitpunkt(aufsteigend[i]) < Zeitpunkt(aufsteigend[j]), i < j) << i << ", " << j;
      EXPECT_EQ(Zeitpunkt(aufsteigend[i]) == Zeitpunkt(aufsteigend[j]), i == j) << i << ", " << j;
      EXPECT_EQ(aufsteigend[i] < aufsteigend[j], i < j) << i << ", " << j;
    }
  }
  EXPECT_TRUE(Zeitpunkt().toPtime().is_not_a_date_time());
  EXPECT_TRUE(Zeitpunkt(boost::posix_time::ptime()).isNotADate());
  EXPECT_FALSE(Zeitpunkt(at(1, 1, 1970)).isNotADate());
}

// Fractions are cut towards zero, so 19/10 days shift by 1 and -19/10 by -1. Years keep the end of
// a month: 28.02.2017 plus 3 gives 29.02.2020, but 28.02.2016 is not the last day and stays on the
// 28th. Months do not: 28.02.2017 plus 1 gives 28.03.2017. A day that the target month lacks
// becomes its last day, as when 31.03.2017 minus 13 months gives 29.02.2016. The unit with the
// value 7 shifts by seconds.
TEST(QELDate, ShiftsByWholeUnits) {
  const std::tuple<Zeitpunkt, RationalNumber, Zeiteinheit, Zeitpunkt> cases[] = {
      {at(29, 2, 2016), 1, JAHR, at(28, 2, 2017)},
      {at(28, 2, 2017, 13), 3, JAHR, at(29, 2, 2020, 13)},
      {at(28, 2, 2016), 4, JAHR, at(28, 2, 2020)},
      {at(31, 1, 2017), 1, MONAT, at(28, 2, 2017)},
      {at(28, 2, 2017), 1, MONAT, at(28, 3, 2017)},
      {at(31, 3, 2017), -13, MONAT, at(29, 2, 2016)},
      {at(1, 1, 2017), {19, 10}, TAG, at(2, 1, 2017)},
      {at(1, 1, 2017), {-19, 10}, TAG, at(31, 12, 2016)},
      {at(1, 1, 2017), 25, STUNDE, at(2, 1, 2017, 1)},
      {at(1, 1, 2017), 61, MINUTE, at(1, 1, 2017, 1, 1)},
      {at(1, 1, 2017), 61, Zeiteinheit{7}, at(1, 1, 2017, 0, 1, 1)},
  };
  for (const auto& [start, betrag, einheit, ziel] : cases) {
    EXPECT_EQ(plus(start, betrag, einheit).getZeitpunkt(), ziel);
  }
}

TEST(QELDate, NeverWrapsAroundOnAHugeShift) {
  const Zeitpunkt start = at(1, 1, 2017);
  // Each amount catches a different limit. 65536 would be a shift of 0 in 16 bits, 4294967297 a
  // shift of 1 in 32 bits, and -618 leads to 1399, the first year below the calendar.
  for (const auto& c : {std::pair<std::int64_t, Zeiteinheit>{65536, JAHR},
                        {-618, JAHR},
                        {kLargest, JAHR},
                        {4294967297, MONAT},
                        {-kLargest, MONAT}}) {
    EXPECT_THAT([&] { plus(start, c.first, c.second); }, leavesTheCalendar()) << c.first;
  }
  // 106,000,000 days fit into 64 bits of microseconds, but not on top of the year 2017.
  for (const std::int64_t tage : {106'000'000L, 2'000'000'000L, 4'294'967'297L, -kLargest}) {
    EXPECT_EQ(plus(start, tage, TAG), LEERES_DATUM) << tage;
  }
  // The amount is 2^32 + 1 and must not shrink to a shift of one second. The result is empty even
  // though this many microseconds would fit into 64 bits.
  EXPECT_EQ(plus(start, 4'294'967'297, SEKUNDE), LEERES_DATUM);
}

TEST(QELDate, OutsideTheCalendarFailsOnlyWhenItsPartsAreRead) {
  // 65,536 years on, where a 16-bit year reads 2017 again.
  const QELDate fern = plus(at(1, 6, 2017), 23'936'532, TAG);
  EXPECT_THAT([&] { QELDate::getAnteil(fern, JAHR); }, leavesTheCalendar());
  EXPECT_EQ(plus(fern.getZeitpunkt(), -23'936'532, TAG).getZeitpunkt(), at(1, 6, 2017));
  // A difference in days needs no calendar parts, so it works with both ends outside the calendar:
  // 100,000,000 days back plus 23,936,532 forward.
  EXPECT_EQ(QELDate::differenz(plus(at(1, 6, 2017), -100'000'000, TAG), fern, TAG).toLong(),
            123'936'532);
}

// The counts match the shifting rules: one year after 28.02.2015, a month's end, is 29.02.2016, so
// 28.02.2016 is 0 years but 12 months away. The time of day counts too, as 11 o'clock on 1 March
// falls an hour short of two months. In the row for 9999, a twelfth month would end in the year
// 10000, so counting must not step that far.
TEST(QELDate, CountsWholeUnitsInEitherDirection) {
  const std::tuple<Zeitpunkt, Zeitpunkt, Zeiteinheit, int> cases[] = {
      {at(28, 2, 2015), at(28, 2, 2016), JAHR, 0},
      {at(28, 2, 2015), at(28, 2, 2016), MONAT, 12},
      {at(31, 12, 2015), at(1, 1, 2018), JAHR, 2},
      {at(31, 1, 2017), at(28, 2, 2017), MONAT, 1},
      {at(1, 1, 2017, 12), at(1, 3, 2017, 11), MONAT, 1},
      {at(1, 1, 9999), at(31, 12, 9999), MONAT, 11},
      {at(1, 1, 2017), at(1, 1, 2017, 23), TAG, 0},
      {at(1, 1, 2017), at(2, 1, 2017, 1), TAG, 1},
      {at(1, 1, 2017), at(2, 1, 2017, 1, 59), STUNDE, 25},
  };
  for (const auto& [a, b, einheit, anzahl] : cases) {
    EXPECT_EQ(QELDate::differenz(QELDate(a), QELDate(b), einheit).toLong(), anzahl);
    // Swapping the dates must only change the sign, which means that partial units are dropped
    // towards zero in both directions.
    EXPECT_EQ(QELDate::differenz(QELDate(b), QELDate(a), einheit).toLong(), -anzahl);
  }
}

TEST(QELDate, GivesEachOfItsParts) {
  const QELDate datum(at(3, 2, 2017, 23, 58, 59));
  for (const auto& [einheit, wert] :
       {std::pair{JAHR, 2017}, {MONAT, 2}, {TAG, 3}, {STUNDE, 23}, {MINUTE, 58}, {SEKUNDE, 59}}) {
    EXPECT_EQ(QELDate::getAnteil(datum, einheit).toLong(), wert);
  }
}

// An undetermined amount leaves the date in place and marks it, while an invalid operand makes the
// result invalid. Choosing the later or earlier date also takes over the mark of the date that was
// not chosen, as with June against an undetermined May. An empty date loses to a real one,
// whichever argument it is.
TEST(QELDate, CarriesItsFlagsIntoEveryResult) {
  const QELDate mai(at(1, 5, 2017));
  const QELDate juni(at(1, 6, 2017));
  const QELRationalNumber eins(1);
  const std::pair<QELDate, QELDate> cases[] = {
      {QELDate::plus(mai, UNBESTIMMTE_ZAHL, TAG), mai.alsUnbestimmt()},
      {QELDate::plus(mai, UNGUELTIGE_ZAHL, TAG), UNGUELTIGES_DATUM},
      {QELDate::plus(mai, RECHENFEHLER_ZAHL, TAG), LEERES_DATUM},
      {QELDate::plus(UNBESTIMMTES_DATUM, eins, JAHR), UNBESTIMMTES_DATUM},
      {QELDate::plus(UNGUELTIGES_DATUM, eins, JAHR), UNGUELTIGES_DATUM},
      {QELDate::spaeteres(juni, mai.alsUnbestimmt()), juni.alsUnbestimmt()},
      {QELDate::frueheres(juni, mai), mai},
      {QELDate::spaeteres(LEERES_DATUM, mai), mai},
      {QELDate::spaeteres(mai, LEERES_DATUM), mai},
      {QELDate::frueheres(LEERES_DATUM, LEERES_DATUM), LEERES_DATUM},
      {QELDate::frueheres(mai, UNGUELTIGES_DATUM), UNGUELTIGES_DATUM},
  };
  // The pointer difference gives the row's index, which identifies the failing case.
  for (const auto& c : cases) EXPECT_EQ(c.first, c.second) << "case " << &c - cases;

  // An undetermined operand yields the number 0 that may still be larger or smaller; it has a
  // value and so is not a missing number.
  for (const QELRationalNumber& zahl : {QELDate::differenz(mai, UNBESTIMMTES_DATUM, TAG),
                                        QELDate::getAnteil(UNBESTIMMTES_DATUM, JAHR)}) {
    EXPECT_EQ(zahl.toLong(), 0);
    EXPECT_TRUE(zahl.kannGroesserSein() && zahl.kannKleinerSein() && zahl.hasWert());
  }
  EXPECT_TRUE(QELDate::differenz(mai, UNGUELTIGES_DATUM, TAG).isUngueltig());
  EXPECT_TRUE(QELDate::getAnteil(UNGUELTIGES_DATUM, TAG).isUngueltig());
}

// The mark decides only between equal time points, so an undetermined May still comes before the
// year 9999. The three special values follow in the order empty, invalid, undetermined.
TEST(QELDate, OrdersByTimePointThenByFlagsWithMissingValuesLast) {
  const QELDate mai(at(1, 5, 2017));
  const std::vector aufsteigend{mai,          mai.alsUnbestimmt(), QELDate(at(31, 12, 9999)),
                                LEERES_DATUM, UNGUELTIGES_DATUM,   UNBESTIMMTES_DATUM};
  for (std::size_t i = 0; i < aufsteigend.size(); ++i) {
    for (std::size_t j = 0; j < aufsteigend.size(); ++j) {
      EXPECT_EQ(aufsteigend[i] < aufsteigend[j], i < j) << i << ", " << j;
      EXPECT_EQ(aufsteigend[i] == aufsteigend[j], i == j) << i << ", " << j;
    }
  }
}

// Both ends belong to the period, so sharing just 31 May is an overlap. A period that ends before
// it starts overlaps nothing, even when its two days lie inside the other one. ueberschneidetEinen
// needs a single match in the list.
TEST(DatumBereich, OverlapsFromOneSharedDayUnlessItRunsBackwards) {
  const DatumBereich mai(at(1, 5, 2017), at(31, 5, 2017));
  const DatumBereich abEndeMai(at(31, 5, 2017), at(30, 6, 2017));
  const DatumBereich juni(at(1, 6, 2017), at(30, 6, 2017));
  const DatumBereich rueckwaerts(at(20, 5, 2017), at(10, 5, 2017));
  EXPECT_TRUE(abEndeMai.ueberschneidet(mai));
  EXPECT_FALSE(juni.ueberschneidet(mai));
  EXPECT_FALSE(rueckwaerts.ueberschneidet(mai));
  EXPECT_TRUE(mai.ueberschneidetEinen(std::vector{juni, abEndeMai}));
  EXPECT_FALSE(mai.ueberschneidetEinen(std::vector{juni, rueckwaerts}));
}

// Every period that exists therefore has two real ends, and the overlap test need not deal with
// not-a-date.
TEST(DatumBereich, RefusesAMissingEnd) {
  EXPECT_THAT([] { return DatumBereich(at(1, 5, 2017), Zeitpunkt()); },
              ThrowsMessage<std::runtime_error>("Der Konstruktor DatumBereich darf nicht mit einem "
                                                "invaliden Datum aufgerufen werden."));
}

}  // namespace
}  // namespace velmorrules_45_0
