#pragma once

#include <cstddef>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "files/output_lock.h"
#include "util/platform/refusal.h"
#include "varnapi/export.h"

namespace varn::host {

/// The locks of all the outputs of one piece of work, taken together before any is written, so
/// that each is held from its preparation to the end of the commit, those not there yet too (see
/// `OutputLock`). They are taken in one order that every process follows, that of the files and
/// the free names locked, so that two pieces of work with outputs in common, in whatever order they
/// name them, take those in turn; and each attempt takes all or none, waiting for nothing while it
/// holds any, so that no two wait for each other. Waits up to `OutputLock::kLongestLockWait` for
/// all of them, and no longer. Belongs to the code that writes the outputs; not thread-safe.
class VARN_EXPORT OutputLocks {
 public:
  /// The refusal of one output, as `OutputLock` refuses it.
  class VARN_EXPORT Refusal : public util::platform::Refusal {
   public:
    Refusal(const std::system_error& refusal, std::size_t index)
        : util::platform::Refusal(refusal.code().value(), refusal.what()), index_(index) {}

    /// Which of the paths it was.
    std::size_t index() const { return index_; }

   private:
    std::size_t index_;
  };

  /// Two of the paths that lead to one file, or to one name not there yet, by the time that their
  /// locks are taken, and would wait for each other without end.
  class VARN_EXPORT Clash : public std::exception {
   public:
    Clash(std::size_t earlier, std::size_t later) : earlier_(earlier), later_(later) {}

    const char* what() const noexcept override { return "two outputs lead to one file"; }
    /// Which of the paths they are, in the order given.
    std::size_t earlier() const { return earlier_; }
    std::size_t later() const { return later_; }

   private:
    std::size_t earlier_;
    std::size_t later_;
  };

  /// Throws `Refusal`, or `Clash`, which no wait would mend.
  explicit OutputLocks(std::vector<std::filesystem::path> paths);

  /// The lock of one of the paths, as it was given, which the caller then holds; none where it is
  /// not one of them, or has been taken already.
  std::optional<OutputLock> take(const std::filesystem::path& path);

 private:
  /// Takes all, or none; false where another holds one of them, whose index is then `busy`.
  bool tryTakeAll(std::size_t& busy);

  std::vector<std::pair<std::filesystem::path, std::optional<OutputLock>>> locks_;
};

}  // namespace varn::host
