#pragma once

#include <filesystem>
#include <string>

#include "varnapi/export.h"

namespace varn::host {

/// Opens a directory to work in, relative to `from` (or AT_FDCWD) as `openat` does; where it may
/// only be searched, not read, only as a place (O_PATH), which cannot be synced. Answers -1 with
/// errno where it cannot be opened.
VARN_EXPORT int openDirectoryAt(int from, const char* path);

/// Whether names may be made in the directory but never removed nor renamed, as where it is marked
/// append-only (chattr +a): a file made there to be renamed or removed later would stay. False
/// where the system cannot tell.
VARN_EXPORT bool keepsEveryName(int directory);

/// The place to which a path leads once every link on it is followed: a directory, held open, and
/// a name in it, which need not exist yet. The path is walked one name at a time, each looked up in
/// the directory reached before it and not followed by the system: a link is read from the very
/// file that was looked at, and a ".." after a link leads up from where the link led, as in the
/// system. Working relative to it, one never reaches another directory when a link or a directory
/// on the way is changed meanwhile. The name is not a link when it is looked at, but may become
/// one. Owns the directory's descriptor; not thread-safe.
class VARN_EXPORT LinkTarget {
 public:
  /// Walks `path` from the root or from the current directory. Refuses with `std::system_error`
  /// where a directory on the way cannot be opened or is none (ENOTDIR), after 40 links or at a
  /// link on a mount that lets none be followed (nosymfollow; ELOOP), or where `path` ends in a
  /// slash (EISDIR), is empty (ENOENT) or longer than the system takes (ENAMETOOLONG); the error
  /// has the system's reason alone. Like the system where links are protected, it follows no link,
  /// on the way or at the end, of another user in a directory that all may write and that keeps
  /// each name to its owner (as /tmp), unless the directory is that user's (EACCES). The directory
  /// is open for reading where it may be read, else only as a place (O_PATH), which cannot be
  /// synced.
  explicit LinkTarget(const std::filesystem::path& path);
  LinkTarget(LinkTarget&& other) noexcept;
  LinkTarget& operator=(LinkTarget&& other) noexcept;
  LinkTarget(const LinkTarget&) = delete;
  LinkTarget& operator=(const LinkTarget&) = delete;
  ~LinkTarget();

  int directory() const { return directory_; }
  const std::string& name() const { return name_; }
  /// The directory as the path and its links name it, for messages: the names walked, where an
  /// absolute link starts again from "/"; "." where there are none.
  const std::filesystem::path& directoryPath() const { return directoryPath_; }

 private:
  int directory_ = -1;
  std::string name_;
  std::filesystem::path directoryPath_;
};

}  // namespace varn::host
