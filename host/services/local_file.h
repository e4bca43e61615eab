#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "files/read_file.h"
#include "services/settings.h"
#include "varnapi/file_system_object.h"

namespace varn::host {

/// A path in this machine's file system. A path with a zero byte in it counts as empty.
/// Belongs to the call that made it; not thread-safe.
class LocalFile final : public IFileSystemObject {
 public:
  LocalFile() = default;
  /// Reads no larger file than the settings allow, and logs why a file cannot be read.
  explicit LocalFile(const Settings& settings) : readLimit_(settings.maxFileSize) {}
  LocalFile(const LocalFile&) = delete;
  LocalFile& operator=(const LocalFile&) = delete;
  ~LocalFile() override;

  void setPath(std::string_view path) override;
  std::string getFullPath() const override;
  /// Reads nothing but a regular file.
  std::optional<std::string> readFile() const override;
  /// Answers whether a file can be made where the path leads, links followed, and none is there
  /// yet, without making one at its name: it makes one without a name in that directory (O_TMPFILE)
  /// and lets it go at once, or, where the file system makes none such, asks the system whether one
  /// may be made there. Never in an append-only directory, from which a file could not be removed.
  /// So no other process ever sees a file there that the try made. Logs why none can be made, but
  /// not the reason that it logged last for the path, nor that a file is there already.
  bool createFile() override;
  /// Right after a `createFile` that answered true, removes nothing, as that made no file at the
  /// name, and answers true: a file that has the name by then is another's. Else removes the file
  /// that the path leads to, not a link to it. Never removes a directory.
  bool remove(bool recursive) override;
  /// Whether a file is there, as the system finds it; or whether the file that is there may be
  /// written as a write takes it (see `OutputLock`): the links on the way followed as the write
  /// follows them, its lock waited for as long, and what the write refuses refused, such as a
  /// directory, a pipe, a socket or a file that may only be appended to. Logs why it may not be
  /// written, as `createFile` logs; a name that is free is no file to write, and not logged.
  bool checkAccess(AccessMode mode) const override;

 private:
  /// Forgets a try of `createFile`.
  void letGo() noexcept;
  /// Logs why the path cannot be made or written, through the thread's log, unless it is the
  /// reason logged last.
  void logRefusal(const std::string& reason) const;

  std::size_t readLimit_ = kDefaultReadLimit;
  /// With slashes.
  std::string path_;
  /// Whether `createFile` has answered true since the path was set.
  bool tried_ = false;
  /// The last reason logged for this path.
  mutable std::string logged_;
};

}  // namespace varn::host
