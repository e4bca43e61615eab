#include "files/left_words.h"

#include <array>
#include <mutex>
#include <new>
#include <thread>
#include <utility>

#include "files/output_place.h"

namespace varn::host {
namespace {

/// More than the longest of the system's reasons.
constexpr std::size_t kLongestReason = 64;
/// More than an output's letting go answers.
constexpr std::size_t kMostNotes = 8;

/// A line that a destructor kept, and the thread that is to say it.
struct Unsaid {
  std::string line;
  std::thread::id thread;
};
/// Shared by the threads, as storage of a thread's own would take memory on its first use.
constinit std::mutex unsaidGuard;
std::array<Unsaid, kMostNotes> unsaid;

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

void keepUnsaid(std::string line) noexcept {
  if (line.empty()) return;
  const std::lock_guard<std::mutex> hold(unsaidGuard);
  for (Unsaid& slot : unsaid) {
    if (!slot.line.empty()) continue;
    slot = {.line = std::move(line), .thread = std::this_thread::get_id()};
    return;
  }
}

void takeUnsaid(std::vector<std::string>& notes) noexcept {
  const std::lock_guard<std::mutex> hold(unsaidGuard);
  for (Unsaid& slot : unsaid) {
    if (slot.line.empty() || slot.thread != std::this_thread::get_id()) continue;
    try {
      notes.push_back(std::move(slot.line));
    } catch (const std::bad_alloc&) {
      // Dropped, as memory has run out for it.
    }
    slot.line.clear();
  }
}

void forgetUnsaid() noexcept {
  const std::lock_guard<std::mutex> hold(unsaidGuard);
  for (Unsaid& slot : unsaid) {
    if (slot.thread == std::this_thread::get_id()) slot.line.clear();
  }
}

std::vector<std::string> roomForNotes() {
  std::vector<std::string> notes;
  notes.reserve(kMostNotes);
  return notes;
}

}  // namespace varn::host
