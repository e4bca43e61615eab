#include "files/file_replacement.h"

#include <cerrno>
#include <random>
#include <string>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/text.h"
#include "files/link_target.h"

namespace varn::host {
namespace {

// What the process's umask leaves of it.
constexpr mode_t kNewFileMode = 0666;
// Until it has the owner of the file that it replaces.
constexpr mode_t kPrivateMode = S_IRUSR | S_IWUSR;

bool writeAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    if (written >= 0) {
      bytes.remove_prefix(written);
    } else if (errno != EINTR) {
      return false;
    }
  }
  return true;
}

/// Reads from the current position to the end.
bool readAll(int descriptor, std::string& bytes) {
  for (char buffer[64 * 1024];;) {
    const ssize_t read = ::read(descriptor, buffer, sizeof buffer);
    if (read == 0) return true;
    if (read > 0) {
      bytes.append(buffer, read);
    } else if (errno != EINTR) {
      return false;
    }
  }
}

/// Gives a new file the owner, group and mode of the one that it is to replace, and answers
/// whether the owner and group could be given.
bool takeOver(int descriptor, const struct stat& existing) {
  struct stat created {};
  if (::fstat(descriptor, &created) != 0) return false;
  const bool sameOwner = created.st_uid == existing.st_uid && created.st_gid == existing.st_gid;
  if (!sameOwner && ::fchown(descriptor, existing.st_uid, existing.st_gid) != 0) return false;
  // After the owner, which may take the set-user bit. A file system without permissions may refuse.
  ::fchmod(descriptor, existing.st_mode & ALLPERMS);
  return true;
}

}  // namespace

FileReplacement::FileReplacement(const std::filesystem::path& target)
    : name_(target), target_(followLinks(target)) {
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
  // The system would take the name only up to there.
  if (name_.native().find('\0') != std::string::npos) fail(EINVAL);
  struct stat existing {};
  const bool exists = ::stat(name_.c_str(), &existing) == 0;
  // Only a missing file is made anew: a link that goes round in circles stays as it is.
  if (!exists && errno != ENOENT) fail();
  // A pipe waits for its reader, at the opening or at the first write.
  if (exists && (S_ISFIFO(existing.st_mode) || S_ISSOCK(existing.st_mode))) refuseAsNoDevice();
  if (exists && !S_ISREG(existing.st_mode)) {
    openDevice();
    return;
  }
  if (exists) {
    if (::access(name_.c_str(), W_OK) != 0) fail();
    // A new file would leave its other names with the old content.
    if (existing.st_nlink > 1) {
      inPlace_.emplace();
      return;
    }
  }

  const std::filesystem::path temporary =
      target_.parent_path() / (".varn-" + std::to_string(std::random_device()()) + ".tmp");
  descriptor_ = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                       exists ? kPrivateMode : kNewFileMode);
  if (descriptor_ < 0) {
    // The file itself may still be written where no new one may be made beside it.
    if (exists && (errno == EACCES || errno == EPERM)) {
      inPlace_.emplace();
      return;
    }
    fail();
  }
  temporary_ = temporary;
  if (exists && !takeOver(descriptor_, existing)) {
    discard();
    inPlace_.emplace();
  }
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
  if (inPlace_) {
    inPlace_->append(bytes);
  } else if (!writeAll(descriptor_, bytes)) {
    fail();
  }
}

void FileReplacement::commit() {
  if (inPlace_) {
    writeInPlace(*inPlace_);
    return;
  }
  const bool replaces = !temporary_.empty();
  if (replaces && ::fsync(descriptor_) != 0) fail();
  if (::close(std::exchange(descriptor_, -1)) != 0) fail();
  if (replaces && ::rename(temporary_.c_str(), target_.c_str()) != 0) fail();
  temporary_.clear();
}

void FileReplacement::writeInPlace(std::string_view bytes) {
  descriptor_ = ::open(target_.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor_ < 0) fail();
  struct stat opened {};
  if (::fstat(descriptor_, &opened) != 0) fail();
  if (!S_ISREG(opened.st_mode)) refuseAsNoDevice();
  std::string old;
  if (!readAll(descriptor_, old)) fail();
  // A full disk then refuses before anything is changed.
  if (!bytes.empty() &&
      ::fallocate(descriptor_, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(bytes.size())) != 0 &&
      errno != EOPNOTSUPP) {
    fail();
  }

  const auto replaceContent = [this](std::string_view content) {
    return ::lseek(descriptor_, 0, SEEK_SET) == 0 && writeAll(descriptor_, content) &&
           ::ftruncate(descriptor_, static_cast<off_t>(content.size())) == 0 &&
           ::fsync(descriptor_) == 0;
  };
  if (!replaceContent(bytes)) {
    const int error = errno;
    replaceContent(old);
    fail(error);
  }
  if (::close(std::exchange(descriptor_, -1)) != 0) fail();
}

void FileReplacement::refuseAsNoDevice() const {
  throw std::system_error(std::make_error_code(std::errc::invalid_argument),
                          shownName() + ": neither a regular file nor a device");
}

void FileReplacement::fail(int error) const {
  throw std::system_error(error, std::generic_category(), shownName());
}

std::string FileReplacement::shownName() const {
  // A message ends at a zero byte.
  return base::replaceAll(name_.native(), std::string_view("\0", 1), "\\0");
}

}  // namespace varn::host
