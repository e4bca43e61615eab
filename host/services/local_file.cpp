#include "services/local_file.h"

#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/link_target.h"
#include "files/read_file.h"
#include "services/thread_log.h"
#include "util/platform/system_path.h"

namespace varn::host {

void LocalFile::setPath(std::string_view path) {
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
  const int descriptor =
      ::open(followLinks(path_).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, DEFFILEMODE);
  return descriptor >= 0 && ::close(descriptor) == 0;
}

bool LocalFile::remove(bool /*recursive*/) {
  return ::unlink(followLinks(path_).c_str()) == 0;
}

bool LocalFile::checkAccess(AccessMode mode) const {
  return ::access(path_.c_str(), mode == AccessMode::kWritable ? W_OK : F_OK) == 0;
}

}  // namespace varn::host
