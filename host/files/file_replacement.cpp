#include "files/file_replacement.h"

#include <cerrno>
#include <random>
#include <string>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varn::host {
namespace {

// What the process's umask leaves of it.
constexpr mode_t kNewFileMode = 0666;

}  // namespace

FileReplacement::FileReplacement(const std::filesystem::path& target)
    : name_(target), target_(target) {
  try {
    prepare();
  } catch (...) {
    discard();
    throw;
  }
}

FileReplacement::~FileReplacement() {
  discard();
}

void FileReplacement::prepare() {
  const std::filesystem::path& target = name_;
  struct stat existing {};
  const bool exists = ::stat(target.c_str(), &existing) == 0;
  // A pipe waits for its reader, at the opening or at the first write.
  if (exists && (S_ISFIFO(existing.st_mode) || S_ISSOCK(existing.st_mode))) refuseAsNoDevice();
  if (exists && !S_ISREG(existing.st_mode)) {
    openDevice();
    return;
  }
  if (exists) {
    if (::access(target.c_str(), W_OK) != 0) fail();
    target_ = std::filesystem::canonical(target);
  }

  temporary_ = target_.parent_path() / (".varn-" + std::to_string(std::random_device()()) + ".tmp");
  const mode_t mode = exists ? existing.st_mode & ACCESSPERMS : kNewFileMode;
  descriptor_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (descriptor_ < 0) fail();
  // Gives back what the umask took. A file system without permissions may refuse.
  if (exists) ::fchmod(descriptor_, mode);
}

void FileReplacement::openDevice() {
  descriptor_ = ::open(target_.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor_ < 0) fail();
  struct stat opened {};
  if (::fstat(descriptor_, &opened) != 0) fail();
  if (!S_ISCHR(opened.st_mode) && !S_ISBLK(opened.st_mode)) refuseAsNoDevice();
  // Writes wait for the device, as they do for a file.
  const int flags = ::fcntl(descriptor_, F_GETFL);
  if (flags < 0 || ::fcntl(descriptor_, F_SETFL, flags & ~O_NONBLOCK) != 0) fail();
}

void FileReplacement::discard() noexcept {
  if (descriptor_ >= 0) ::close(std::exchange(descriptor_, -1));
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

// NOLINTNEXTLINE(readability-make-member-function-const): changes the file.
void FileReplacement::write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor_, bytes.data(), bytes.size());
    if (written >= 0) {
      bytes.remove_prefix(written);
    } else if (errno != EINTR) {
      fail();
    }
  }
}

void FileReplacement::commit() {
  const bool replaces = !temporary_.empty();
  if (replaces && ::fsync(descriptor_) != 0) fail();
  if (::close(std::exchange(descriptor_, -1)) != 0) fail();
  if (replaces && ::rename(temporary_.c_str(), target_.c_str()) != 0) fail();
  temporary_.clear();
}

void FileReplacement::refuseAsNoDevice() const {
  throw std::system_error(std::make_error_code(std::errc::invalid_argument),
                          name_.string() + ": neither a regular file nor a device");
}

void FileReplacement::fail() const {
  const int error = errno;
  throw std::system_error(error, std::generic_category(), name_.string());
}

}  // namespace varn::host
