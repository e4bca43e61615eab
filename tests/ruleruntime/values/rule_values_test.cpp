/*
 * Checks numbers and texts that carry flags about their reliability, and the comparisons on them,
 * which for numbers answer true, false or uncertain. The helper n reads a number with its flags
 * from a short text and spell writes one back, so the tables state flags as suffixes. Arithmetic
 * carries the flags along, and compareNumbers uses them to weaken an answer. The and/or functions
 * at the end combine such answers.
 */
#include "ruleruntime/values/rule_values.h"

#include <stdexcept>
#include <utility>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ruleruntime/values/comparison.h"
#include "ruleruntime/values/dates/zeitpunkt.h"
#include "ruleruntime/values/formats/number_format.h"
#include "support/spelt_values.h"

namespace velmorrules_45_0 {
namespace {

using test_support::kFalsch;
using test_support::kUnbestimmt;
using test_support::kWahr;
using test_support::n;
using test_support::spell;
using testing::StrEq;
using testing::ThrowsMessage;
using Op = Vergleichsoperator;

TEST(QELRationalNumber, CarriesItsFlagsThroughArithmetic) {
  // A ^ says that the true value may be larger, v that it may be smaller, _ marks an uncertain and
  // ! an invalid one. Subtracting or multiplying by a negative number swaps ^ and v, and an exact
  // 0 as factor drops them. 6 / 2v gets both, since the divisor may pass through zero: 6 / 1 is 6,
  // 6 / -1 is -6. In max, 1^v against 2 can only rise, so 2^ remains. A division by zero loses all
  // flags, while an overflow keeps them.
  const std::pair<QELRationalNumber, const char*> cases[] = {
      {n("1^").addiere(n("2!")), "3!^"},
      {n("0_").addiere(n("0v_")), "0v_"},
      {n("5").subtrahiere(n("0^_")), "5v"},
      {n("5").multipliziere(n("-2^")), "-10^"},
      {n("-5").multipliziere(n("2^")), "-10v"},
      {n("2v").multipliziere(n("-5")), "-10^"},
      {n("0").multipliziere(n("2^v")), "0"},
      {n("0v").multipliziere(n("0v")), "0^"},
      {n("0^").multipliziere(n("0v")), "0v"},
      {n("6").dividiere(n("2^")), "3v"},
      {n("6").dividiere(n("2v")), "3^v"},
      {n("6").dividiere(n("-2^")), "-3^v"},
      {n("6").dividiere(n("-2v")), "-3^"},
      {n("1^v").max(n("2")), "2^"},
      {n("2v").max(n("2")), "2"},
      {n("1").min(n("2^v")), "1v"},
      {n("-2v").betrag(), "2^"},
      {n("-2^").betrag(), "2^v"},
      {n("0^_").runde(0), "0^"},
      {n("1,2v").aufrunden(0), "2v"},
      {n("1,8!").abrunden(0), "1!"},
      {n("1!^").dividiere(n("0^_")), "Ungueltiger Wert"},
      {n("1!^").addiere(RECHENFEHLER_ZAHL), "Ungueltiger Wert"},
      {RECHENFEHLER_ZAHL.max(n("1")), "Ungueltiger Wert"},
      {n("9223372036854775807^").addiere(n("1")), "Ungueltiger Wert^"}};
  for (const auto& row : cases) EXPECT_EQ(spell(row.first), row.second) << "row " << &row - cases;
}

TEST(QELRationalNumber, AnEmptyFieldMayBeSmallerOnlyWhereItsFormatAllowsASign) {
  const FormatDefinitionZahl withSign({.vorzeichen = true});
  const FormatDefinitionZahl withoutSign({.vorzeichen = false});
  // An empty field counts as 0 that may be larger; v is added where a negative entry is possible,
  // and a missing format is treated as allowing one.
  EXPECT_EQ(spell({UNBESTIMMTER_STRING, &withoutSign}), "0^_");
  EXPECT_EQ(spell({UNBESTIMMTER_STRING, &withSign}), "0^v_");
  EXPECT_EQ(spell({UNBESTIMMTER_STRING, nullptr}), "0^v_");
  // The text of an invalid field is not used: the number is 0, not 7.
  EXPECT_EQ(spell({QELString("7", false, true), &withSign}), "0!");
  EXPECT_EQ(spell({QELString("-1,5"), &withSign}), "-3/2");
}

TEST(QELString, IsUncertainOnlyWhileAllItsPiecesAre) {
  // An empty piece leaves the result uncertain, while a single certain "a" ends that. An invalid
  // piece, by contrast, spoils the whole text.
  EXPECT_TRUE(UNBESTIMMTER_STRING.concat(UNBESTIMMTER_STRING).concat("").isUnbestimmt());
  EXPECT_FALSE(UNBESTIMMTER_STRING.concat("a").isUnbestimmt());
  EXPECT_TRUE(QELString("a").concat(UNGUELTIGER_STRING).concat("b").isUngueltig());
  // Equality looks at the text alone and ignores both flags.
  EXPECT_TRUE(QELString("a").concat("b") == QELString("ab", true, true));
  EXPECT_TRUE(QELString("z") < QELString("ä"));
}

// A comparison that fails on the given values stays false whatever the flags; one that holds turns
// uncertain where the flags could break it. So 0^v_ > 5 is false, but 0^v_ < 5 uncertain. A
// tolerance operator holds when the difference is greater than its number: 12 and 1 differ by 11
// and exceed 10, 12 and 2 do not. If the difference overflows or a number is invalid, the answer
// is false.
TEST(Comparison, OfNumbersIsUncertainWhereTheTrueValuesMightBreakIt) {
  const struct {
    const char* a;
    Op op;
    const char* b;
    ValidType expected;
  } cases[] = {{"0^v_", Op::kGroesser, "5", kFalsch},
               {"0^v_", Op::kKleiner, "5", kUnbestimmt},
               {"6^", Op::kGroesser, "5v", kWahr},
               {"5", Op::kGroesser, "5", kFalsch},
               {"5", Op::kGroesserGleich, "5^", kUnbestimmt},
               {"5v", Op::kKleinerGleich, "5^", kWahr},
               {"5", Op::kKleinerGleich, "5v", kUnbestimmt},
               {"5", Op::kGleich, "5,0", kWahr},
               {"5^", Op::kGleich, "5", kUnbestimmt},
               {"5^", Op::kUngleich, "5", kFalsch},
               {"4^", Op::kUngleich, "5", kUnbestimmt},
               {"6^", Op::kUngleich, "5", kWahr},
               {"12", Op::kToleranz10, "1", kWahr},
               {"12", Op::kToleranz10, "2", kFalsch},
               {"1^", Op::kToleranz5, "6,5", kUnbestimmt},
               {"1", Op::kToleranz5, "6", kFalsch},
               {"3,5", Op::kToleranz2, "1", kWahr},
               {"3", Op::kToleranz2, "1", kFalsch},
               {"2,5", Op::kToleranz1, "1", kWahr},
               {"9223372036854775807", Op::kToleranz1, "-5", kFalsch},
               {"1!", Op::kUngleich, "2", kFalsch},
               {"1", Op{6}, "99999999999999999999", kFalsch}};
  for (const auto& [a, op, b, expected] : cases) {
    EXPECT_EQ(compareNumbers(op, n(a), n(b)), expected)
        << a << " " << static_cast<int>(op) << " " << b;
  }
}

TEST(Comparison, NeverHoldsWithAMissingDateOrText) {
  const Zeitpunkt day(boost::gregorian::date(2017, 5, 1));
  EXPECT_TRUE(compareDates(Op::kKleiner, day, day.toPtime() + boost::posix_time::seconds(1)));
  // A missing date makes even "unequal" false, so a false answer does not mean that the dates are
  // equal.
  EXPECT_FALSE(compareDates(Op::kUngleich, day, Zeitpunkt()));
  EXPECT_TRUE(compareStrings(Op::kUngleich, "a", "A"));
  EXPECT_TRUE(compareStrings(Op::kGleich, "a", "a"));
  EXPECT_FALSE(compareStrings(Op::kUngleich, "", "x"));
  // An empty text is dealt with before the operator is looked at; with two filled texts kGroesser
  // throws, as tested below.
  EXPECT_FALSE(compareStrings(Op::kGroesser, "x", ""));
}

TEST(Comparison, RefusesOperatorsThatDoNotFit) {
  // The match is exact: the messages for dates and strings end in a line break after the operator,
  // the one for numbers does not.
  const auto refuses = [](const std::string& reason) {
    return ThrowsMessage<std::runtime_error>(StrEq("Fehlerhafte Codeerzeugung: " + reason));
  };
  const Zeitpunkt day(boost::gregorian::date(2017, 5, 1));
  // Op{6} throws only once both numbers are valid; with an overflowing one the answer above was
  // false.
  EXPECT_THAT([] { compareNumbers(Op{6}, n("1"), n("2")); },
              refuses("Unbekannter Vergleichsoperator <6>"));
  EXPECT_THAT([&] { compareDates(Op::kToleranz10, day, day); },
              refuses("Unbekannter Vergleichsoperator <8>\n"));
  EXPECT_THAT([] { compareStrings(Op{7}, "a", "b"); },
              refuses("Unbekannter Vergleichsoperator <7>\n"));
  EXPECT_THAT([] { compareStrings(Op::kGroesser, "a", "b"); },
              refuses("Bei Strings sind nur die Vergleichsoperatoren '==' und '!=' erlaubt."));
  EXPECT_THAT([] { compareStrings(Op::kToleranz1, "a", "b"); },
              refuses("Aufruf eines ToleranzVergleichs mit Stringparametern"));
}

TEST(ValidType, AndTakesTheWeakerAnswerAndOrTheStronger) {
  for (const ValidType a : {kWahr, kUnbestimmt, kFalsch}) {
    for (const ValidType b : {kWahr, kUnbestimmt, kFalsch}) {
      // This relies on the numeric order kWahr, kUnbestimmt, kFalsch, so reordering the
      // enumerators would turn the results round.
      EXPECT_EQ(validationResultAnd(a, b), std::max(a, b));
      EXPECT_EQ(validationResultOr(a, b), std::min(a, b));
    }
  }
  // The value 3 is not refused everywhere: as first operand with kWahr it comes back unchanged, as
  // second operand after kFalsch it throws.
  EXPECT_EQ(validationResultAnd(ValidType{3}, kWahr), ValidType{3});
  EXPECT_THROW(validationResultAnd(kFalsch, ValidType{3}), std::invalid_argument);
  EXPECT_THROW(validationResultOr(kWahr, ValidType{-1}), std::invalid_argument);
}

}  // namespace
}  // namespace velmorrules_45_0
