#include "files/output_lock.h"

#include <cerrno>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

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
                          shown(path) + ": " + std::string(kNeitherFileNorDevice));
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

[[noreturn]] void refuseAsLocked(const std::filesystem::path& path) {
  throw std::system_error(EWOULDBLOCK, std::generic_category(),
                          shown(path) + ": locked by another process");
}

std::mutex& holdsLock() {
  static std::mutex lock;
  return lock;
}

struct Held {
  const DirectoryHold* hold;
  std::weak_ptr<const DirectoryHold> shared;
};

/// Guarded by `holdsLock`. A child that a fork made holds none of its parent's: its own lock of a
/// directory would wait for theirs.
std::vector<Held>& heldByTheProcess() {
  static std::vector<Held> holds;
  static pid_t owner = 0;
  if (owner != ::getpid()) {
    owner = ::getpid();
    holds.clear();
  }
  return holds;
}

/// A description of the directory's own, whose lock no other descriptor shares; -1 where it may
/// not be read.
int openToLock(int directory) {
  return ::openat(directory, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

}  // namespace

DirectoryHold::DirectoryHold(int descriptor, const struct stat& status)
    : descriptor_(descriptor), device_(status.st_dev), inode_(status.st_ino) {}

DirectoryHold::~DirectoryHold() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

bool DirectoryHold::isOf(const struct stat& directory) const {
  return device_ == directory.st_dev && inode_ == directory.st_ino;
}

std::shared_ptr<const DirectoryHold> DirectoryHold::tryTake(int directory, bool& busy) {
  busy = false;
  struct stat status {};
  if (::fstat(directory, &status) != 0) return nullptr;
  for (;;) {
    // All that a new hold needs is allocated before the lock of the holds, which its deleter
    // takes: memory that runs out then leaves neither a descriptor nor a lock behind.
    std::shared_ptr<DirectoryHold> fresh(new DirectoryHold(-1, status), [](DirectoryHold* hold) {
      // Only one that was held is among the holds, and is closed within their lock, which a new
      // lock of the directory waits for.
      if (hold->descriptor_ < 0) {
        delete hold;
        return;
      }
      const std::lock_guard closing(holdsLock());
      std::erase_if(heldByTheProcess(), [hold](const Held& held) { return held.hold == hold; });
      delete hold;
    });
    {
      const std::lock_guard guard(holdsLock());
      std::vector<Held>& holds = heldByTheProcess();
      bool isLetGo = false;
      for (const Held& held : holds) {
        if (!held.hold->isOf(status)) continue;
        if (std::shared_ptr<const DirectoryHold> shared = held.shared.lock()) return shared;
        isLetGo = true;
      }
      // One that the last of its outputs has let go, but not yet closed, would refuse a new lock.
      if (!isLetGo) {
        holds.reserve(holds.size() + 1);
        const int descriptor = openToLock(directory);
        if (descriptor < 0) return nullptr;
        if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
          busy = errno == EWOULDBLOCK || errno == EINTR;
          ::close(descriptor);
          return nullptr;
        }
        fresh->descriptor_ = descriptor;
        holds.push_back({fresh.get(), fresh});
        return fresh;
      }
    }
    std::this_thread::yield();
  }
}

OutputLock::OutputLock(const std::filesystem::path& path, std::chrono::milliseconds wait) {
  try {
    follow(path, wait);
  } catch (...) {
    letGo();
    throw;
  }
}

std::optional<OutputLock> OutputLock::tryTake(const std::filesystem::path& path) {
  OutputLock lock;
  switch (lock.attempt(path)) {
    case Attempt::kHeld:
      return lock;
    case Attempt::kLookAgain:
      return std::nullopt;
    case Attempt::kNoDirectory:
      break;
  }
  fail(path, ENOENT);
}

OutputLock::OutputLock(OutputLock&& other) noexcept
    : target_(std::move(other.target_)),
      descriptor_(std::exchange(other.descriptor_, -1)),
      found_(other.found_),
      isDevice_(other.isDevice_),
      hold_(std::move(other.hold_)),
      made_(std::exchange(other.made_, -1)) {}

