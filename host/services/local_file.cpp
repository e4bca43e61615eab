#include "services/local_file.h"

#include <cerrno>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/text.h"
#include "files/directories.h"
#include "files/output_lock.h"
#include "files/read_file.h"
#include "services/thread_log.h"
#include "util/platform/system_path.h"

namespace varn::host {
LocalFile::~LocalFile() {
  letGo();
}

void LocalFile::setPath(std::string_view path) {
  letGo();
  logged_.clear();
  // The system would stop at the zero byte and reach another file.
  path_ = path.find('\0') == std::string_view::npos ? util::toSystemPath(path) : "";
}

std::string LocalFile::getFullPath() const {
  // Not normalised: behind a link, ".." leads elsewhere than the text suggests.
  std::error_code ignored;
  return std::filesystem::absolute(path_, ignored);
}

std::optional<std::string> LocalFile::readFile() const {
  try {
    return readRegularFile(path_, readLimit_);
  } catch (const std::system_error& error) {
    if (HostLogger* const log = ThreadLog::current()) log->log(LogLevel::kError, error.what());
    return std::nullopt;
  }
}

bool LocalFile::createFile() {
  letGo();
  if (path_.empty()) return false;
  try {
    // Followed as the write follows it, which then makes the file.
    const LinkTarget place(path_);
    const int directory = place.directory();
    // There a file could not be removed again.
    if (keepsEveryName(directory)) {
      logRefusal("its directory is append-only");
      return false;
    }
    struct stat there {};
    // One that is there already is looked at again by the caller, and may be another's print.
    if (::fstatat(directory, place.name().c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0) return false;
    if (errno != ENOENT) {
      logRefusal(std::generic_category().message(errno));
      return false;
    }
    // A file without a name, which no other process sees and no signal need remove: another
    // process that looks at the name meanwhile finds none.
    const int file = ::openat(directory, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, DEFFILEMODE);
    if (file >= 0) {
      ::close(file);
      tried_ = true;
      return true;
    }
    // Where the file system makes no such file, the system's own judgement of one made there.
    const bool unnamedUnknown = errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL;
    if (unnamedUnknown && ::faccessat(directory, ".", W_OK | X_OK, AT_EACCESS) == 0) {
      tried_ = true;
      return true;
    }
    logRefusal(std::generic_category().message(errno));
  } catch (const std::system_error& error) {
    // A directory on the way that cannot be opened, or a link that may not be followed.
    logRefusal(error.what());
  }
  return false;
}

bool LocalFile::remove(bool /*recursive*/) {
  // What was tried had no name, and a file that has the name by now is another's.
  if (std::exchange(tried_, false)) return true;
  try {
    const LinkTarget target(path_);
    return ::unlinkat(target.directory(), target.name().c_str(), 0) == 0;
  } catch (const std::system_error&) {
    return false;
  }
}

bool LocalFile::checkAccess(AccessMode mode) const {
  if (mode == AccessMode::kExists) return ::access(path_.c_str(), F_OK) == 0;
  try {
    // As the write takes it, so that what the write would refuse, or wait for in vain, is said now.
    const OutputLock lock(path_);
    // One that has gone since it was found is looked for again by the caller, and may have been
    // another's print.
    if (!lock.found()) return false;
    if (!lock.isDevice()) return true;
    const int device = ::openat(lock.target().directory(), lock.target().name().c_str(),
                                O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW);
    struct stat opened {};
    const bool isDevice = device >= 0 && ::fstat(device, &opened) == 0 &&
                          (S_ISCHR(opened.st_mode) || S_ISBLK(opened.st_mode));
    const int error = errno;
    if (device >= 0) ::close(device);
    if (isDevice) return true;
    logRefusal(device >= 0 ? std::string(kNeitherFileNorDevice)
                           : std::generic_category().message(error));
  } catch (const std::system_error& refusal) {
    // Its text begins with the name, as the log's line does.
    std::string_view reason = refusal.what();
    const std::string shown = base::escapeControls(path_) + ": ";
    if (reason.starts_with(shown)) reason.remove_prefix(shown.size());
    logRefusal(std::string(reason));
  }
  return false;
}

void LocalFile::logRefusal(const std::string& reason) const {
  // The plug-in asks again and again while another print may be making the file.
  if (reason == logged_) return;
  logged_ = reason;
  if (HostLogger* const log = ThreadLog::current()) {
    log->log(LogLevel::kError, base::escapeControls(path_) + ": " + reason);
  }
}

void LocalFile::letGo() noexcept {
  tried_ = false;
}

}  // namespace varn::host
