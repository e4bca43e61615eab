#include "files/link_target.h"

#include <system_error>

namespace varn::host {
namespace {

constexpr int kMostLinks = 40;

}  // namespace

std::filesystem::path followLinks(std::filesystem::path path) {
  for (int followed = 0; followed < kMostLinks; ++followed) {
    std::error_code notALink;
    const std::filesystem::path target = std::filesystem::read_symlink(path, notALink);
    if (notALink) return path;
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  // Opening it, the system reports the loop.
  return path;
}

}  // namespace varn::host
