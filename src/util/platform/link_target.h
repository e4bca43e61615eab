#pragma once

#include <filesystem>
#include <string>

#include "util/platform/descriptor.h"

namespace varn::util::platform {

/// The place to which a path leads once every link on it is followed: a directory, held open, and
/// a name in it, which need not exist yet. The path is walked one name at a time, each looked up in
/// the directory reached before it and not followed by the system: a link is read from the very
/// file that was looked at, and a ".." after a link leads up from where the link led, as in the
/// system. Working relative to it, one never reaches another directory when a link or a directory
/// on the way is changed meanwhile. The name is not a link when it is looked at, but may become
/// one. Owns the directory's descriptor; not thread-safe.
///
/// The system's own links, those in /proc (as /proc/self/fd/N, and /dev/stdin through it), stand
/// for an open file or directory, which their text only describes: that of a removed file is
/// "PATH (deleted)", a name that any user may make where all may write. On the way, such a link
/// leads to the very directory that it stands for, as in the system; at the end, where it is
/// followed by its text and that text is a path, the walk refuses (ENOENT) where the path leads to
/// no file or to another, or through another user's link that it does not follow, as for a
/// removed file: the name that the file was opened by may have been removed though the file has
/// another.
class LinkTarget {
 public:
  /// What the walk does with one of the system's own links at the end of the path.
  enum class AtTheEnd {
    /// Follows it by its text, as any other link, to the name that its file has, if any.
    kFollowText,
    /// Keeps it as the name, so that `open` opens the very file that it stands for, though it be
    /// a pipe or removed.
    kKeepSystemsLink,
  };

  /// Walks `path` from the root or from the current directory. Refuses with `std::system_error`
  /// where a directory on the way cannot be opened or is none (ENOTDIR), after 40 links or at a
  /// link on a mount that lets none be followed (nosymfollow; ELOOP), or where `path` ends in a
  /// slash (EISDIR), is empty (ENOENT) or longer than the system takes (ENAMETOOLONG). Like the
  /// system where links are protected, it follows no link, on the way or at the end, of another
  /// user in a directory that all may write and that keeps each name to its owner (as /tmp), unless
  /// the directory is that user's (EACCES). That refusal, and that of one of the system's own links
  /// whose file has lost its name, is a `Refusal` whose text says why before the system's reason;
  /// every other has the system's reason alone, so that `what()` always says why. The directory is
  /// open for reading where it may be read, else only as a place (O_PATH), which cannot be synced.
  explicit LinkTarget(const std::filesystem::path& path, AtTheEnd end = AtTheEnd::kFollowText);

  int directory() const { return directory_.get(); }
  const std::string& name() const { return name_; }
  /// The directory as the path and its links name it, for messages: the names walked, where an
  /// absolute link starts again from "/"; "." where there are none.
  const std::filesystem::path& directoryPath() const { return directoryPath_; }
  /// Whether the name is one of the system's own links, kept (see `AtTheEnd`).
  bool isSystemsLink() const { return isSystemsLink_; }

  /// Opens the name in the directory with `flags` (O_NOFOLLOW among them is meaningless): a name
  /// that has become a link since the walk is refused (ELOOP), not followed; one of the system's
  /// own links, kept, is opened as the system opens it. Answers -1 with errno.
  int open(int flags) const;

 private:
  Descriptor directory_;
  std::string name_;
  std::filesystem::path directoryPath_;
  bool isSystemsLink_ = false;
};

}  // namespace varn::util::platform
