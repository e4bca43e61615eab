#pragma once

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "files/link_target.h"
#include "files/unfinished_file.h"
#include "varnapi/export.h"

namespace varn::host {

/// Gives a file new content so that it holds either all of the old or all of the new: the bytes go
/// to a temporary file beside it, which takes its place on `commit` and is removed otherwise.
///
/// An existing file is locked with `flock` from the start until it has its new content, so that
/// every program that locks it waits; where another holds the lock for longer than
/// `kLongestLockWait`, the file is refused as it is. It keeps its owner, group and mode, a link
/// keeps pointing to it (or to where it will be, if it is not yet), and one that is write-protected
/// is refused. Where a new file would lose the owner, or leave a second name of the file (a hard
/// link) with the old content, or may not be made in the directory, the bytes are kept until
/// `commit` and written into the file itself. Before that, the old content is copied to a backup,
/// "NAME.varn-backup-XXXXXX" beside it, or in `TMPDIR` (else /tmp) where its directory may not be
/// written, NAME being cut where the whole would be too long. When the new bytes do not all get
/// there, the old ones are put back from it. The backup is removed once the file is whole again, so
/// that one is left only where the process was killed, or could not put the old content back,
/// which the message then says. A device, which cannot be replaced, is written directly; a pipe or
/// a socket, which might wait for a reader, is refused. Nothing waits for the other end to open.
/// With `removeUnfinishedFilesOnSignals`, SIGTERM, SIGINT and SIGHUP leave the old content or the
/// new, and no temporary file or backup. Every operation reports a failure as `std::system_error`.
/// Belongs to the code that writes the file; not thread-safe.
class VARN_EXPORT FileReplacement {
 public:
  static constexpr std::chrono::seconds kLongestLockWait{3};

  explicit FileReplacement(std::filesystem::path target);
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;
  ~FileReplacement();

  /// Appends to the new content.
  void write(std::string_view bytes);

  /// Requires that it has not been called before.
  void commit();

 private:
  void prepare();
  /// Answers whether the path still names the file that is then locked; where it does not, or
  /// another holds the lock, the path is to be looked at again.
  bool lock();
  /// Leaves none where an existing file may not have one beside it.
  void makeTemporary();
  void openDevice();
  void discardTemporary() noexcept;
  /// Closes what is open and removes the temporary file.
  void discard() noexcept;
  [[noreturn]] void refuseAsNoDevice() const;
  [[noreturn]] void refuseAsLocked() const;
  void writeInPlace(std::string_view bytes);
  [[noreturn]] void fail(int error = errno) const;
  /// The name for messages, with a zero byte shown as "\0".
  std::string shownName() const;
  int directory() const;

  /// As it was given, for messages.
  std::filesystem::path name_;
  /// At the end of any links: every step is taken in its directory.
  std::optional<LinkTarget> target_;
  /// A name in that directory; empty when there is nothing to rename or remove.
  std::string temporary_;
  std::optional<UnfinishedFile> unfinished_;
  /// The temporary file, or the device.
  int descriptor_ = -1;
  /// The existing file, locked, which is also the one written in place.
  int locked_ = -1;
  /// The new content, while it waits to be written in place.
  std::optional<std::string> inPlace_;
};

}  // namespace varn::host
