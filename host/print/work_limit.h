#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

namespace varn::host {

/// The work that one print may do. Layouts may trigger each other and texts take in other texts,
/// so that a page description of a few kilobytes could ask for more work than any clock or memory
/// holds. The limit grows with the data, by so wide a margin that a page description which shows
/// each value a few times never reaches it; README.md beside this file gives it. Work is counted in
/// units of about a byte of output. Belongs to one run.
class WorkLimit {
 public:
  /// What each kind of work costs.
  enum class Work : std::uint64_t {
    /// Of text taken from a variable or from the page description.
    kByte = 1,
    /// Of text drawn on a page, beside what it cost to take: it is measured, and kept as a copy.
    kDrawnByte = 8,
    /// An element of the page description applied once: of the run data, or a layout.
    kElement = 64,
    /// A row, or a text in one, as an element that is kept until it is drawn.
    kRow = 256,
    kPage = 16'384,
  };

  /// No limit.
  WorkLimit() = default;

  /// The limit for data of so many values with so many bytes of text in all.
  static WorkLimit forData(std::size_t values, std::size_t bytes);

  /// Throws `TemplateError`, which says why, when the work would go beyond the limit.
  void spend(Work work, std::size_t count = 1);

 private:
  WorkLimit(std::size_t values, std::size_t bytes, std::uint64_t limit)
      : values_(values), bytes_(bytes), limit_(limit), left_(limit) {}

  std::size_t values_ = 0;
  std::size_t bytes_ = 0;
  std::uint64_t limit_ = std::numeric_limits<std::uint64_t>::max();
  std::uint64_t left_ = limit_;
};

}  // namespace varn::host
