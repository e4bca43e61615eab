/*
 * Pins down how text becomes numbers, truth values and versions, and how numbers become text. The
 * conversions come in a strict form, which throws on bad input, and a lenient one, which returns a
 * fallback; a shared helper sends the same table through both. The remaining tests cover C-style
 * reading and copying, the normalizing of German number texts with a decimal comma, grouping, and
 * version order. Results must not depend on the global locale, which one test replaces and puts
 * back.
 */
#include "util/convert.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <locale>
#include <optional>
#include <string>
#include <vector>

#include <boost/lexical_cast/bad_lexical_cast.hpp>
#include <gmock/gmock.h>

#include "support/table.h"
#include "util/c_text.h"
#include "util/numeric_text.h"
#include "util/version.h"

namespace varn::util {
namespace {

using test_support::Table;

// Marks a text that the strict form must reject and the lenient form must answer with the
// fallback.
constexpr std::nullopt_t kRefused = std::nullopt;

// The explicit `Value` at the call fixes both pointer types, which lets the same overloaded name
// be passed twice and resolve to two different functions.
template <typename Value>
void expectConversions(Value (*strict)(std::string_view), Value (*lenient)(std::string_view, Value),
                       const Table<std::optional<Value>>& cases) {
  // The fallback must differ from the numbers in the tables, or a refusal would look like a
  // success. For bool it becomes true, so there the strict check is what proves the rows that
  // expect true.
  const auto fallback = static_cast<Value>(99);
  for (const auto& [text, value] : cases) {
    EXPECT_EQ(lenient(text, fallback), value.value_or(fallback)) << text;
    // Asks whether a value is expected, not whether it is true: the row "NEIN" holds false and
    // still takes this branch.
    if (value) {
      EXPECT_EQ(strict(text), *value) << text;
    } else {
      EXPECT_THROW(strict(text), boost::bad_lexical_cast) << text;
    }
  }
}

// The whole text has to be the number: one sign and leading zeros are fine, but blanks, a second
// sign or a fraction are not.
TEST(Convert, ReadsIntegersWholeAndWithinRange) {
  expectConversions<std::int32_t>(toInt, toInt,
                                  {{"+7", 7},
                                   {"007", 7},
                                   {"-2147483648", INT32_MIN},
                                   {"2147483648", kRefused},
                                   {" 7", kRefused},
                                   {"7 ", kRefused},
                                   {"", kRefused},
                                   {"+", kRefused},
                                   {"+-7", kRefused},
                                   {"++7", kRefused},
                                   {"1.0", kRefused}});
  // The range is that of 32 bits, also on platforms where long is wider.
  expectConversions<std::int32_t>(toLong, toLong,
                                  {{"2147483647", INT32_MAX}, {"2147483648", kRefused}});
  expectConversions<std::int64_t>(
      toInt64, toInt64, {{"-9223372036854775808", INT64_MIN}, {"9223372036854775808", kRefused}});
  // A minus is refused even before 0. Otherwise -1 could wrap round to 4294967295 and pass as a
  // valid number.
  expectConversions<std::uint32_t>(toUInt, toUInt,
                                   {{"+4294967295", UINT32_MAX},
                                    {"4294967296", kRefused},
                                    {"-0", kRefused},
                                    {"  -1", kRefused}});
  expectConversions<std::uint64_t>(toUInt64, toUInt64,
                                   {{"18446744073709551615", UINT64_MAX}, {"-1", kRefused}});
}

TEST(Convert, ReadsFractionsAndTruthValues) {
  // Comma and point both serve as decimal mark, but not together, so "1.234,5" is refused instead
  // of guessed at. Blanks may surround the number and follow the sign. 1e999 is beyond the range
  // of double and does not become infinity.
  expectConversions<double>(toDouble, toDouble,
                            {{"1,5", 1.5},
                             {"1.5", 1.5},
                             {" -,5 ", -0.5},
                             {"+ 12", 12},
                             {"1e3", 1000},
                             {"1.234,5", kRefused},
                             {"", kRefused},
                             {"abc", kRefused},
                             {"1,5e", kRefused},
                             {"inf", kRefused},
                             {"1e999", kRefused}});
  // 0.25 is exact in binary, so comparing for equality is sound; 1e39 is above the largest float,
  // about 3.4e38.
  expectConversions<float>(toFloat, toFloat, {{"0,25", 0.25F}, {"1e39", kRefused}});
  // Case does not matter, but blanks are not trimmed here, unlike for fractions.
  expectConversions<bool>(toBool, toBool,
                          {{"JA", true},
                           {"Ok", true},
                           {"1", true},
                           {"NEIN", false},
                           {"0", false},
                           {" ja", kRefused},
                           {"", kRefused},
                           {"2", kRefused}});
}

TEST(Convert, WritesNumbers) {
  // A float is written with four significant digits, so 123456 becomes 1,235e+05. The width of
  // hexadecimal text follows the argument's type: 16 bits give four digits, 64 bits sixteen. The
  // first argument of formatString() limits the length, which cuts 12345 to 123.
  for (const auto& [text, expected] :
       Table<std::string>{{toString(-5), "-5"},
                          {toString(true), "true"},
                          {toString(1.0 / 3), "0,3333333333333"},
                          {toString(3.14159F), "3,142"},
                          {toString(123456.0F), "1,235e+05"},
                          {toHexString(std::uint16_t{255}, true), "00FF"},
                          {toHexString(26U, false), "0000001a"},
                          {toHexString(UINT64_MAX, false), "ffffffffffffffff"},
                          {formatFixed(1234.5, 2), "1234,50"},
                          {formatString(3, "%d", 12345), "123"},
                          {formatString(9, "%s-%d", "a", 1), "a-1"}}) {
    EXPECT_EQ(text, expected);
  }
  // The text has 301 digits before the comma, so it needs far more room than ordinary numbers. The
  // digits after the first are left open because 1e300 has no exact binary form.
  EXPECT_THAT(formatFixed(1e300, 2), testing::MatchesRegex("1[0-9]{300},00"));
}

TEST(Convert, IgnoresTheLocaleOfTheProcess) {
  struct German : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
  };
  // The new locale takes ownership of the released facet and deletes it with its last user. The
  // old locale is kept, as this setting holds for the whole process.
  const std::locale before =
      std::locale::global({std::locale(), std::make_unique<German>().release()});
  EXPECT_EQ(toString(1234567), "1234567");
  EXPECT_EQ(toString(1234.5), "1234,5");
  // Read by the rules of the locale set above, the point would separate thousands and the result
  // would be 1500.
  EXPECT_EQ(toDouble("1.500", 0), 1.5);
  EXPECT_EQ(parseDecimalLenient("1,5"), 1.5);
  // Without this, later tests in the same process would run with the German facet.
  std::locale::global(before);
}

TEST(CText, ReadsAndCopiesLikeTheCLibrary) {
  EXPECT_EQ(atoi(" -12x"), -12);
  EXPECT_EQ(atoi("x"), 0);
  // Too large a number is held at the 32-bit maximum instead of wrapping.
  EXPECT_EQ(atol("99999999999"), INT32_MAX);
  EXPECT_STREQ(duplicateString("abc").get(), "abc");
  // A null pointer yields an empty text, so the copy can be read like the others.
  EXPECT_STREQ(duplicateString(nullptr).get(), "");
  // Wrapping the copy in a string compares the characters; two bare pointers would compare
  // addresses.
  EXPECT_EQ(std::u16string(duplicateWideString(u"äb").get()), u"äb");
}

// The three functions treat zeros differently. For " -,5" only normalizeNumberText() adds the 0
// before the comma, and for "000" only normalizeDecimal() cuts down to a single 0. Blanks and a
// plus are dropped, but letters stay, so the result need not be a number.
TEST(NumericText, Normalizes) {
  for (const auto& [text, integer, number, decimal] :
       Table<std::string, std::string, std::string>{{" - 007,50 ", "-007,50", "-007,50", "-7,50"},
                                                    {" -,5", "-,5", "-0,5", "-,5"},
                                                    {"+ 12", "12", "12", "12"},
                                                    {"00,5", "00,5", "00,5", "0,5"},
                                                    {"000", "000", "000", "0"},
                                                    {"-", "-0", "-0", "-0"},
                                                    {"abc", "abc", "0abc", "abc"},
                                                    {" ", "0", "", "0"}}) {
    EXPECT_EQ(normalizeInteger(text), integer);
    EXPECT_EQ(normalizeNumberText(text), number);
    EXPECT_EQ(normalizeDecimal(text), decimal);
  }
  // The width counts digits only: the minus stands in front of three of them.
  EXPECT_EQ(zeroPadNumber("-5", 3), "-005");
  EXPECT_EQ(zeroPadNumber("", 2), "00");
}

TEST(NumericText, TellsNumbersFromOtherTexts) {
  for (const auto& [text, integer, decimal, twoPlaces, value] :
       Table<bool, bool, bool, double>{{" - 42 ", true, true, false, -42},
                                       {"+150", true, true, false, 150},
                                       {"-1,75 ", false, true, true, -1.75},
                                       {",50", false, true, true, 0.5},
                                       {",", false, true, false, 0},
                                       {"1,2,30", false, false, false, 0},
                                       {"1.5", false, false, false, 0},
                                       {"4 2", false, false, false, 0},
                                       {"-", false, false, false, 0},
                                       {"\xC8", false, false, false, 0}}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(isInteger(text), integer);
    EXPECT_EQ(isDecimal(text), decimal);
    EXPECT_EQ(hasTwoDecimalPlaces(text), twoPlaces);
    EXPECT_EQ(parseDecimalLenient(text), value);
    // The integer reading cuts towards zero: "-1,75" gives -1, not -2.
    EXPECT_EQ(parseIntegerLenient(text), std::trunc(value));
  }
  // Fifty nines exceed the float range and give infinity here, whereas toFloat() refuses such a
  // value.
  EXPECT_EQ(toFloatLenient(std::string(50, '9')), std::numeric_limits<float>::infinity());
}

// Groups are counted leftwards from the comma or the end, and the sign is not a digit: "-123456"
// must not become "-.123.456". Decimal places stay ungrouped.
TEST(NumericText, GroupsThousands) {
  for (const auto& [text, grouped] : Table<std::string>{{"1234567,89", "1.234.567,89"},
                                                        {"-1234", "-1.234"},
                                                        {"+1000000", "+1.000.000"},
                                                        {"-123456", "-123.456"},
                                                        {"123", "123"},
                                                        {"12,3456", "12,3456"},
                                                        {"-", "-"},
                                                        {"", ""}}) {
    EXPECT_EQ(insertThousandsSeparators(text), grouped);
  }
}

TEST(Version, ReadsNumbersUpToTheFirstThatIsTooLarge) {
  for (const auto& [text, printed, valid] :
       Table<std::string, bool>{{"x36-0_0 0", "36, 0, 0, 0", true},
                                {"1.2.3.4.5", "1, 2, 3, 4", true},
                                {"37.2.2", "37, 2, 2, 0", false},
                                {"1.2.40000.4", "1, 2, 0, 0", false},
                                {"0.0.0.0", "", true},
                                {"", "", false}}) {
    EXPECT_EQ(Version(text).toString(), printed);
    EXPECT_EQ(Version(text).isValid(), valid) << text;
  }
}

TEST(Version, ComparesTheFirstFourNumbers) {
  EXPECT_EQ(Version(getPluginInterfaceVersion()), Version(36, 0, 0, 0));
  EXPECT_EQ(Version("1.2.3.4.5"), Version("1.2.3.4.6"));
  // Parts compare as numbers; as text, "3" would sort after "10".
  EXPECT_LT(Version("1.2.3.4"), Version("1.2.10.0"));
  EXPECT_GT(getFileVersion(), getProductVersion());
}

}  // namespace
}  // namespace varn::util
