#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <sys/types.h>

#include "files/link_target.h"
#include "files/read_file.h"
#include "files/unfinished_file.h"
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
  /// Keeps a file that `createFile` made.
  ~LocalFile() override;

  /// Keeps a file that `createFile` made, and lets it go.
  void setPath(std::string_view path) override;
  std::string getFullPath() const override;
  /// Reads nothing but a regular file.
  std::optional<std::string> readFile() const override;
  /// Where a link leads to nothing yet, creates the file there; never in an append-only directory,
  /// from which it could not be removed. Until it is removed, the path is set again or the object
  /// ends, the file is one that the signals which end the process remove (see
  /// `removeUnfinishedFilesOnSignals`), but not one that another process has put in its place.
  /// Logs why it cannot be made, but not the reason that it logged last for the path, nor that a
  /// file is there already.
  bool createFile() override;
  /// Removes the file that `createFile` made, in the directory where it made it, but not one that
  /// has taken its name since, and logs a warning where it cannot. Without one, removes the file
  /// that the path leads to, not a link to it. Never removes a directory.
  bool remove(bool recursive) override;
  /// Whether a file is there, as the system finds it; or whether it may be written where a write
  /// would put it, the links on the way followed as the write follows them: one that the write
  /// would not follow refuses it. Logs why it may not be written, as `createFile` logs.
  bool checkAccess(AccessMode mode) const override;

 private:
  /// A file that `createFile` made.
  struct Created {
    explicit Created(LinkTarget made) : place(std::move(made)) {}

    /// The directory in which it was made, held open, and its name there.
    LinkTarget place;
    dev_t device = 0;
    ino_t inode = 0;
    std::optional<UnfinishedFile> unfinished;
  };

  /// Leaves the created file as it is.
  void letGo() noexcept;
  /// Logs why the path cannot be made or written, through the thread's log, unless it is the
  /// reason logged last.
  void logRefusal(const std::string& reason) const;

  std::size_t readLimit_ = kDefaultReadLimit;
  /// With slashes.
  std::string path_;
  std::optional<Created> created_;
  /// The last reason logged for this path.
  mutable std::string logged_;
};

}  // namespace varn::host
