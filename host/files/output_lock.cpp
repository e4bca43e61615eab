#include "files/output_lock.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "base/text.h"
#include "util/platform/refusal.h"
#include "util/platform/same_file.h"

namespace varn::host {
namespace {

using util::platform::isSameFile;

constexpr std::chrono::milliseconds kLockRetry{10};

std::string shown(const std::filesystem::path& path) {
  return base::escapeControls(path.native());
}

[[noreturn]] void fail(const std::filesystem::path& path, int error = errno) {
  throw std::system_error(error, std::generic_category(), shown(path));
}

/// The walk's refusal of `path`, in its words after the name.
[[noreturn]] void refuse(const std::filesystem::path& path, const std::system_error& error) {
  throw util::platform::Refusal(error.code().value(), shown(path) + ": " + error.what());
}

/// Whether the walk found a directory on the way missing, which may be back soon; not where its
/// words say why the path leads nowhere.
bool isMissingDirectory(const std::system_error& error) {
  return error.code() == std::errc::no_such_file_or_directory &&
         dynamic_cast<const util::platform::Refusal*>(&error) == nullptr;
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
                            shown(path) + ": " + std::string(util::platform::kLeadsToRemovedFile));
  }
}

/// The abstract address that holds `name` in `directory`: the device and inode, which every path
/// to the directory shares, and a hash of the name, so that it fits whatever the name's length. Two
/// names whose hashes agree would only take turns.
std::string addressOf(const struct stat& directory, std::string_view name) {
  // FNV-1a, of 64 bits.
  constexpr std::uint64_t kOffsetBasis = 0xcbf29ce484222325U;
  constexpr std::uint64_t kPrime = 0x100000001b3U;
  std::uint64_t hash = kOffsetBasis;
  for (const char byte : name) hash = (hash ^ static_cast<unsigned char>(byte)) * kPrime;
  std::ostringstream address;
  address << std::hex << "varn-output/" << directory.st_dev << '/' << directory.st_ino << '/'
          << name.size() << '/' << hash;
  return address.str();
}

/// Whether the system does not let the process have a local socket at all, as a sandbox may.
bool isForbidden(int error) {
  return error == EAFNOSUPPORT || error == EPROTONOSUPPORT || error == EACCES || error == EPERM;
}

}  // namespace

OutputLock::OutputLock(const std::filesystem::path& path, std::chrono::milliseconds wait) {
  try {
    follow(path, wait);
  } catch (...) {
    letGo();
    throw;
  }
}

std::system_error OutputLock::lockedElsewhere(const std::filesystem::path& path) {
  return {EWOULDBLOCK, std::generic_category(),
          shown(path) + ": " + std::string(util::platform::kLockedElsewhere)};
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
      nameHold_(std::exchange(other.nameHold_, -1)),
      made_(std::exchange(other.made_, -1)) {}

OutputLock& OutputLock::operator=(OutputLock&& other) noexcept {
  if (this != &other) {
    letGo();
    target_ = std::move(other.target_);
    descriptor_ = std::exchange(other.descriptor_, -1);
    found_ = other.found_;
    isDevice_ = other.isDevice_;
    nameHold_ = std::exchange(other.nameHold_, -1);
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
      throw lockedElsewhere(path);
    }
    std::this_thread::sleep_for(kLockRetry);
  }
}

OutputLock::Attempt OutputLock::attempt(const std::filesystem::path& path) {
  // The system would take the name only up to there.
  if (path.native().find('\0') != std::string::npos) fail(path, EINVAL);
  found_.reset();
  isDevice_ = false;
  if (nameHold_ >= 0) ::close(std::exchange(nameHold_, -1));
  // Every look follows the links again, which may lead elsewhere by now.
  try {
    target_.emplace(path);
  } catch (const std::system_error& error) {
    if (isMissingDirectory(error)) return Attempt::kNoDirectory;
    refuse(path, error);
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
  struct stat held {};
  if (::fstat(target_->directory(), &held) != 0) fail(path);
  if (!bindName(held, path)) return false;
  // Another process may have made the file, or turned a link, before the name was held.
  try {
    const LinkTarget now(path);
    struct stat reached {};
    struct stat named {};
    if (::fstat(now.directory(), &reached) == 0 && isSameFile(held, reached) &&
        now.name() == target_->name() &&
        ::fstatat(now.directory(), now.name().c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 &&
        errno == ENOENT) {
      return true;
    }
  } catch (const std::system_error& error) {
    if (!isMissingDirectory(error)) refuse(path, error);
  }
  if (nameHold_ >= 0) ::close(std::exchange(nameHold_, -1));
  return false;
}

bool OutputLock::bindName(const struct stat& directory, const std::filesystem::path& path) {
  const std::string address = addressOf(directory, target_->name());
  sockaddr_un bound{};
  bound.sun_family = AF_UNIX;
  // The leading zero byte puts it among the abstract addresses, which name no file.
  std::copy(address.begin(), address.end(), bound.sun_path + 1);
  nameHold_ = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  // Where no such socket may be made, nothing holds the name; one that the system cannot make for
  // the moment refuses, as a failing lock of a file does: another command would not wait for this.
  if (nameHold_ < 0) {
    if (isForbidden(errno)) return true;
    fail(path);
  }
  const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + address.size());
  if (::bind(nameHold_, reinterpret_cast<const sockaddr*>(&bound), length) == 0) return true;
  const int error = errno;
  ::close(std::exchange(nameHold_, -1));
  if (error == EADDRINUSE) return false;
  if (isForbidden(error)) return true;
  fail(path, error);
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
  if (nameHold_ >= 0) ::close(std::exchange(nameHold_, -1));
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
    if (!isMissingDirectory(error)) refuse(path, error);
  }
  ::close(std::exchange(descriptor_, -1));
  return false;
}

}  // namespace varn::host
