/*
 * Checks text helpers that cut and trim by bytes, and UTF-8 helpers that count by characters. The
 * difference shows with letters such as ä, which take two bytes: a byte helper can leave half a
 * character behind.
 */
#include "ruleruntime/values/text.h"

#include <utility>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ruleruntime/values/utf8.h"

namespace velmorrules_45_0 {
namespace {

using testing::ElementsAre;

TEST(Text, SplitKeepsEmptyPiecesAndJoinUndoesIt) {
  // Three separators give four pieces, and an empty text gives one empty piece, not none.
  EXPECT_THAT(split("a,,b,", ','), ElementsAre("a", "", "b", ""));
  EXPECT_THAT(split("", ','), ElementsAre(""));
  EXPECT_EQ(joinWithChar(split(",a,,b", ','), ';'), ";a;;b");
  EXPECT_EQ(joinWithChar({}, ','), "");
}

TEST(Text, OnlyTrimRightSparesATextMadeOfTheTrimmedBytes) {
  // trimRight returns a text made only of trimmed bytes whole, so "000" does not vanish as it does
  // with trim.
  EXPECT_EQ(trimRight("000", "0"), "000");
  EXPECT_EQ(trim("000", "0"), "");
  EXPECT_EQ(trimRight("0100", "0"), "01");
  EXPECT_EQ(trimWhitespace("\v a b\f\r\n"), "a b");
  EXPECT_EQ(stripEnclosing("'ab'"), "ab");
  // A lone quote is not counted as both the opening and the closing one with something between;
  // the result is empty.
  EXPECT_EQ(stripEnclosing("'"), "");
}

TEST(Text, CutsAndTrimsBytesEvenWithinACharacter) {
  EXPECT_THAT(split("a\xC3\xA4z", '\xC3'), ElementsAre("a", "\xA4z"));
  EXPECT_EQ(trimRight("aä", "\xA4"), "a\xC3");
}

TEST(Text, TellsBlankTexts) {
  EXPECT_TRUE(isBlank(" \r\n "));
  // A tab is not blank to isBlank, though endsWithBlank accepts it.
  EXPECT_FALSE(isBlank(" \t \t"));
  EXPECT_FALSE(endsWithBlank(""));
  EXPECT_TRUE(endsWithBlank("a\t"));
  EXPECT_TRUE(isNullOrEmpty("null"));
  EXPECT_FALSE(isNullOrEmpty("NULL"));
}

TEST(Text, ReplacesWithoutSearchingTheReplacement) {
  // Each listed character is replaced by the whole replacement, not by the character at the same
  // place.
  EXPECT_EQ(replaceChars("a+b-c", "+-", "--"), "a--b--c");
  // '@' and '[' are the neighbours of A to Z in ASCII; they and "Ä" stay as they are.
  EXPECT_EQ(toLower("@AZ[Ä"), "@az[Ä");
}

TEST(Text, ToLongReadsALeadingNumberAndClampsIt) {
  // Results are clamped to the 32-bit range although the type is wider, and a sign counts only
  // directly before a digit.
  const std::pair<const char*, std::int64_t> cases[] = {{" \t-12x3", -12},
                                                        {"+7", 7},
                                                        {"", 0},
                                                        {"- 1", 0},
                                                        {"+-1", 0},
                                                        {"2147483648", 2147483647},
                                                        {"-99999999999999999999999", -2147483648}};
  for (const auto& [text, number] : cases) EXPECT_EQ(toLong(text), number) << text;
}

TEST(Utf8, DecoderStaysAtAFaultAndMarksTheEnd) {
  std::size_t position = 0;
  EXPECT_EQ(utf8NaechstesZeichen("€\xE2\x82", position), 0x20AC);
  // A fault does not move the position, so a loop must stop at kNoCharacter; waiting for npos
  // would never end.
  EXPECT_EQ(utf8NaechstesZeichen("€\xE2\x82", position), base::kNoCharacter);
  EXPECT_EQ(position, 3U);
  EXPECT_EQ(utf8NaechstesZeichen("€", position), base::kNoCharacter);
  EXPECT_EQ(position, std::string_view::npos);
}

TEST(Utf8, CutsByCharacters) {
  EXPECT_EQ(utf8Teilstring("Straße", 4, 2), "ße");
  EXPECT_EQ(utf8Teilstring("1 € mehr", 2, 1), "€");
  // A negative length means up to the end.
  EXPECT_EQ(utf8Teilstring("Straße", 3, -1), "aße");
  EXPECT_EQ(utf8Teilstring("Straße", 3, 2147483647), "aße");
  EXPECT_EQ(utf8Teilstring("abc", 0, 0), "");
  EXPECT_EQ(utf8Teilstring("abc", 5, 1), "");
  EXPECT_EQ(utf8Teilstring("ab\xF0\x9F\x98\x80z", 1, -1), "b");
}

}  // namespace
}  // namespace velmorrules_45_0
