#include "ruleruntime/values/regex.h"

#include <cstdio>
#include <fstream>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

namespace velmorrules_45_0 {
namespace {

TEST(RegexPattern, MatchesOnlyTheWholeSubject) {
  const struct {
    const char* pattern;
    std::string_view subject;
    bool matches;
  } cases[] = {{"[0-9]{4}", "1234", true},
               {"[0-9]{4}", "12345", false},
               {"[0-9]{4}", "a1234", false},
               {"[0-9]{4}", "1234\n", false},
               {"S|O", "SO", false},
               {"a|ab", "ab", true},
               {"(a)(b)", "ab", true},
               {"", {}, true},
               {"", "a", false},
               {"..", "ä€", true},
               {".*", "\xE4", false},
               {"a\\Kb", "ab", false}};
  for (const auto& [text, subject, matches] : cases) {
    const RegexPattern pattern = RegexPattern::compile(text);
    EXPECT_EQ(pattern.matchesAll(subject), matches) << text << " on " << subject;
    EXPECT_EQ(RegexMatcher(subject, pattern).matchesAll(), matches) << text << " on " << subject;
  }
}

TEST(RegexPattern, EndsAtItsFirstNul) {
  using std::literals::operator""sv;
  for (const RegexPattern& pattern :
       {RegexPattern::compile("[0-9]\0x("sv), RegexCache::getPattern("[0-9]\0y"sv)}) {
    EXPECT_TRUE(pattern.matchesAll("7"));
    EXPECT_FALSE(pattern.matchesAll("7\0x("sv));
    EXPECT_FALSE(pattern.matchesAll("7\0y"sv));
  }
  EXPECT_THAT(
      [] { RegexPattern::compile("(a\0)"sv); },
      testing::ThrowsMessage<std::runtime_error>(testing::StrEq("Pattern (a nicht valide")));
}

TEST(RegexPattern, ACopyOutlivesItsSourceAndAnEmptyOneMatchesNothing) {
  std::optional source = RegexPattern::compile("a+");
  RegexPattern copy;
  EXPECT_FALSE(RegexMatcher("", copy).matchesAll());
  copy = *source;
  source.reset();
  EXPECT_TRUE(copy.matchesAll("aa"));
}

// Where PCRE2 gives up, the value was never checked: taken for no match, it would fail its check.
TEST(RegexPattern, ThrowsWherePcre2GivesNoAnswer) {
  using testing::HasSubstr;
  const struct {
    const char* pattern;
    const char* reason;
  } cases[] = {{"(*LIMIT_MATCH=1)(a|b)+", "match limit exceeded"},
               {"(*LIMIT_HEAP=0)(a|b)+", "heap limit exceeded"},
               {"(*LIMIT_DEPTH=1)(a|b)+", "depth limit exceeded"}};
  for (const auto& [text, reason] : cases) {
    const RegexPattern pattern = RegexPattern::compile(text);
    EXPECT_THAT([&] { pattern.matchesAll("abab"); },
                testing::ThrowsMessage<RegexFailure>(HasSubstr(reason)))
        << text;
    RegexMatcher matcher("abab", pattern);
    EXPECT_THROW(matcher.matchesAll(), RegexFailure) << text;
    EXPECT_THROW(matcher.findNext(), RegexFailure) << text;
  }
  // A subject that cannot match is told so without a search, and so within any limit.
  EXPECT_FALSE(RegexPattern::compile(cases[0].pattern).matchesAll("c"));
}

/// Says on standard error what `run` answers with `room` bytes more than this process has, or "no
/// memory", or "invalid" for a pattern that is refused.
template <class Run>
void sayWithin(rlim_t room, const Run& run) {
  long pages = 0;
  std::ifstream("/proc/self/statm") >> pages;
  const rlimit limit{.rlim_cur = static_cast<rlim_t>(pages) * ::sysconf(_SC_PAGESIZE) + room,
                     .rlim_max = RLIM_INFINITY};
  ::setrlimit(RLIMIT_AS, &limit);
  try {
    std::fputs(run(), stderr);
  } catch (const std::bad_alloc&) {
    std::fputs("no memory", stderr);
  } catch (const std::runtime_error&) {
    std::fputs("invalid", stderr);
  }
  std::_Exit(0);
}

/// Says how matching ends with `room` bytes more than this process has.
void matchWithin(const RegexPattern& pattern, const std::string& subject, rlim_t room) {
  sayWithin(room, [&] { return pattern.matchesAll(subject) ? "match" : "no match"; });
}

TEST(RegexPattern, ThrowsBadAllocWherePcre2RunsOutOfMemory) {
  // Every repetition keeps a way back, so that a long subject needs a lot of memory for them.
  const RegexPattern pattern = RegexPattern::compile("(a|b)+");
  const std::string subject(16 << 20, 'a');
  EXPECT_EXIT(matchWithin(pattern, subject, 64 << 20), testing::ExitedWithCode(0), "^no memory$");
}

// A pattern that PCRE2 has no memory to compile is no invalid one; with the memory, this one is
// too large for a compiled pattern, and so invalid.
TEST(RegexPattern, ThrowsBadAllocWherePcre2RunsOutOfMemoryToCompile) {
  // Before it compiles anything, PCRE2 takes four bytes for each character of the pattern, where
  // the words of a refusal, which hold the pattern, take at most three: the smaller room has space
  // for these, and not for that.
  const std::string text(32 << 20, 'a');
  for (const auto& [room, said] :
       {std::pair<rlim_t, const char*>{112 << 20, "^no memory$"}, {rlim_t{1} << 30, "^invalid$"}}) {
    EXPECT_EXIT(sayWithin(room,
                          [&] {
                            RegexPattern::compile(text);
                            return "compiled";
                          }),
                testing::ExitedWithCode(0), said)
        << room;
  }
}

TEST(RegexMatcher, GivesTheGroupsOfTheLastMatchOnly) {
  const RegexPattern pattern = RegexPattern::compile("(x)?([0-9]+)/");
  RegexMatcher matcher("17/", pattern);
  EXPECT_EQ(matcher.group(0), "");
  ASSERT_TRUE(matcher.matchesAll());
  EXPECT_EQ(matcher.groupCount(), 3U);
  EXPECT_EQ(matcher.group(1), "");
  EXPECT_EQ(matcher.group(2), "17");
  EXPECT_EQ(matcher.groupRange(5), RegexMatcher::Range(0, 0));
  EXPECT_FALSE(matcher.findNext());
  EXPECT_EQ(matcher.group(2), "");
  EXPECT_TRUE(matcher.matchesAll());
}

TEST(RegexCache, KeepsValidPatternsAndRefusesInvalidOnesEachTime) {
  EXPECT_EQ(&RegexCache::getPattern("a+"), &RegexCache::getPattern(std::string("a+")));
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_THAT(
        [] { RegexCache::getPattern("(a"); },
        testing::ThrowsMessage<std::runtime_error>(testing::StrEq("Pattern (a nicht valide")));
  }
}

}  // namespace
}  // namespace velmorrules_45_0
