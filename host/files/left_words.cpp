#include "files/left_words.h"

#include <utility>

#include "files/output_place.h"

namespace varn::host {
namespace {

/// More than the longest of the system's reasons.
constexpr std::size_t kLongestReason = 64;
/// More than an output's letting go answers.
constexpr std::size_t kMostNotes = 8;

}  // namespace

LeftWords::LeftWords(const OutputPlace& place, std::string_view what, const std::string& path)
    : words_(place.leftBehindWithoutReason(what, path)) {
  words_.reserve(words_.size() + kLongestReason);
}

std::string LeftWords::take(int error) noexcept {
  if (words_.empty()) return {};
  try {
    appendReason(words_, error);
  } catch (...) {
    // An unknown error, whose words are built anew: the line names the file still.
  }
  return std::exchange(words_, {});
}

std::vector<std::string> roomForNotes() {
  std::vector<std::string> notes;
  notes.reserve(kMostNotes);
  return notes;
}

}  // namespace varn::host
