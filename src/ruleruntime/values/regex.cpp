/*
 * Matches UTF-8 text against PCRE2 patterns that are compiled once and shared through a cache.
 * Single checks and the matcher both go through `RegexPattern::match`, which keeps a match, no
 * match and a failure of the engine apart by throwing the last. The matcher holds its offset and
 * match data between calls, and its group methods read the outcome of the latest search.
 */
#include "ruleruntime/values/regex.h"

// Must precede `pcre2.h`, where it selects the functions for 8-bit code units.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <array>
#include <mutex>
#include <new>
#include <stdexcept>
#include <string>

#include <pcre2.h>

#include "ruleruntime/values/string_map.h"

namespace velmorrules_45_0 {
namespace {

constexpr std::size_t kUnset = std::string_view::npos;
// PCRE2's mark for a group that took no part reaches callers untranslated, so it has to equal
// `npos`.
static_assert(kUnset == PCRE2_UNSET);

// An empty view may hold a null pointer, which PCRE2 refuses.
PCRE2_SPTR codeUnits(std::string_view text) {
  return reinterpret_cast<PCRE2_SPTR>(text.empty() ? "" : text.data());
}

RegexMatcher::Range rangeOf(pcre2_match_data* data, std::size_t group) {
  const PCRE2_SIZE* offsets = pcre2_get_ovector_pointer(data);
  return {offsets[2 * group], offsets[2 * group + 1]};
}

bool coversAll(pcre2_match_data* data, std::string_view subject) {
  return rangeOf(data, 0) == RegexMatcher::Range(0, subject.size());
}

std::uint32_t countGroups(const pcre2_code* code) {
  std::uint32_t captures = 0;
  if (code != nullptr) pcre2_pattern_info(code, PCRE2_INFO_CAPTURECOUNT, &captures);
  // One more for group 0, the whole match; a pattern without code still gets that one.
  return captures + 1;
}

}  // namespace

RegexFailure::RegexFailure(int code) {
  std::array<PCRE2_UCHAR, 256> text{};
  const int length = pcre2_get_error_message(code, text.data(), text.size());
  message_ = "Fehler " + std::to_string(code) + " beim Vergleich mit einem Muster";
  // The length is negative for an unknown code or a text too long for the buffer; the message then
  // has the number alone.
  if (length > 0) message_.append(": ").append(reinterpret_cast<const char*>(text.data()), length);
}

void RegexPattern::Free::operator()(pcre2_code* code) const {
  pcre2_code_free(code);
}

void RegexPattern::Free::operator()(pcre2_match_data* data) const {
  pcre2_match_data_free(data);
}

RegexPattern RegexPattern::compile(std::string_view text, std::uint32_t optionen) {
  // The pattern ends at its first NUL; without one, `find` gives `npos` and the whole text stays.
  text = text.substr(0, text.find('\0'));
  int error = 0;
  PCRE2_SIZE errorOffset = 0;
  RegexPattern pattern;
  // Anchored at both ends, "ab" matches "ab" but not "abc".
  pattern.code_.reset(pcre2_compile(codeUnits(text), text.size(),
                                    optionen | PCRE2_ANCHORED | PCRE2_ENDANCHORED | PCRE2_UTF,
                                    &error, &errorOffset, nullptr));
  if (!pattern.code_) {
    // Says nothing of the pattern.
    if (error == PCRE2_ERROR_HEAP_FAILED || error == PCRE2_ERROR_NOMEMORY) throw std::bad_alloc();
    throw std::runtime_error("Pattern " + std::string(text) + " nicht valide");
  }
  return pattern;
}

RegexPattern::RegexPattern(const RegexPattern& other) : code_(pcre2_code_copy(other.code_.get())) {
  // Copying a pattern without code rightly gives null; null from an existing code means that
  // memory ran out.
  if (other.code_ && !code_) throw std::bad_alloc();
}

bool RegexPattern::matchesAll(std::string_view subject) const {
  // Not kept per thread: its destructor would keep the library loaded until the thread ends.
  const MatchData data = createMatchData(1);
  // Room for group 0 is enough here. The comparison is needed despite the anchors, because `\K` in
  // a pattern can move the reported start of the match.
  return match(subject, 0, data) && coversAll(data.get(), subject);
}

RegexPattern::MatchData RegexPattern::createMatchData(std::uint32_t groups) {
  MatchData data(pcre2_match_data_create(groups, nullptr));
  if (!data) throw std::bad_alloc();
  return data;
}

bool RegexPattern::match(std::string_view subject, std::size_t start, const MatchData& data) const {
  if (!code_) return false;
  const int answer =
      pcre2_match(code_.get(), codeUnits(subject), subject.size(), start, 0, data.get(), nullptr);
  // 0 is a match with more groups than the data has room for.
  if (answer >= 0) return true;
  // A subject that is no UTF-8 is no text of the pattern's, which is a match of nothing.
  const bool isNoUtf8 = answer <= PCRE2_ERROR_UTF8_ERR1 && answer >= PCRE2_ERROR_UTF8_ERR21;
  // The UTF-8 error codes are negative and descend, so `PCRE2_ERROR_UTF8_ERR1` is the upper bound
  // of their range.
  if (answer == PCRE2_ERROR_NOMATCH || isNoUtf8) return false;
  // Taken for no match, these would make a finding of a value that was never checked.
  if (answer == PCRE2_ERROR_NOMEMORY) throw std::bad_alloc();
  throw RegexFailure(answer);
}

RegexMatcher::RegexMatcher(std::string_view subject, const RegexPattern& pattern)
    : subject_(subject),
      pattern_(pattern),
      data_(RegexPattern::createMatchData(countGroups(pattern.code_.get()))) {}

bool RegexMatcher::findNext() {
  matched_ = pattern_.match(subject_, offset_, data_);
  if (matched_) offset_ = groupRange(0).second;
  return matched_;
}

bool RegexMatcher::matchesAll() {
  // Starts over, so that an earlier `findNext` has no influence.
  offset_ = 0;
  return findNext() && coversAll(data_.get(), subject_);
}

std::size_t RegexMatcher::groupCount() const {
  return pcre2_get_ovector_count(data_.get());
}

RegexMatcher::Range RegexMatcher::groupRange(std::size_t n) const {
  // A group that the pattern lacks is an empty range at 0, unlike one that took no part or a
  // failed search, which give `npos` twice.
  if (n >= groupCount()) return {0, 0};
  return matched_ ? rangeOf(data_.get(), n) : Range(kUnset, kUnset);
}

std::string RegexMatcher::group(std::size_t n) const {
  const auto [start, end] = groupRange(n);
  // Unset groups have equal ends, so they come out as empty text and never reach `substr` with
  // `npos`.
  return start < end ? std::string(subject_.substr(start, end - start)) : std::string();
}

const RegexPattern& RegexCache::getPattern(std::string_view text) {
  static std::mutex mutex;
  static StringMap<RegexPattern> patterns;

  const std::lock_guard lock(mutex);
  if (const auto found = patterns.find(text); found != patterns.end()) return found->second;
  // Compiles under the lock, so threads asking for the same text compile it once. An invalid
  // pattern throws before anything is stored, and does so again on the next request.
  return patterns.emplace(text, RegexPattern::compile(text)).first->second;
}

}  // namespace velmorrules_45_0
