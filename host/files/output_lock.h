#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

#include <sys/stat.h>

#include "util/platform/files.h"
#include "util/platform/link_target.h"
#include "util/platform/refusal.h"
#include "varnapi/export.h"

namespace varn::host {

/// The walk of every path that the host opens, which the plug-in's check before printing shares.
using util::platform::kNeitherFileNorDevice;
using util::platform::LinkTarget;

/// The lock of an output, and what was found at its name once it was held. The path is followed,
/// links included, to a directory and a name in it, again at each attempt, since the links may
/// lead elsewhere by now. An existing regular file is opened and locked with `flock`, so that every
/// program that locks it waits. A name that is not there yet is held by a local socket bound to an
/// abstract address made of its directory's device and inode and the name, which the system lets
/// go with the socket, however the process ends: another output that would make that file, of this
/// process or another on this machine that shares its network namespace, waits, and then finds the
/// file that this one made, which `holdMade` has locked too. Other names of the directory are free
/// meanwhile; where the system allows the process no such socket, as a sandbox may, nothing holds
/// the name. The lock is held until `letGo` or the end of the object. What is found is answered
/// as it was once the lock was held: the place, the locked file (none where the name is free or
/// names a device), and the status of what is at the name.
///
/// Refuses with `std::system_error`, whose text begins with the name as it was given: a name with a
/// zero byte (EINVAL), a pipe or a socket, which might wait for a reader, what the system's own
/// links (as /dev/stdout or /proc/self/fd/N) reach but that has no name, a file that the process
/// may not write (a privileged process may write any), a lock that the system fails to give (the
/// socket for a free name too, for want of descriptors or memory), and one that another process
/// keeps locked, or keeps putting in its place, for longer than `kLongestLockWait` (EWOULDBLOCK).
/// Belongs to the code that writes the output; not thread-safe.
class VARN_EXPORT OutputLock {
 public:
  static constexpr std::chrono::seconds kLongestLockWait = util::platform::kLongestLockWait;

  /// Waits for the lock, up to `wait`.
  explicit OutputLock(const std::filesystem::path& path,
                      std::chrono::milliseconds wait = kLongestLockWait);
  /// The refusal of `path`, whose lock another process keeps, or keeps putting in its place, for
  /// longer than it is waited for (EWOULDBLOCK).
  static std::system_error lockedElsewhere(const std::filesystem::path& path);
  /// One attempt, which waits for nothing: none where another holds what is to be locked, or the
  /// path has changed while it was looked at.
  static std::optional<OutputLock> tryTake(const std::filesystem::path& path);
  OutputLock(OutputLock&& other) noexcept;
  OutputLock& operator=(OutputLock&& other) noexcept;
  OutputLock(const OutputLock&) = delete;
  OutputLock& operator=(const OutputLock&) = delete;
  ~OutputLock();

  /// Where every step is to be taken.
  const LinkTarget& target() const { return *target_; }
  /// The existing regular file, open for reading and writing where it may be read, else for
  /// writing only, and locked; -1 where there is none, or after `letGo`.
  int descriptor() const { return descriptor_; }
  /// What is at the name: the locked file, or what a device's name leads to; none where the name is
  /// free.
  const std::optional<struct stat>& found() const { return found_; }
  /// Whether the name leads to something that is neither a regular file, nor a pipe or a socket: a
  /// device, to be written as it is (anything else then refuses to be opened as one).
  bool isDevice() const { return isDevice_; }

  /// Locks `file`, just made beside the output to take its place, until `letGo`: so that it stays
  /// locked once it has the name. Answers false, with errno, where it cannot.
  bool holdMade(int file);

  /// Lets the next writer have the file, or the name; answers 0, or the error of the close, which
  /// may be the late report of a failed write.
  int letGo() noexcept;

 private:
  OutputLock() = default;

  enum class Attempt { kHeld, kLookAgain, kNoDirectory };

  void follow(const std::filesystem::path& path, std::chrono::milliseconds wait);
  /// Looks again where another holds the lock, or the path changed meanwhile.
  Attempt attempt(const std::filesystem::path& path);
  /// Holds the name that is free; false where it is to be looked at again.
  bool holdName(const std::filesystem::path& path);
  /// Binds `nameHold_` to the address of the name in `directory`; false where another holds it.
  bool bindName(const struct stat& directory, const std::filesystem::path& path);
  bool lock(const std::filesystem::path& path);

  std::optional<LinkTarget> target_;
  int descriptor_ = -1;
  std::optional<struct stat> found_;
  bool isDevice_ = false;
  /// The socket that holds a free name, where one is.
  int nameHold_ = -1;
  /// The file made beside, where one is.
  int made_ = -1;
};

}  // namespace varn::host
