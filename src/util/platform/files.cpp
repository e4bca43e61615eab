#include "util/platform/files.h"

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "util/platform/link_target.h"
#include "util/platform/refusal.h"
#include "util/platform/system_path.h"

namespace varn::util::platform {
namespace {

constexpr std::chrono::milliseconds kLockRetry{10};

/// The system would stop reading there, and so find another file.
bool hasZeroByte(std::string_view path) {
  return path.find('\0') != std::string_view::npos;
}

/// A non-blocking lock, tried again, so that the wait has an end.
bool lockWithin(int file, std::chrono::milliseconds wait) {
  const auto deadline = std::chrono::steady_clock::now() + wait;
  while (flock(file, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK && errno != EINTR) return false;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kLockRetry);
  }
  return true;
}

/// See `canOpenExclusively`: none where the file is free, else why not.
std::optional<std::string> whyNotFree(const LinkTarget& target, std::chrono::milliseconds wait) {
  const auto reason = [] { return std::generic_category().message(errno); };
  struct stat status {};
  const int follow = target.isSystemsLink() ? 0 : AT_SYMLINK_NOFOLLOW;
  if (fstatat(target.directory(), target.name().c_str(), &status, follow) != 0) return reason();
  // A device is shared by nature, and may be one that is only written, so it is not opened.
  if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) return std::nullopt;
  if (!S_ISREG(status.st_mode)) return std::string(kNeitherFileNorDevice);
  constexpr int kFlags = O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  int file = target.open(O_RDWR | kFlags);
  // One that may only be written is still locked, and written anew.
  if (file < 0 && errno == EACCES) file = target.open(O_WRONLY | kFlags);
  if (file < 0) return reason();
  // What is opened may have taken the place of what was looked at.
  std::optional<std::string> why;
  if (fstat(file, &status) != 0) {
    why = reason();
  } else if (!S_ISREG(status.st_mode)) {
    why = kNeitherFileNorDevice;
  } else if (!lockWithin(file, wait)) {
    why = errno == EWOULDBLOCK || errno == EINTR ? std::string(kLockedElsewhere) : reason();
  }
  close(file);
  return why;
}

}  // namespace

std::filesystem::file_type fileType(std::string_view path, std::error_code& error) {
  if (!hasZeroByte(path)) return std::filesystem::status(toSystemPath(path), error).type();
  error = std::make_error_code(std::errc::invalid_argument);
  return std::filesystem::file_type::none;
}

std::string absolutePath(std::string_view path, std::error_code& error) {
  return std::filesystem::absolute(toSystemPath(path), error).lexically_normal();
}

std::string currentDirectory(std::error_code& error) {
  return std::filesystem::current_path(error);
}

std::string tempDirectory(std::error_code& error) {
  return std::filesystem::temp_directory_path(error);
}

bool canOpenExclusively(std::string_view path, std::chrono::milliseconds wait, std::string* why) {
  std::optional<std::string> refusal;
  if (hasZeroByte(path)) {
    refusal = std::generic_category().message(EINVAL);
  } else {
    try {
      // Walked as the host walks it, so that no link of another user, nor one put in the name's
      // place since the host looked, leads elsewhere.
      refusal =
          whyNotFree(LinkTarget(toSystemPath(path), LinkTarget::AtTheEnd::kKeepSystemsLink), wait);
    } catch (const std::system_error& error) {
      refusal = error.what();
    }
  }
  if (refusal && why != nullptr) *why = std::move(*refusal);
  return !refusal;
}

}  // namespace varn::util::platform
