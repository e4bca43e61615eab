#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include <sys/stat.h>

#include "files/output_lock.h"
#include "files/unfinished_file.h"
#include "util/platform/refusal.h"

namespace varn::host {

/// A refusal whose text is given whole, the system's reason within it. It may keep the signals
/// that end the process waiting (see `SignalsDeferred`) until its last copy goes, so that what it
/// says is written before such a signal takes effect.
class Refusal : public util::platform::Refusal {
 public:
  Refusal(int error, std::string text, std::shared_ptr<const SignalsDeferred> held = nullptr)
      : util::platform::Refusal(error, std::move(text)), held_(std::move(held)) {}

 private:
  std::shared_ptr<const SignalsDeferred> held_;
};

/// The system's words for `error`.
std::string reasonOf(int error);
/// Appends them to `words`, allocating nothing but where `words` has no room for them or the
/// error is unknown.
void appendReason(std::string& words, int error);

/// Makes lasting the names in `directory`, of which `file`, on the same file system, is one: a
/// directory that may only be searched is synced with its file system. Answers 0, or the error.
int syncNames(int directory, int file);

/// Takes from a file just made the access control list that the default list of its directory gave
/// it, so that its mode alone says who may have it; a file system without such lists gave none.
bool dropInheritedAccessList(int file);

/// "NAME" cut at a whole character so that it and `room` more bytes make a name in a directory.
std::string cutName(const std::string& name, std::size_t room);

inline constexpr std::size_t kRandomLetters = 6;

/// `kRandomLetters` letters or digits, chosen at random.
std::string randomLetters();

/// ".NAME.varn-DIGITS.tmp", for a file beside the output NAME that is not yet whole, NAME cut
/// where the whole would be too long.
std::string temporaryName(const std::string& name);

/// The directory for a backup where the output's own may not be written: `TMPDIR`, else /tmp. It
/// is to be opened with `openDirectory`, which refuses it where the walk refuses it, so that no
/// other user's link leads the backup into that user's directory.
std::filesystem::path temporaryDirectory();

/// Gives a file a name that no other file has yet, in the same directory; where the file system can
/// neither rename so nor give a second name, it looks first. Where it renames only by a second
/// name, and that cannot be removed again after the first could not, `left` is set.
bool renameAnew(int directory, const char* from, const char* to, bool& left);

/// An output once its lock is held: where it is, and the words in which every message about it
/// begins. Owns the lock; belongs to the output, and is not thread-safe.
class OutputPlace {
 public:
  /// Waits for the lock as `OutputLock` does, and refuses as it does.
  explicit OutputPlace(const std::filesystem::path& name);
  /// With the lock of `name`, which the caller took.
  OutputPlace(const std::filesystem::path& name, OutputLock lock);

  OutputLock& lock() { return lock_; }
  const OutputLock& lock() const { return lock_; }
  int directory() const { return lock_.target().directory(); }
  /// Its name in that directory.
  const char* name() const { return lock_.target().name().c_str(); }
  /// The name as it was given, a control character shown escaped, for messages.
  const std::string& shown() const { return shown_; }
  /// Its directory as the path and its links name it, for messages.
  std::string shownDirectory() const;
  /// The path of a file beside it, for messages.
  std::string beside(std::string_view name) const;

  /// "NAME: WORDS".
  std::string says(std::string_view words) const;
  /// "NAME: WHAT is left in PATH, which cannot be removed: REASON": the one way in which a file
  /// that the output made and cannot remove is named.
  std::string leftBehind(std::string_view what, const std::string& path, int error) const;
  /// Those words up to the reason, for one that is added later.
  std::string leftBehindWithoutReason(std::string_view what, const std::string& path) const;
  /// "NAME: holds the new content, which may not survive a power cut: REASON".
  std::string mayNotLast(int error) const;

  [[noreturn]] void fail(int error = errno) const;
  [[noreturn]] void refuse(int error, std::string_view words) const;

 private:
  OutputLock lock_;
  std::string shown_;
};

}  // namespace varn::host
