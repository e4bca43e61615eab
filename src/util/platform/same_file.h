#pragma once

#include <sys/stat.h>

namespace varn::util::platform {

/// Whether two statuses are of one file: the same device and inode, whatever names lead there.
inline bool isSameFile(const struct stat& one, const struct stat& other) {
  return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

}  // namespace varn::util::platform
