#include "files/output_lock.h"

#include <cerrno>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/text.h"

namespace varn::host {
namespace {

constexpr std::chrono::milliseconds kLockRetry{10};

bool isSameFile(const struct stat& one, const struct stat& other) {
  return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

std::string shown(const std::filesystem::path& path) {
  return base::escapeControls(path.native());
}

[[noreturn]] void fail(const std::filesystem::path& path, int error = errno) {
  throw std::system_error(error, std::generic_category(), shown(path));
}

[[noreturn]] void refuseAsNoDevice(const std::filesystem::path& path) {
  throw std::system_error(std::make_error_code(std::errc::invalid_argument),
                          shown(path) + ": neither a regular file nor a device");
}

/// Where the path leads to no name in a directory, but the system's own links (as /dev/stdout or
/// /proc/self/fd/N) reach a pipe, a socket or a file that has been removed.
void refuseWhatHasNoName(const std::filesystem::path& path) {
  struct stat behind {};
  if (::stat(path.c_str(), &behind) != 0) return;
  if (S_ISFIFO(behind.st_mode) || S_ISSOCK(behind.st_mode)) refuseAsNoDevice(path);
  if (behind.st_nlink == 0) {
    throw std::system_error(ENOENT, std::generic_category(),
                            shown(path) + ": the file that it leads to has been removed");
  }
}

}  // namespace

OutputLock::OutputLock(const std::filesystem::path& path) {
  try {
    follow(path);
  } catch (...) {
    letGo();
    throw;
  }
}

void OutputLock::follow(const std::filesystem::path& path) {
  // The system would take the name only up to there.
  if (path.native().find('\0') != std::string::npos) fail(path, EINVAL);
  const auto deadline = std::chrono::steady_clock::now() + kLongestLockWait;
  bool directoryMissing = false;
  for (bool first = true;; first = false) {
    if (!first) {
      // A file that others keep locked, or keep putting in its place, is not waited for without
      // end.
      if (std::chrono::steady_clock::now() >= deadline) {
        if (directoryMissing) fail(path, ENOENT);
        throw std::system_error(EWOULDBLOCK, std::generic_category(),
                                shown(path) + ": locked by another process");
      }
      std::this_thread::sleep_for(kLockRetry);
    }
    // Every look follows the links again, which may lead elsewhere by now.
    try {
      target_.emplace(path);
      directoryMissing = false;
    } catch (const std::system_error& error) {
      // Only one that was there before may be back soon.
      directoryMissing = !first && error.code() == std::errc::no_such_file_or_directory;
      if (directoryMissing) continue;
      fail(path, error.code().value());
    }
    struct stat existing {};
    if (::fstatat(target_->directory(), target_->name().c_str(), &existing, AT_SYMLINK_NOFOLLOW) !=
        0) {
      // Only a missing file is made anew.
      if (errno != ENOENT) fail(path);
      refuseWhatHasNoName(path);
      return;
    }
    // It became a link after it was followed.
    if (S_ISLNK(existing.st_mode)) continue;
    // A pipe waits for its reader, at the opening or at the first write.
    if (S_ISFIFO(existing.st_mode) || S_ISSOCK(existing.st_mode)) refuseAsNoDevice(path);
    if (!S_ISREG(existing.st_mode)) {
      found_ = existing;
      isDevice_ = true;
      return;
    }
    if (::faccessat(target_->directory(), target_->name().c_str(), W_OK, 0) != 0) {
      if (errno == ENOENT) continue;
      fail(path);
    }
    if (lock(path)) return;
  }
}

OutputLock::~OutputLock() {
  letGo();
}

int OutputLock::letGo() noexcept {
  if (descriptor_ < 0) return 0;
  return ::close(std::exchange(descriptor_, -1)) == 0 ? 0 : errno;
}

bool OutputLock::lock(const std::filesystem::path& path) {
  // A name that became a link since it was looked at is looked at again, not followed.
  constexpr int kFlags = O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW;
  const char* const name = target_->name().c_str();
  descriptor_ = ::openat(target_->directory(), name, O_RDWR | kFlags);
  // Where it may only be written, it is still locked, but cannot be written in place.
  if (descriptor_ < 0 && errno == EACCES) {
    descriptor_ = ::openat(target_->directory(), name, O_WRONLY | kFlags);
  }
  if (descriptor_ < 0 && (errno == ENOENT || errno == ELOOP)) return false;
  if (descriptor_ < 0) fail(path);
  if (::flock(descriptor_, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK && errno != EINTR) fail(path);
    ::close(std::exchange(descriptor_, -1));
    return false;
  }
  // Another writer may have put a new file in its place meanwhile, which is then the one to lock.
  struct stat locked {};
  if (::fstat(descriptor_, &locked) != 0) fail(path);
  try {
    LinkTarget now(path);
    struct stat named {};
    if (::fstatat(now.directory(), now.name().c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        isSameFile(locked, named) && S_ISREG(locked.st_mode)) {
      target_ = std::move(now);
      found_ = locked;
      return true;
    }
  } catch (const std::system_error& error) {
    if (error.code() != std::errc::no_such_file_or_directory) fail(path, error.code().value());
  }
  ::close(std::exchange(descriptor_, -1));
  return false;
}

}  // namespace varn::host
