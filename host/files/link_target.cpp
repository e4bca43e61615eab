#include "files/link_target.h"

#include <array>
#include <cerrno>
#include <climits>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varn::host {
namespace {

namespace fs = std::filesystem;

constexpr int kMostLinks = 40;

int openDirectory(int from, const fs::path& path) {
  const int directory = openDirectoryAt(from, path.c_str());
  if (directory < 0) throw std::system_error(errno, std::generic_category());
  return directory;
}

/// Whether a link in `directory` may be followed by this process, as the kernel decides where
/// links are protected: in a directory that all may write and that keeps each name to its owner
/// (as /tmp), only a link of this process's user or of the directory's owner is followed, so that
/// no other user's link leads a write where that user chose.
bool mayFollow(int directory, const char* name) {
  struct stat around {};
  struct stat link {};
  if (::fstat(directory, &around) != 0 ||
      ::fstatat(directory, name, &link, AT_SYMLINK_NOFOLLOW) != 0) {
    return false;
  }
  const bool shared = (around.st_mode & S_ISVTX) != 0 && (around.st_mode & S_IWOTH) != 0;
  return !shared || link.st_uid == ::geteuid() || link.st_uid == around.st_uid;
}

}  // namespace

int openDirectoryAt(int from, const char* path) {
  const int directory = ::openat(from, path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // One that may only be searched still has names to work with.
  if (directory < 0 && errno == EACCES) {
    return ::openat(from, path, O_PATH | O_DIRECTORY | O_CLOEXEC);
  }
  return directory;
}

bool keepsEveryName(int directory) {
  struct statx status {};
  return ::statx(directory, "", AT_EMPTY_PATH, 0, &status) == 0 &&
         (status.stx_attributes_mask & status.stx_attributes & STATX_ATTR_APPEND) != 0;
}

fs::path followLinks(fs::path path) {
  for (int followed = 0; followed < kMostLinks; ++followed) {
    std::error_code notALink;
    const fs::path target = fs::read_symlink(path, notALink);
    if (notALink) return path;
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  // Opening it, the system reports the loop.
  return path;
}

LinkTarget::LinkTarget(const fs::path& path)
    : name_(path.filename()),
      directoryPath_(path.has_parent_path() ? path.parent_path() : fs::path(".")) {
  if (name_.empty()) {
    throw std::system_error(path.empty() ? ENOENT : EISDIR, std::generic_category());
  }
  directory_ = openDirectory(AT_FDCWD, directoryPath_);
  std::array<char, PATH_MAX> link{};
  for (int followed = 0;; ++followed) {
    const ssize_t length = ::readlinkat(directory_, name_.c_str(), link.data(), link.size());
    // Not a link, or nothing there yet.
    if (length < 0 && (errno == EINVAL || errno == ENOENT)) return;
    if (length < 0 || followed == kMostLinks) {
      const int error = length < 0 ? errno : ELOOP;
      ::close(std::exchange(directory_, -1));
      throw std::system_error(error, std::generic_category());
    }
    if (!mayFollow(directory_, name_.c_str())) {
      ::close(std::exchange(directory_, -1));
      throw std::system_error(EACCES, std::generic_category());
    }
    const fs::path target(std::string(link.data(), static_cast<std::size_t>(length)));
    // A link to "DIR/" leads to the directory itself, which is then refused as one.
    name_ = target.filename().empty() ? "." : target.filename().native();
    if (!target.has_parent_path()) continue;
    int next = -1;
    try {
      next = openDirectory(directory_, target.parent_path());
    } catch (...) {
      ::close(std::exchange(directory_, -1));
      throw;
    }
    ::close(std::exchange(directory_, next));
    directoryPath_ =
        target.is_absolute() ? target.parent_path() : directoryPath_ / target.parent_path();
  }
}

LinkTarget::LinkTarget(LinkTarget&& other) noexcept
    : directory_(std::exchange(other.directory_, -1)),
      name_(std::move(other.name_)),
      directoryPath_(std::move(other.directoryPath_)) {}

LinkTarget& LinkTarget::operator=(LinkTarget&& other) noexcept {
  if (this != &other) {
    if (directory_ >= 0) ::close(directory_);
    directory_ = std::exchange(other.directory_, -1);
    name_ = std::move(other.name_);
    directoryPath_ = std::move(other.directoryPath_);
  }
  return *this;
}

LinkTarget::~LinkTarget() {
  if (directory_ >= 0) ::close(directory_);
}

}  // namespace varn::host
