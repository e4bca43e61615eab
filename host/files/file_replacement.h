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

#include "files/link_target.h"
#include "files/output_lock.h"
#include "files/unfinished_file.h"
#include "varnapi/export.h"

namespace varn::host {

class OutputGroup;

/// Gives a file new content so that it holds either all of the old or all of the new: the bytes go
/// to a temporary file beside it, which takes its place on `commit` and is removed otherwise. The
/// path is followed once, links included, to a directory and a name in it, where every step is
/// then taken; while the lock is waited for, it is followed again at each attempt. After a new
/// file has taken the place of the old, the directory is synced, so that a power cut keeps it.
///
/// An existing file is locked with `flock` from the start until it has its new content, so that
/// every program that locks it waits; where another holds the lock for longer than
/// `kLongestLockWait`, the file is refused as it is. One that the process may not write is refused
/// (a privileged process may write any). The file keeps its owner, group and mode, the set-user
/// and set-group bits too where the writer is privileged or its owner, and a link keeps pointing
/// to it (or to where it will be, if it is not yet). A new file that takes the place of the old
/// gets nothing of the default access control list of its directory, as the old had no list; a
/// file that was not there gets it, as any new file does. What the system itself takes is not
/// kept: a file capability (`security.capability`), on any write, and the set-group bit, where an
/// owner who is not in the file's group gives it back.
///
/// The new file takes the place of an existing one by an exchange of the two names, so that the old
/// file stays under the temporary name until it is let go; where the file system cannot exchange
/// names, the old file first gets a second temporary name; where it cannot give one either, the new
/// file simply takes the name, and the old is gone at once. A file that was not there is given the
/// name only where none has taken it meanwhile; one that has is set aside as an old one would be.
/// This lets an `OutputGroup` put the old content back once the new is in place. So a temporary
/// file that SIGKILL leaves may also hold the old content of a file that has just been replaced.
///
/// Where a new file would lose the owner, an extended attribute (as an access control list) or a
/// mount, or leave a second name of the file (a hard link) with the old content, or may not be
/// made in the directory, or could never be removed from it (an append-only directory, where a
/// file not there yet is refused), the bytes are kept until `commit` and written into the file
/// itself, with room for them kept on the disk as they come. For that, the constructor copies the
/// old content to a backup, and refuses where the file may not be read. The copy is made as a
/// temporary file and named "NAME.varn-backup-XXXXXX" once it is whole and synced, beside the
/// file, or in `TMPDIR` (else /tmp) where its directory may not be written or is append-only, NAME
/// being cut where the whole would be too long. When the new bytes do not all get there, the old
/// ones are put back from it, with their times. The backup is removed once the file is whole
/// again, or when the object goes without `commit`, which leaves the file as it was; so one is
/// left only where the process was killed, or could not put the old content back, which the
/// message then says. The backup has mode 0600 and no access control list. Without `commit`, the
/// room kept goes too, even where the disk granted only a part of it. The file gets its times back
/// only where the process is its owner or privileged, as the system lets no other set them: another
/// user's failed write in place leaves a new modification time.
///
/// A device, which cannot be replaced, is written directly; a pipe or a socket, which might wait
/// for a reader, is refused, and so is a file that has been removed, reached through
/// /proc/self/fd. Nothing waits for the other end to open. With `removeUnfinishedFilesOnSignals`,
/// the signals that end a process from outside (SIGTERM, SIGINT, SIGHUP, SIGQUIT, ...; see there)
/// leave the old content, with its times and without the room kept, or the new, and no temporary
/// file or backup. Every operation reports a failure as `std::system_error`, whose text begins
/// with the name as it was given, and names a temporary file or backup that it leaves because it
/// cannot be removed. Belongs to the code that writes the file; not thread-safe.
class VARN_EXPORT FileReplacement {
 public:
  static constexpr std::chrono::seconds kLongestLockWait = OutputLock::kLongestLockWait;

  explicit FileReplacement(const std::filesystem::path& target);
  /// With the lock of `target`, which the caller took, and the file then holds.
  FileReplacement(std::filesystem::path target, OutputLock lock);
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;
  ~FileReplacement();

  /// Appends to the new content. A failure lets go of the file as `commit` does where it fails,
  /// leaving it as it was and naming a temporary file or backup that cannot be removed; every later
  /// step then fails.
  void write(std::string_view bytes);

  /// Puts the new content in place and lets the old go. Requires that it has not been called
  /// before. A failure leaves the old content, or says where it is. Once the new content is in
  /// place, nothing is thrown: what goes wrong after that is answered, a line each, beginning with
  /// the name: a sync of the directory or a close that fails, so that the new content may not
  /// survive a power cut, and a temporary file or backup that cannot be removed. A failure names
  /// such files, too.
  std::vector<std::string> commit();

 private:
  friend class OutputGroup;

