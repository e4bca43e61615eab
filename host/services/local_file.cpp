#include "services/local_file.h"

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/text.h"
#include "files/link_target.h"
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
    // Followed once, so that the file is removed where it was made, however links change meanwhile.
    Created& created = created_.emplace(LinkTarget(path_));
    const int directory = created.place.directory();
    const char* const name = created.place.name().c_str();
    // There the file could not be removed again.
    if (keepsEveryName(directory)) {
      letGo();
      logRefusal("its directory is append-only");
      return false;
    }
    // A signal finds either no file or one that it removes, and never one that another has made.
    const SignalsDeferred deferred;
    created.unfinished.emplace(directory, created.place.name());
    const int file = ::openat(directory, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                              DEFFILEMODE);
    struct stat status {};
    const bool known = file >= 0 && ::fstat(file, &status) == 0;
    const int error = errno;
    if (file >= 0) ::close(file);
    if (known) {
      // Another printer may put its PDF in this one's place meanwhile.
      created.unfinished->identify(status);
      created.device = status.st_dev;
      created.inode = status.st_ino;
      return true;
    }
    if (file >= 0) ::unlinkat(directory, name, 0);
    // One that is there already is looked at again by the caller, and may be another's print.
    if (error != EEXIST) logRefusal(std::generic_category().message(error));
  } catch (const std::system_error& error) {
    // A directory on the way that cannot be opened, or a link that may not be followed.
    logRefusal(error.code().message());
  }
  letGo();
  return false;
}

bool LocalFile::remove(bool /*recursive*/) {
  if (!created_) {
    try {
      const LinkTarget target(path_);
      return ::unlinkat(target.directory(), target.name().c_str(), 0) == 0;
    } catch (const std::system_error&) {
      return false;
    }
  }
  const int directory = created_->place.directory();
  const char* const name = created_->place.name().c_str();
  const SignalsDeferred deferred;
  struct stat named {};
  const bool same = ::fstatat(directory, name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
                    named.st_dev == created_->device && named.st_ino == created_->inode;
  const bool removed = same && ::unlinkat(directory, name, 0) == 0;
  // The caller only tried whether the file can be made, and would leave it in silence.
  if (same && !removed) {
    const int error = errno;
    if (HostLogger* const log = ThreadLog::current()) {
      log->log(LogLevel::kWarning, base::escapeControls(path_) +
                                       ": the empty file made to try it is left, and cannot be "
                                       "removed: " +
                                       std::generic_category().message(error));
    }
  }
  letGo();
  return removed;
}

bool LocalFile::checkAccess(AccessMode mode) const {
  if (mode == AccessMode::kExists) return ::access(path_.c_str(), F_OK) == 0;
  // As the write walks the path: a link on the way that it would not follow refuses it here too.
  int error = 0;
  try {
    const LinkTarget target(path_);
    if (::faccessat(target.directory(), target.name().c_str(), W_OK, 0) == 0) return true;
    error = errno;
  } catch (const std::system_error& refusal) {
    error = refusal.code().value();
  }
  // One that has gone since it was found is looked for again by the caller, and may have been
  // another's print.
  if (error != ENOENT) logRefusal(std::generic_category().message(error));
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
  created_.reset();
}

}  // namespace varn::host
