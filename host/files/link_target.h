#pragma once

#include <filesystem>
#include <string>

#include "varnapi/export.h"

namespace varn::host {

/// Where `path` leads once the links that it ends in are followed, also when no file is there yet:
/// the path itself unless it names a link. Gives up where the system would, after 40 links.
VARN_EXPORT std::filesystem::path followLinks(std::filesystem::path path);

/// Opens a directory to work in, relative to `from` (or AT_FDCWD) as `openat` does; where it may
/// only be searched, not read, only as a place (O_PATH), which cannot be synced. Answers -1 with
/// errno where it cannot be opened.
VARN_EXPORT int openDirectoryAt(int from, const char* path);

/// Whether names may be made in the directory but never removed nor renamed, as where it is marked
/// append-only (chattr +a): a file made there to be renamed or removed later would stay. False
/// where the system cannot tell.
VARN_EXPORT bool keepsEveryName(int directory);

/// The place to which a path leads once the links that it ends in are followed: a directory, held
/// open by `openDirectoryAt`, and a name in it, which need not exist yet. Working relative to it,
/// one never reaches another directory when a link or a directory on the way is changed meanwhile.
/// The name is not a link when it is looked at, but may become one. Owns the directory's
/// descriptor; not thread-safe.
class VARN_EXPORT LinkTarget {
 public:
  /// Opens the directory of `path` ("." where it has none), and follows the links as
  /// `followLinks` does. Refuses with `std::system_error` where a directory on the way cannot be
  /// opened, after 40 links, or where `path` ends in a slash (EISDIR) or is empty (ENOENT); the
  /// error has the system's reason alone. Like the system where links are protected, it follows no
  /// link of another user in a directory that all may write and that keeps each name to its owner
  /// (as /tmp), unless the directory is that user's (EACCES).
  explicit LinkTarget(const std::filesystem::path& path);
  LinkTarget(LinkTarget&& other) noexcept;
  LinkTarget& operator=(LinkTarget&& other) noexcept;
  LinkTarget(const LinkTarget&) = delete;
  LinkTarget& operator=(const LinkTarget&) = delete;
  ~LinkTarget();

  int directory() const { return directory_; }
  const std::string& name() const { return name_; }
  /// The directory as the path and its links name it, for messages.
  const std::filesystem::path& directoryPath() const { return directoryPath_; }

 private:
  int directory_ = -1;
  std::string name_;
  std::filesystem::path directoryPath_;
};

}  // namespace varn::host
