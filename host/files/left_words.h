#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace varn::host {

class OutputPlace;

/// The line that names a file which an output may leave because it cannot be removed, made before
/// the file can be left, so that it is said also where memory has run out by then: it takes the
/// system's reason without allocating. Belongs to its output; not thread-safe.
class LeftWords {
 public:
  /// Says nothing.
  LeftWords() = default;
  /// As `OutputPlace::leftBehind` says it.
  LeftWords(const OutputPlace& place, std::string_view what, const std::string& path);

  /// The line, with the reason for `error`, which it gives away; empty where it says nothing, or
  /// has been given.
  std::string take(int error) noexcept;
  /// Bytes enough for the line; none where it has none, or has given it.
  std::size_t room() const { return words_.empty() ? 0 : words_.capacity(); }

 private:
  std::string words_;
};

/// Keeps the line of a file that a destructor could not remove, which it made before (see
/// `LeftWords`), until `takeUnsaid` answers it on the same thread; without allocating, for as many
/// as an output's letting go answers, and the rest are dropped.
void keepUnsaid(std::string line) noexcept;
/// Moves the lines that `keepUnsaid` keeps on this thread to the end of `notes`: where memory runs
/// out, those for which `notes` has no room are dropped.
void takeUnsaid(std::vector<std::string>& notes) noexcept;
/// Drops the lines that `keepUnsaid` keeps on this thread, which belong to work that has ended
/// unsaid, so that a thread given the same id later never says them as its own.
void forgetUnsaid() noexcept;

/// An empty list with room for as many lines as an output's letting go answers, so that they can
/// be moved into it without allocating.
std::vector<std::string> roomForNotes();

}  // namespace varn::host
