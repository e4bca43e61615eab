/*
 * Checks a fraction type on 64-bit integers: parsing, arithmetic, comparison, rounding and
 * truncation. An overflow or a zero denominator gives an invalid number instead of an exception;
 * that state survives further arithmetic, prints as kInvalid and makes comparisons false.
 * Exceptions are left to negative places and to truncating an invalid number.
 */
#include "ruleruntime/values/rational_number.h"

#include <utility>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace velmorrules_45_0 {
namespace {

using testing::HasSubstr;
using testing::StrEq;
using testing::ThrowsMessage;
using R = RationalNumber;

// The magnitude of kMin is one more than kMax, so its negation, absolute value and quotient by -1
// do not fit.
constexpr R kMax(std::numeric_limits<std::int64_t>::max());
constexpr R kMin(std::numeric_limits<std::int64_t>::min());
constexpr const char* kInvalid = "Ungueltiger Wert";

TEST(RationalNumber, ParsesLenientlyButNeverOverflows) {
  // Characters that mean nothing are skipped, and a second point does not restart the decimals:
  // "1.2.3" is 123 over 100. A zero keeps its denominator, and one of 10 to the power of 64 is out
  // of range although the value is 0.
  const std::pair<std::string, const char*> cases[] = {
      {"12,50", "25/2"},
      {"-0.5", "-1/2"},
      {"1 234", "1234"},
      {"5-", "-5"},
      {"abc", "0"},
      {"1.2.3", "123/100"},
      {"0,00", "0/100"},
      {"9223372036854775807", "9223372036854775807"},
      {"9223372036854775808", kInvalid},
      {"99999999999999999999", kInvalid},
      {"0," + std::string(64, '0'), kInvalid}};
  for (const auto& [text, fraction] : cases) {
    EXPECT_EQ(R::parse(text).toBruchString(), fraction) << text;
  }
}

TEST(RationalNumber, ComputesExactlyOrTurnsInvalid) {
  // kMax / 2 * 2 shows that a product cancels the 2 before the range test, unlike a sum. kMin /
  // kMin is 1 although kMin.kehrwert() is invalid, so division cannot simply multiply by the
  // reciprocal. The int arguments of R(-2147483647 - 1, -1) must be widened before the sign moves,
  // as 2147483648 does not fit an int.
  const std::pair<R, const char*> cases[] = {
      {R(1, 3) + R(1, 6), "1/2"},
      {R(1, 4) - R(3, 4), "-1/2"},
      {R(3) - 5, "-2"},
      {R(2, -3) * R(9, 4), "-3/2"},
      {R(1, 2) / R(-3, 4), "-2/3"},
      {R(0) / 5, "0/5"},
      {R(-2).kehrwert(), "-1/2"},
      {R(-7, 2).betrag(), "7/2"},
      {kMax / 2 * 2, "9223372036854775807"},
      {kMax.negiere() - 1, "-9223372036854775808"},
      {kMin / kMin, "1"},
      {kMin / -2, "4611686018427387904"},
      {R(-2147483647 - 1, -1), "2147483648"},
      {kMax + 1, kInvalid},
      {kMax + 1 - 1, kInvalid},
      {kMax / 2 + kMax / 2, kInvalid},  // The range is tested before the sum is reduced.
      {kMax * 2, kInvalid},
      {R(1) / kMax / 2, kInvalid},
      {R(5) / 0, kInvalid},
      {R(1) * R(1, 0), kInvalid},
      {R(0).kehrwert(), kInvalid},
      {R(1, 0).kehrwert(), kInvalid},
      {kMin.betrag(), kInvalid},
      {kMin.negiere(), kInvalid},
      {kMin.kehrwert(), kInvalid},
      {kMin / -1, kInvalid}};
  for (const auto& row : cases) {
    EXPECT_EQ(row.first.toBruchString(), row.second) << "row " << &row - cases;
  }
}

TEST(RationalNumber, ComparesExactlyAndNeverWithAnInvalidNumber) {
  EXPECT_TRUE(R("0,00") == 0);
  EXPECT_TRUE(R(1, 3) != R("0,333333333333333333"));
  // The cross products kMax * 2 and kMax * 3 exceed 64 bits, so the comparison needs more room
  // than the operands.
  EXPECT_TRUE(kMax / 3 < kMax / 2);
  EXPECT_TRUE(R(-1, 2) <= R(-1, 3));
  const R invalid = kMax + 1;
  // Even != is false here, also for the invalid number with itself, so !(a == b) is no substitute
  // for a != b.
  for (const R& other : {invalid, kMax}) {
    EXPECT_FALSE(invalid == other || invalid != other || invalid < other || invalid <= other ||
                 invalid > other || invalid >= other || other != invalid);
  }
}

TEST(RationalNumber, RoundsThreeWays) {
  // Up and down mean towards plus and minus infinity, while half goes away from zero: -2,345 gives
  // -2,35, -2,34 and -2,35. A result of zero loses its minus sign. kMax / 3 with 2 places fails
  // because the scaled number, about 3 * 10^20, does not fit.
  const struct {
    R number;
    int places;
    const char *half, *up, *down;
  } cases[] = {
      {R("2,345"), 2, "2,35", "2,35", "2,34"},
      {R("-2,345"), 2, "-2,35", "-2,34", "-2,35"},
      {R("-0,004"), 2, "0,00", "0,00", "-0,01"},
      {R("1,5"), 2, "1,50", "1,50", "1,50"},
      {R(7, 2), 0, "4", "4", "3"},
      {R("999999999999999"), 4, "999999999999999,0000", "999999999999999,0000",
       "999999999999999,0000"},
      {R(2, 3), 18, "0,666666666666666667", "0,666666666666666667", "0,666666666666666666"},
      {kMin, 0, "-9223372036854775808", "-9223372036854775808", "-9223372036854775808"},
      {kMax / 3, 2, kInvalid, kInvalid, kInvalid},
      {R(1), 19, kInvalid, kInvalid, kInvalid}};
  for (const auto& [number, places, half, up, down] : cases) {
    EXPECT_EQ(number.toString(places, Rundungsart::kKaufmaennisch), half);
    EXPECT_EQ(number.toString(places, Rundungsart{7}), half);
    EXPECT_EQ(number.toString(places, Rundungsart::kAufrunden), up);
    EXPECT_EQ(number.toString(places, Rundungsart::kAbrunden), down);
  }
}

TEST(RationalNumber, RefusesNegativePlaces) {
  EXPECT_THAT([] { R(1).runde(-1, {}); },
              ThrowsMessage<std::runtime_error>(
                  StrEq("Fehlerhafter Aufruf: die Methode RationalNumber::runde darf nicht mit "
                        "einem negativen Wert fuer 'kommastellen' aufgerufen werden.")));
  // The message names toString, the method called, and not runde.
  EXPECT_THAT([] { R(1).toString(-1, {}); },
              ThrowsMessage<std::runtime_error>(HasSubstr("::toString darf")));
}

TEST(RationalNumber, TruncatesOnlyAValidNumber) {
  // Truncation goes towards zero: -3.5 gives -3, not -4.
  EXPECT_EQ(R(-7, 2).toLong(), -3);
  EXPECT_THAT([] { R(5, 0).toLong(); },
              ThrowsMessage<DivisionByZero>(StrEq(
                  "In Class RationalNumber. [Zaehler=5, Nenner=0, Gekuerzt=1, WertUngueltig=1]")));
}

}  // namespace
}  // namespace velmorrules_45_0
