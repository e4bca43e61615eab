#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

struct pcre2_real_code_8;
struct pcre2_real_match_data_8;

namespace velmorrules_45_0 {

/// PCRE2 could not tell whether a subject matches: one of its limits was reached, or it failed.
/// No `std::runtime_error`, which the rule runtime takes for a value that a check refuses: it ends
/// the run as an internal error. A plain value.
class RegexFailure : public std::exception {
 public:
  /// `code` is PCRE2's answer.
  explicit RegexFailure(int code);

  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

/// A compiled PCRE2 pattern over UTF-8, anchored at both ends. Any number of threads may match
/// against it at once. A subject that is no UTF-8 matches nothing. Matching throws `std::bad_alloc`
/// where PCRE2 runs out of memory, and `RegexFailure` for any other answer than a match or none.
class RegexPattern {
 public:
  /// The pattern ends at its first NUL. Throws `std::runtime_error` for an invalid pattern, and
  /// `std::bad_alloc` where PCRE2 runs out of memory for it.
  /// `optionen` are further PCRE2 options.
  static RegexPattern compile(std::string_view text, std::uint32_t optionen = 0);

  /// A pattern that matches nothing.
  RegexPattern() = default;
  RegexPattern(const RegexPattern& other);
  RegexPattern(RegexPattern&&) noexcept = default;
  RegexPattern& operator=(const RegexPattern& other) { return *this = RegexPattern(other); }
  RegexPattern& operator=(RegexPattern&&) noexcept = default;
  ~RegexPattern() = default;

  /// `RegexMatcher::matchesAll` for callers that need no groups; it saves the allocations.
  bool matchesAll(std::string_view subject) const;

 private:
  friend class RegexMatcher;

  struct Free {
    void operator()(pcre2_real_code_8* code) const;
    void operator()(pcre2_real_match_data_8* data) const;
  };
  using MatchData = std::unique_ptr<pcre2_real_match_data_8, Free>;

  static MatchData createMatchData(std::uint32_t groups);
  bool match(std::string_view subject, std::size_t start, const MatchData& data) const;

  std::unique_ptr<pcre2_real_code_8, Free> code_;
};

/// Matches one subject against a pattern and keeps the groups. Both must outlive it.
/// Belongs to one match; not thread-safe.
class RegexMatcher {
 public:
  /// The start and end offset of a group.
  using Range = std::pair<std::size_t, std::size_t>;

  RegexMatcher(std::string_view subject, const RegexPattern& pattern);

  /// Matches from where the previous match ended.
  bool findNext();

  /// Whether the pattern matches the whole subject.
  bool matchesAll();

  /// The pattern's capture groups plus one for the whole match.
  std::size_t groupCount() const;

  /// (0, 0) beyond `groupCount()`; twice `npos` for an unset group or without a match.
  Range groupRange(std::size_t n) const;

  /// Empty for a group that is unset or does not exist, and without a match.
  std::string group(std::size_t n) const;

 private:
  std::string_view subject_;
  const RegexPattern& pattern_;
  RegexPattern::MatchData data_;
  std::size_t offset_ = 0;
  bool matched_ = false;
};

/// One compiled pattern per pattern text for the life of the process. Thread-safe.
class RegexCache {
 public:
  /// Takes a lock, so a hot path keeps the reference. Throws as `RegexPattern::compile` does.
  static const RegexPattern& getPattern(std::string_view text);
};

}  // namespace velmorrules_45_0
