#include "files/directories.h"

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>

#include "util/platform/link_target.h"
#include "util/platform/refusal.h"

namespace varn::host {

int openDirectoryAt(int from, const char* path) {
  const int directory = ::openat(from, path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // One that may only be searched still has names to work with.
  if (directory < 0 && errno == EACCES) {
    return ::openat(from, path, O_PATH | O_DIRECTORY | O_CLOEXEC);
  }
  return directory;
}

int openDirectory(const std::filesystem::path& path) {
  try {
    // Ending in ".", the walk ends in the directory itself, every link to it followed.
    const util::platform::LinkTarget target(path / ".");
    return ::fcntl(target.directory(), F_DUPFD_CLOEXEC, 0);
  } catch (const util::platform::Refusal&) {
    throw;
  } catch (const std::system_error& error) {
    errno = error.code().value();
    return -1;
  }
}

bool keepsEveryName(int directory) {
  struct statx status {};
  return ::statx(directory, "", AT_EMPTY_PATH, 0, &status) == 0 &&
         (status.stx_attributes_mask & status.stx_attributes & STATX_ATTR_APPEND) != 0;
}

}  // namespace varn::host
