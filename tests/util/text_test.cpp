#include "util/text.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "base/text.h"
#include "support/table.h"
#include "support/utf8_sequences.h"
#include "util/character_table.h"
#include "util/repertoire.h"
#include "util/utf16.h"
#include "util/utf8.h"

namespace varn::util {
namespace {

using testing::ElementsAre;
using testing::Pair;
using Texts = std::vector<std::string>;

using test_support::Table;

constexpr std::size_t kNpos = std::string::npos;

TEST(Utf8, PointsAtTheByteWhereATextStopsBeingValid) {
  for (const auto& [text, fault] : Table<std::size_t>{{"", kNpos},
                                                      {"Straße €", kNpos},
                                                      {"a\xC3", 1},
                                                      {"a\xE2\x82", 2},
                                                      {"ä\xC3x", 3},
                                                      {"ä😀", 2}}) {
    std::size_t position = kNpos;
    EXPECT_EQ(hasOnlyWholeSequences(text, position), fault == kNpos) << text;
    EXPECT_EQ(position, fault) << text;
  }
}

TEST(Utf8, TakesPadsAndReversesWholeCharacters) {
  EXPECT_EQ(left("Straße", 5), "Straß");
  EXPECT_EQ(left("a\xC3", 9), "a\uFFFF");
  EXPECT_EQ(right("Straße", 2), "ße");
  EXPECT_EQ(right("a\xC3", 2), "a\xC3");
  EXPECT_EQ(dropLeft("äb", 3), "");
  EXPECT_EQ(dropRight("äb", 3), "");
  EXPECT_EQ(padLeft("7", 3, '0'), "007");
  EXPECT_EQ(padLeft("1234", 3, '0'), "1234");
  EXPECT_EQ(padRight("ä", 3, u'€'), "ä€€");
  EXPECT_EQ(reverse("äD\u0302b"), "bD\u0302ä");

  std::string text = "äbcdö";
  EXPECT_EQ(takeLeft(text, 2), "äb");
  EXPECT_EQ(takeRight(text, 2), "dö");
  EXPECT_EQ(text, "c");
}

TEST(Utf8, FindsCharactersOfASet) {
  // First of, first not of, last of, last not of.
  for (const auto& [text, set, expected] :
       Table<std::string, std::vector<std::size_t>>{{"a,ä;ö", ",;", {1, 0, 4, 5}},
                                                    {"äöä", "ä", {0, 2, 4, 2}},
                                                    {"  ", " ", {0, kNpos, 1, kNpos}},
                                                    {"a€", "", {kNpos, 0, 0, 1}},
                                                    {"aä", "\xC3", {kNpos, kNpos, kNpos, kNpos}},
                                                    {"\xC3", "\uFFFF", {kNpos, kNpos, kNpos, 0}}}) {
    EXPECT_EQ((std::vector{findFirstOf(text, set), findFirstNotOf(text, set), findLastOf(text, set),
                           findLastNotOf(text, set)}),
              expected)
        << text;
  }
  EXPECT_EQ(findFirstOf("a,b;c", ",;", 2), 3);
}

TEST(Utf8, Filters) {
  EXPECT_EQ(removeAnyOf("äaö\xC3-ö", "ö-"), "äa\xC3");
  EXPECT_EQ(digitsOnly("D-12345 Stadt²"), "12345");
  EXPECT_EQ(keepAlnum("Müller & Co 2"), "MllerCo2");
  EXPECT_EQ(keepAlnumAndUmlauts("Müller & Söhne é"), "MüllerSöhne");
  EXPECT_EQ(digitSum("a1b2c9"), 12);
}

TEST(Utf16, ConvertsAllOfUnicodeAndNothingElse) {
  std::string text = ">";
  EXPECT_TRUE(tryAppendUtf8(text, u"a\u007F\u0080\u07FF\u0800\uFFFF\U00010000\U0010FFFF"));
  EXPECT_EQ(text, ">a\u007F\u0080\u07FF\u0800\uFFFF\U00010000\U0010FFFF");
  EXPECT_EQ(toUtf16("aä€😀"), u"aä€😀");
  for (const auto* broken : {u"\xD83D", u"\xD83Dx", u"\xDE00"}) {
    EXPECT_FALSE(tryAppendUtf8(text, broken));
  }
  for (const auto* broken : {"\xC3", "\xC0\xAF", "\xED\xA0\x80"}) EXPECT_FALSE(toUtf16(broken));
}

TEST(Utf8Check, AdmitsTheWellFormedSequencesAndNothingElse) {
  for (const std::size_t before : {0, 1, 7, 8, 9, 17}) {
    const std::string ascii(before, 'a');
    for (const std::string& sequence : test_support::kWellFormedUtf8) {
      EXPECT_EQ(firstFaultOfUtf8(ascii + sequence + "b" + sequence), kNpos)
          << before << testing::PrintToString(sequence);
    }
    for (const auto& [sequence, place, size] : test_support::kIllFormedUtf8) {
      SCOPED_TRACE(std::to_string(before) + testing::PrintToString(sequence));
      EXPECT_EQ(firstFaultOfUtf8(ascii + "ä" + sequence + "b"), before + 2);
      const std::optional<Utf8Check::Fault> fault = Utf8Check().next(ascii + sequence + "b");
      ASSERT_TRUE(fault.has_value());
      EXPECT_EQ(fault->at, before + static_cast<std::size_t>(place - 1));
      EXPECT_EQ(fault->byte, static_cast<unsigned char>(sequence[place - 1]));
      EXPECT_EQ(fault->place, place);
      EXPECT_EQ(fault->size, size);
    }
  }
  // Cut off by the end of the text.
  for (const std::string cut : {"\xC2", "\xE0\xA0", "\xED\x9F", "\xF0\x90\x80", "\xF4\x8F"}) {
    EXPECT_EQ(firstFaultOfUtf8("x😀" + cut), 5) << testing::PrintToString(cut);
  }
}

TEST(Utf8Check, CarriesASequenceFromOnePieceToTheNext) {
  std::string text;
  for (const std::string& sequence : test_support::kWellFormedUtf8) text += "ab" + sequence;
  for (std::size_t split = 0; split <= text.size(); ++split) {
    Utf8Check check;
    EXPECT_FALSE(check.next(std::string_view(text).substr(0, split))) << split;
    EXPECT_FALSE(check.next(std::string_view(text).substr(split))) << split;
    EXPECT_EQ(check.unfinished(), 0) << split;
  }
  Utf8Check check;
  EXPECT_FALSE(check.next("x\xF0\x90"));
  EXPECT_EQ(check.unfinished(), 2);
  const std::optional<Utf8Check::Fault> fault = check.next("\x80\xC0");
  ASSERT_TRUE(fault.has_value());
  EXPECT_EQ(fault->at, 1);
  EXPECT_EQ(fault->place, 4);
}

TEST(Text, Trims) {
  for (const auto& [text, trimmed] : Table<std::string>{{"  a b \r\n", "a b"},
                                                        {" \t ", ""},
                                                        {"", ""},
                                                        {" ä ", "ä"},
                                                        {"a\xC3 ", "a\xC3"},
                                                        {"\v a\f", "\v a\f"},
                                                        {"😀 ", "😀"}}) {
    EXPECT_EQ(trim(text), trimmed) << text;
  }
  EXPECT_EQ(trimRight("öä", "ä"), "ö");
}

TEST(Text, SplitsAndKeepsEmptyPieces) {
  for (const auto& [text, separators, pieces] :
       Table<std::string, Texts>{{"a,b,", ",", {"a", "b", ""}},
                                 {"", ",", {""}},
                                 {"a:b;c", ",:;", {"a", "b", "c"}},
                                 {"aäöäb", "ä", {"a", "ö", "b"}},
                                 {"a,b", "", {"a,b"}}}) {
    EXPECT_EQ(split(text, separators), pieces) << text;
  }
  EXPECT_THAT(splitAtFirst("a::b::c", "::"), Pair("a", "b::c"));
  EXPECT_THAT(splitAtFirst("a", " "), Pair("a", ""));
}

TEST(Text, TakesTokensOffEitherEnd) {
  std::string text = "2017/05::12:34";
  EXPECT_EQ(takeToken(text, "/"), "2017");
  EXPECT_EQ(takeToken(text, "::"), "05");
  EXPECT_EQ(text, ":12:34");
  EXPECT_EQ(takeLastToken(text, ":"), "34");
  EXPECT_EQ(text, ":12");
  for (const auto take : {takeToken, takeLastToken}) {
    text = "56";
    EXPECT_EQ(take(text, ":"), "56");
    EXPECT_EQ(text, "");
  }
  // With no separators, the last token is all but the first character, which goes too.
  for (const auto& [before, token] : Table<std::string>{{"abc", "bc"}, {"äbc", "bc"}, {"", ""}}) {
    text = before;
    EXPECT_EQ(takeLastToken(text, ""), token) << before;
    EXPECT_EQ(text, "") << before;
  }
}

TEST(Text, CutsAtASeparatorOrGivesTheWhole) {
  for (const auto& [text, parts] : Table<Texts>{{"a=b=c", {"a", "=b=c", "a=b", "c"}},
                                                {"abc", {"abc", "abc", "abc", "abc"}},
                                                {"abc=", {"abc", "=", "abc", ""}}}) {
    EXPECT_EQ((Texts{substringBefore(text, "="), substringFrom(text, "="),
                     substringBeforeLast(text, "="), substringAfterLast(text, "=")}),
              parts);
  }
}

TEST(Text, Searches) {
  EXPECT_EQ(indexInLeft("äbc", "b", 2), 2);
  EXPECT_EQ(indexInLeft("äbc", "c", 2), kNpos);
  EXPECT_TRUE(endsWithLonger("aaa", "aa"));
  EXPECT_FALSE(endsWithLonger("abc", "abc"));
  EXPECT_TRUE(hasByteOrderMark("\uFEFF<a/>"));
  EXPECT_TRUE(hasByteOrderMark("\x2B\x2F\x76\x2F"));
  EXPECT_FALSE(hasByteOrderMark("\xEF\xBB"));
  EXPECT_FALSE(hasByteOrderMark(nullptr));
  EXPECT_EQ(compareIgnoreCase("ÄB", "äb"), 0);
  EXPECT_LT(compareIgnoreCase("a", "B"), 0);
}

TEST(Text, RemovesUntilNoneIsLeft) {
  for (const auto& [text, part, removed] : Table<std::string, std::string>{
           {"aabb", "ab", ""}, {"aaa", "aa", "a"}, {"abc", "", "abc"}, {"1.2.", ".", "12"}}) {
    EXPECT_EQ(removeAll(text, part), removed);
  }
  EXPECT_EQ(removeChar("aäöä", u'ä'), "aö");
}

TEST(Text, Joins) {
  EXPECT_EQ(joinAlternatives({}), "{ leer! }");
  EXPECT_EQ(joinAlternatives(Texts{"A"}), "A");
  EXPECT_EQ(joinAlternatives(Texts{"A", "B", "C"}), "A, B oder C");
  EXPECT_EQ(joinWithSuffix({"b", "a"}, ";"), "a;b;");
  EXPECT_EQ(ensurePrefix(ensurePrefix("b", "a"), "a"), "ab");
  EXPECT_EQ(ensureSuffix(ensureSuffix("a", "b"), "b"), "ab");
}

TEST(CharacterTable, HoldsTheRepertoireAndFindsEachCharacter) {
  const CharacterTable& table = characterTable();
  EXPECT_EQ(std::ranges::count_if(table, &CharacterInfo::inRepertoire), 481);
  EXPECT_EQ(std::ranges::count_if(table, &CharacterInfo::inLatin9Subset), 186);
  EXPECT_EQ(std::ranges::count(table, CharacterCategory::kUpperCase, &CharacterInfo::category),
            200);
  EXPECT_EQ(std::ranges::count(table, CharacterCategory::kLowerCase, &CharacterInfo::category),
            205);
  for (const CharacterInfo& info : table) {
    EXPECT_EQ(lookupCharacter(info.codePoint).codePoint, info.codePoint);
  }
  for (const char16_t c : u"\u00A0\u00AD\u1EAD\u0200\u20AD") {
    EXPECT_FALSE(lookupCharacter(c).inRepertoire());
  }
  EXPECT_EQ(lookupCharacter(u'€').latin9Byte, 0xA4);
  EXPECT_EQ(lookupCharacter(u'¤').latin9Byte, 0);
  EXPECT_EQ(lookupCharacter(u'©').latin9Byte, 0xA9);
}

TEST(CharacterTable, DumpsOneIndexForEachCodePoint) {
  testing::internal::CaptureStdout();
  dumpCharacterIndex();
  const std::string dump = testing::internal::GetCapturedStdout();
  EXPECT_EQ(base::countChar(dump, ','), 8365);
  EXPECT_THAT(split(dump, "\n")[0],
              testing::EndsWith("0x000a, 0xffff, 0xffff, 0x000d, 0xffff, 0xffff, "));
  EXPECT_THAT(dump, testing::EndsWith("0xffff, 0x0288, "));
}

TEST(Repertoire, PointsAtTheFirstRefusedCharacter) {
  // In the repertoire, in the Latin-9 subset.
  for (const auto& [text, expected] :
       Table<std::vector<std::size_t>>{{"", {kNpos, kNpos}},
                                       {"Müller €Šœ", {kNpos, kNpos}},
                                       {"a\tb", {kNpos, 1}},
                                       {"aĂ", {kNpos, 1}},
                                       {"©", {kNpos, 0}},
                                       {"½", {kNpos, 0}},
                                       {"D\u0302\u0302J\u030C", {kNpos, 1}},
                                       {"A\u0302", {1, 1}},
                                       {"j\u030C", {1, 1}},
                                       {"\u0302", {0, 0}},
                                       {"äΩ", {2, 2}},
                                       {"a\xC4", {1, 1}}}) {
    for (const bool latin9Only : {false, true}) {
      std::size_t position = 0;
      EXPECT_EQ(containsOnlyAllowedChars(text, latin9Only, position),
                expected[latin9Only] == kNpos);
      EXPECT_EQ(position, expected[latin9Only]) << text;
    }
  }
}

TEST(Repertoire, PointsBehindTheFirstInvalidCharacter) {
  for (const auto& [text, strict, withLineBreaks] :
       Table<std::size_t, std::size_t>{{"ab€", kNpos, kNpos},
                                       {"a\t\r\nb", 2, kNpos},
                                       {"aΩb", 3, 3},
                                       {"©", 2, 2},
                                       {"\x01", 1, 1}}) {
    EXPECT_THAT((std::vector{findFirstInvalidChar(text, false), findFirstInvalidChar(text, true)}),
                ElementsAre(strict, withLineBreaks))
        << text;
  }
}

TEST(Repertoire, MapsCaseWithinTheRepertoireOnly) {
  for (const auto& [text, upper, lower] :
       Table<std::string, std::string>{{"Straße", "STRAßE", "straße"},
                                       {"ÄöÿẞƏ", "ÄÖŸẞƏ", "äöÿßə"},
                                       {"İıωΩµẬ", "İıωΩµẬ", "İıωΩµẬ"},
                                       {"ǰJ\u030C", "J\u030CJ\u030C", "ǰǰ"},
                                       {"A:\u030C", "A:\u030C", "a:\u030C"},
                                       {"\xC4", "Ä", "ä"}}) {
    EXPECT_EQ(toUpper(text), upper);
    EXPECT_EQ(toLower(text), lower);
  }
}

}  // namespace
}  // namespace varn::util