OutputLock& OutputLock::operator=(OutputLock&& other) noexcept {
  if (this != &other) {
    letGo();
    target_ = std::move(other.target_);
    descriptor_ = std::exchange(other.descriptor_, -1);
    found_ = other.found_;
    isDevice_ = other.isDevice_;
    hold_ = std::move(other.hold_);
    made_ = std::exchange(other.made_, -1);
  }
  return *this;
}

void OutputLock::follow(const std::filesystem::path& path, std::chrono::milliseconds wait) {
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (bool first = true;; first = false) {
    const Attempt attempted = attempt(path);
    if (attempted == Attempt::kHeld) return;
    // Only a directory that was there before may be back soon.
    if (attempted == Attempt::kNoDirectory && first) fail(path, ENOENT);
    // A file that others keep locked, or keep putting in its place, is not waited for without end.
    if (std::chrono::steady_clock::now() >= deadline) {
      if (attempted == Attempt::kNoDirectory) fail(path, ENOENT);
      refuseAsLocked(path);
    }
    std::this_thread::sleep_for(kLockRetry);
  }
}

OutputLock::Attempt OutputLock::attempt(const std::filesystem::path& path) {
  // The system would take the name only up to there.
  if (path.native().find('\0') != std::string::npos) fail(path, EINVAL);
  found_.reset();
  isDevice_ = false;
  hold_.reset();
  // Every look follows the links again, which may lead elsewhere by now.
  try {
    target_.emplace(path);
  } catch (const std::system_error& error) {
    if (error.code() == std::errc::no_such_file_or_directory) return Attempt::kNoDirectory;
    fail(path, error.code().value());
  }
  struct stat existing {};
  if (::fstatat(target_->directory(), target_->name().c_str(), &existing, AT_SYMLINK_NOFOLLOW) !=
      0) {
    // Only a missing file is made anew.
    if (errno != ENOENT) fail(path);
    refuseWhatHasNoName(path);
    return holdName(path) ? Attempt::kHeld : Attempt::kLookAgain;
  }
  // It became a link after it was followed.
  if (S_ISLNK(existing.st_mode)) return Attempt::kLookAgain;
  // A pipe waits for its reader, at the opening or at the first write.
  if (S_ISFIFO(existing.st_mode) || S_ISSOCK(existing.st_mode)) refuseAsNoDevice(path);
  if (!S_ISREG(existing.st_mode)) {
    found_ = existing;
    isDevice_ = true;
    return Attempt::kHeld;
  }
  if (::faccessat(target_->directory(), target_->name().c_str(), W_OK, 0) != 0) {
    if (errno == ENOENT) return Attempt::kLookAgain;
    fail(path);
  }
  return lock(path) ? Attempt::kHeld : Attempt::kLookAgain;
}

bool OutputLock::holdName(const std::filesystem::path& path) {
  bool busy = false;
  hold_ = DirectoryHold::tryTake(target_->directory(), busy);
  if (busy) return false;
  // Another process may have made the file, or turned a link, before the directory was held.
  try {
    const LinkTarget now(path);
    struct stat held {};
    struct stat reached {};
    struct stat named {};
    if (::fstat(target_->directory(), &held) == 0 && ::fstat(now.directory(), &reached) == 0 &&
        isSameFile(held, reached) && now.name() == target_->name() &&
        ::fstatat(now.directory(), now.name().c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 &&
        errno == ENOENT) {
      return true;
    }
  } catch (const std::system_error& error) {
    if (error.code() != std::errc::no_such_file_or_directory) fail(path, error.code().value());
  }
  hold_.reset();
  return false;
}

OutputLock::~OutputLock() {
  letGo();
}

bool OutputLock::holdMade(int file) {
  if (made_ >= 0) ::close(std::exchange(made_, -1));
  made_ = ::fcntl(file, F_DUPFD_CLOEXEC, 0);
  // None but this process has it yet.
  return made_ >= 0 && ::flock(made_, LOCK_EX | LOCK_NB) == 0;
}

int OutputLock::letGo() noexcept {
  hold_.reset();
  if (made_ >= 0) ::close(std::exchange(made_, -1));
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
