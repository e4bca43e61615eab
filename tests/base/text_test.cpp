/*
 * Runs the text helpers over tables in which the first column is the input and the last the
 * expected result. A failed row doesn't stop the loop, as the checks are `EXPECT_EQ`. Trimming and
 * counting work on single bytes, while escaping has to tell whole UTF-8 characters from stray
 * bytes, so several rows hold characters of two or more bytes.
 */
#include "base/text.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/table.h"

namespace base {
namespace {

using test_support::Table;
using Texts = std::vector<std::string>;

// After a match the search goes on behind it in the input. So `aaa` with `aa` gives `<aa>a`: the
// match takes offsets 0 and 1, and the one `a` left is too short for another. An empty search text
// leaves the input as it is.
TEST(Text, ReplacesFromLeftToRightWithoutSearchingTheReplacement) {
  for (const auto& [text, search, replacement, replaced] :
       Table<std::string, std::string, std::string>{{"1.234.5", ".", ",", "1,234,5"},
                                                    {"aa", "a", "aa", "aaaa"},
                                                    {"a-a", "a", "aa", "aa-aa"},
                                                    {"aaab", "aa", "a", "aab"},
                                                    {"aaa", "aa", "<aa>", "<aa>a"},
                                                    {"aabb", "ab", "<ab>", "a<ab>b"},
                                                    {"1.2.", ".", "<.>", "1<.>2<.>"},
                                                    {"aaa", "a", "", ""},
                                                    {"abc", "", "x", "abc"},
                                                    {"", "a", "x", ""}}) {
    EXPECT_EQ(replaceAll(text, search, replacement), replaced) << text << " " << search;
  }
}

// The second argument is a set of bytes, not a prefix. `ä` is C3 A4, so a set that holds C3 cuts
// it in two and leaves A4.
TEST(Text, TrimsTheLeadingBytesOfTheSet) {
  for (const auto& [text, bytes, trimmed] :
       Table<std::string, std::string>{{"000", "0", ""},
                                       {"  x ", " ", "x "},
                                       {"\t \ta", " \t", "a"},
                                       {"", " ", ""},
                                       {" a", "", " a"},
                                       {"äx", "\xC3", "\xA4x"}}) {
    EXPECT_EQ(trimLeft(text, bytes), trimmed) << text;
  }
}

// A backslash in the input stays as it is, so a line feed and a typed `\n` look alike in the
// result, which cannot be turned back.
TEST(Text, EscapesEachControlAndEachByteThatIsNoUtf8AndNothingElse) {
  for (const auto& [text, shown] :
       Table<std::string>{{std::string("a\0b", 3), "a\\0b"},
                          {"x\n0: success", "x\\n0: success"},
                          {"\t\r", "\\t\\r"},
                          {"\x1b[2J", "\\x1b[2J"},
                          {"\x01\x1f\x7f", "\\x01\\x1f\\x7f"},
                          {" ~\\n", " ~\\n"},
                          {"\xC3\xA4\x80\x9b\x85\xff", "\xC3\xA4\\x80\\x9b\\x85\\xff"},
                          // Overlong, a surrogate, beyond U+10FFFF, cut short, a lead byte alone.
                          {"\xE0\x82\x9b\xC1\x9b", "\\xe0\\x82\\x9b\\xc1\\x9b"},
                          {"\xED\xA0\x80\xF4\x90\x80\x80", "\\xed\\xa0\\x80\\xf4\\x90\\x80\\x80"},
                          {"\xE2\x80x\xF0\x9F\x98", "\\xe2\\x80x\\xf0\\x9f\\x98"},
                          // Bidirectional controls and separators; a neighbour of each, and a
                          // character of four bytes, stay.
                          {"a\u202Eb\u202A\u2066\u2069\u2028\u2029\u200F\u061C",
                           "a\\xe2\\x80\\xaeb\\xe2\\x80\\xaa\\xe2\\x81\\xa6\\xe2\\x81\\xa9"
                           "\\xe2\\x80\\xa8\\xe2\\x80\\xa9\\xe2\\x80\\x8f\\xd8\\x9c"},
                          {"\u2027\u202F\u2065\u206A\u00A0\U0001F600 \u00FC\u00DF",
                           "\u2027\u202F\u2065\u206A\u00A0\U0001F600 \u00FC\u00DF"},
                          {"\xC2\x9b"
                           "2J \xC2\x80\xC2\x9f\xC2\xA0\xC2",
                           "\\xc2\\x9b"
                           "2J \\xc2\\x80\\xc2\\x9f\xC2\xA0\\xc2"},
                          {"", ""}}) {
    EXPECT_EQ(escapeControls(text), shown) << shown;
    // Escaping twice changes nothing, as the first pass leaves only characters that the second
    // lets through.
    EXPECT_EQ(escapeControls(shown), shown) << shown;
  }
}

TEST(Text, JoinsWithTheSeparatorBetweenNeighboursOnly) {
  EXPECT_EQ(joinWithString(Texts{"a", "b"}, " - "), "a - b");
  EXPECT_EQ(joinWithString(Texts{"a"}, ", "), "a");
  // Three empty parts still take two separators.
  EXPECT_EQ(joinWithString(Texts{"", "", ""}, ";"), ";;");
  EXPECT_EQ(joinWithString({}, ","), "");
}

TEST(Text, ComparesAndCountsBytes) {
  EXPECT_TRUE(startsWith("abc", ""));
  EXPECT_TRUE(endsWith("abc", "abc"));
  EXPECT_FALSE(startsWith("ab", "abc"));
  EXPECT_FALSE(endsWith("c", "bc"));
  EXPECT_EQ(countChar("ä,ä,", ','), 2);
  // C3 is the lead byte of `ä`, so it is found once in each.
  EXPECT_EQ(countChar("ää", '\xC3'), 2);
  EXPECT_TRUE(isAsciiDigit('0') && isAsciiDigit('9'));
  // `/` and `:` are the neighbours of `0` and `9` in ASCII; the last argument is a digit of
  // another script, passed as a wide character.
  EXPECT_FALSE(isAsciiDigit('/') || isAsciiDigit(':') || isAsciiDigit('\xB9') ||
               isAsciiDigit(u'\u0663'));
}

}  // namespace
}  // namespace base