  /// How the new content took its place.
  enum class Placement {
    kNone,
    /// The old file holds the temporary name now.
    kExchanged,
    /// The old file is kept under a second temporary name, `temporary_`.
    kLinked,
    /// No file had the name.
    kNamed,
    /// The old file is gone: there is nothing to put back.
    kReplaced,
    kWrittenInPlace,
    /// Written to as the bytes came, from the start.
    kDevice,
  };
  /// What the file holds.
  enum class State {
    kOld,
    kNew,
    kPutBack,
    /// It was to be put back, but could not be: `putBackError_` says why, `oldContent_` where the
    /// old content is, if anywhere.
    kStuck,
  };

  // The steps of `commit`, which an `OutputGroup` takes for all of its files together.
  /// Does what may fail while the file is untouched: syncs the new content and gives it the
  /// set-user and set-group bits, and closes it where it need not stay open.
  void makeReady();
  /// Within a `SignalsDeferred`: puts the new content in place and syncs its directory. Answers
  /// false, having changed nothing, where that could only be done so that the old content is lost
  /// at once, and `evenIrreversibly` is not set. A failure leaves the old content (or puts it
  /// back, where the directory cannot be synced) and is thrown, saying so; but where the old
  /// content is gone already, a directory that cannot be synced is left for `letGo` to tell.
  bool putInPlace(bool evenIrreversibly);
  /// Within a `SignalsDeferred`, after `putInPlace`: gives the file its old content again, where
  /// it can; `describe` then tells.
  void putBack() noexcept;
  /// What the file holds now, as words that follow its name in a message ("is kept as it was").
  std::string describe() const;
  /// Removes what holds the content that is not wanted (the old once the new is in place, else the
  /// new), but never the only old content, and closes what is open. Answers a line for each file
  /// that cannot be removed, and for a close that fails once the new content is in place.
  std::vector<std::string> letGo();
  /// Gives the file its name, where the new content is in a file beside it; for `putInPlace`.
  bool place(bool evenIrreversibly);
  /// Answers 0 once the name given is lasting, or the error.
  int syncPlace() const;
  /// Takes away the new file that took a name that none had before.
  int removeNamed() const;
  /// From the backup; answers whether the whole old content is back.
  bool putBackInPlace() const noexcept;
  /// The path of a file beside, for messages.
  std::string shownBeside(const std::string& name) const;
  /// "NAME: holds the new content, which may not survive a power cut: REASON".
  std::string mayNotLast(int error) const;

  void prepare();
  /// Leaves none where an existing file may not have one beside it.
  void makeTemporary();
  void openDevice();
  /// Answers false, with errno, where the temporary file cannot be removed.
  bool discardTemporary() noexcept;
  /// Closes what is open and removes the temporary file.
  void discard() noexcept;
  [[noreturn]] void refuseAsNoDevice() const;
  /// Makes the backup; for a file that is written in place.
  void prepareInPlace();
  /// Keeps room on the disk for all of the new content that is waiting.
  void reserve();
  void writeInPlace(std::string_view bytes);
  void putBackTimes() const noexcept;
  /// Gives the set-user and set-group bits of the old file back to `file`, where the process may.
  void putBackSetIdBits(int file) const noexcept;
  [[noreturn]] void fail(int error = errno) const;
  /// Lets go of everything, and throws `error` with a line for each file that is left.
  [[noreturn]] void giveUp(const std::system_error& error);
  /// The name for messages, with a zero byte shown as "\0".
  std::string shownName() const;
  int directory() const;
  /// The existing file, locked, which is also the one written in place; -1 where there is none.
  int locked() const;

  /// As it was given, for messages.
  std::filesystem::path name_;
  /// At the end of any links: every step is taken in its directory.
  std::optional<OutputLock> lock_;
  /// A name in that directory; empty when there is nothing to rename or remove.
  std::string temporary_;
  std::optional<UnfinishedFile> unfinished_;
  /// The temporary file, or the device.
  int descriptor_ = -1;
  /// As it was found once it was locked.
  struct stat old_ {};
  /// The new content, while it waits to be written in place.
  std::optional<std::string> inPlace_;
  class Backup;
  std::unique_ptr<Backup> backup_;
  /// How much of the new content has room kept on the disk, where the file system keeps any.
  off_t reserved_ = 0;
  /// Which the signals let go, once any is kept.
  std::optional<KeptRoom> room_;
  bool reserves_ = true;
  Placement placement_ = Placement::kNone;
  State state_ = State::kOld;
  /// The new file, as it was made beside.
  struct stat made_ {};
  int putBackError_ = 0;
  /// Where a put back was not synced.
  int unsyncedPutBack_ = 0;
  /// Where the new content took the place of an old one that is gone, and was not synced.
  int unsyncedPlace_ = 0;
  std::string oldContent_;
  /// Lines for `letGo` on what was left while the file was prepared.
  std::vector<std::string> left_;
  /// False once a write has failed, which leaves a part of the new content.
  bool isWhole_ = true;
};

}  // namespace varn::host
