#pragma once

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <sys/stat.h>

#include "files/output_lock.h"
#include "files/output_place.h"
#include "varnapi/export.h"

namespace varn::host {

class OutputGroup;
class Output;

/// Gives a file new content so that it holds either all of the old or all of the new. The path is
/// followed, links included, to a directory and a name in it, where every step is then taken, and
/// the output is locked there (see `OutputLock`); once the lock is held, one of three kinds is
/// chosen, each of which knows at every step where the old content is and where the new:
///
/// - `BesideOutput`: the bytes go to a temporary file ".NAME.varn-DIGITS.tmp" beside it, which
/// takes
///   its place on `commit` and is removed otherwise (see there for the ways in which it takes it).
/// - `InPlaceOutput`: where a new file would lose the owner, an extended attribute (as an access
///   control list) or a mount, or leave a second name of the file (a hard link) with the old
///   content, or may not be made in the directory, or could never be removed from it (an
///   append-only directory, where a file not there yet is refused), the bytes wait until `commit`
///   and are written into the file itself, its old content first copied to a `Backup`.
/// - `DeviceOutput`: a device, which cannot be replaced, is written as the bytes come.
///
/// A pipe or a socket, which might wait for a reader, is refused, and so is a file that has been
/// removed, reached through /proc/self/fd, and, as the system protects regular files, a regular
/// file of another user in a directory that all may write and that keeps each name to its owner
/// (as /tmp), unless that user owns the directory (EACCES).
///
/// The file keeps its owner, group and mode, the set-user and set-group bits too where the writer
/// is privileged or its owner, and a link keeps pointing to it (or to where it will be, if it is
/// not yet); a file made beside gets the mode before the owner, so that it is at no moment more
/// open than the old one. A new file that takes the place of the old gets nothing of the default
/// access control list of its directory, as the old had no list; a file that was not there gets
/// it, as any new file does. What the writer cannot see or the system takes is not kept: an
/// extended attribute of the `trusted` namespace, which an unprivileged process does not see and so
/// does not write in place, is lost where a new file takes the place of the old; a file capability
/// (`security.capability`) goes on any write, and the set-group bit where an owner who is not in
/// the file's group gives it back. The file gets its times back after a failed write in place only
/// where the process is its owner or privileged, as the system lets no other set them.
///
/// With `removeUnfinishedFilesOnSignals`, the signals that end a process from outside (SIGTERM,
/// SIGINT, SIGHUP, SIGQUIT, ...; see there) leave the old content, with its times and without the
/// room kept, or the new, and no temporary file or backup. A host that runs this in a process of
/// several threads must block those signals in every other thread, or install that handler, which
/// keeps a signal that another thread takes until the stretch ends (see `SignalsDeferred`), for
/// the stretch of a commit to hold them back. Every operation
/// reports a failure as `std::system_error`, whose text begins with the name as it was given, says
/// what the file holds where that is not its old content, and names a temporary file or backup
/// that it leaves because it cannot be removed. Belongs to the code that writes the file; not
/// thread-safe.
class VARN_EXPORT FileReplacement {
 public:
  static constexpr std::chrono::seconds kLongestLockWait = OutputLock::kLongestLockWait;

  explicit FileReplacement(const std::filesystem::path& target);
  /// With the lock of `target`, which the caller took (see `OutputLocks`), and the file then holds.
  FileReplacement(const std::filesystem::path& target, OutputLock lock);
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;
  ~FileReplacement();

  /// Appends to the new content. A failure lets go of the file as `commit` does where it fails,
  /// leaving it as it was and naming a temporary file or backup that cannot be removed; every later
  /// step then fails.
  void write(std::string_view bytes);

  /// Puts the new content in place and lets the old go. Requires that it has not been called
  /// before. A failure leaves the old content, or says where it is; where it came while the
  /// content was put in place, the signals that end the process wait until the last copy of the
  /// exception goes, so that what it says is written first. Once the new content is in
  /// place, nothing is thrown: what goes wrong after that is answered, a line each, beginning with
  /// the name: a sync of the directory or a close that fails, so that the new content may not
  /// survive a power cut, and a temporary file or backup that cannot be removed. A failure names
  /// such files, too.
  std::vector<std::string> commit();

 private:
  friend class OutputGroup;

  // The steps of `commit`, which an `OutputGroup` takes for all of its files together; see
  // `Output`.
  void makeReady();
  bool putInPlace(bool evenIrreversibly);
  void putBack() noexcept;
  void describe(std::string& words) const;
  /// Bytes enough for the words of a failure of the commit about it: its name, why, and what it
  /// holds.
  std::size_t room() const;
  std::vector<std::string> letGo();
  bool isDevice() const;
  /// Prepares the kind of output that what the lock found asks for.
  void choose();
  /// The name for messages, with a zero byte shown as "\0".
  const std::string& shownName() const;

  /// Lets go of everything, and throws `error` with a line for each file that is left, which keeps
  /// `held` until it goes.
  [[noreturn]] void giveUp(const std::system_error& error,
                           std::shared_ptr<const SignalsDeferred> held = nullptr);

  std::optional<OutputPlace> place_;
  /// The kind, chosen once the lock is held.
  std::unique_ptr<Output> output_;
  /// Lines for `letGo` on what was left while the file was prepared.
  std::vector<std::string> left_;
  /// Once a step has failed, after which every step fails.
  bool failed_ = false;
};

}  // namespace varn::host
