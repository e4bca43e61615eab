#include "util/platform/link_target.h"

#include <array>
#include <cerrno>
#include <climits>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include "util/platform/descriptor.h"
#include "util/platform/refusal.h"
#include "util/platform/same_file.h"

namespace varn::util::platform {
namespace {

namespace fs = std::filesystem;

constexpr int kMostLinks = 40;

[[noreturn]] void refuse(int error) {
  throw std::system_error(error, std::generic_category());
}

/// Refuses with `words` before the system's reason.
[[noreturn]] void refuse(int error, const std::string& words) {
  throw Refusal(error, words + ": " + std::generic_category().message(error));
}

/// Only a place, from which names are looked up: it needs no permission of its own.
Descriptor openPlace(int from, const char* name, int flags = 0) {
  Descriptor place(::openat(from, name, O_PATH | O_CLOEXEC | flags));
  if (place.get() < 0) refuse(errno);
  return place;
}

/// Puts the names of `path` in front of those still to be walked, which are kept last first.
void pushNames(std::string_view path, std::vector<std::string>& names) {
  // At the end, a slash asks for a directory, as "/." does, and "/" names the root itself; before
  // other names, those ask for one anyway.
  if (names.empty() && path.ends_with('/')) names.emplace_back(".");
  while (!path.empty()) {
    const std::size_t slash = path.rfind('/');
    const std::string_view name = path.substr(slash == std::string_view::npos ? 0 : slash + 1);
    if (!name.empty()) names.emplace_back(name);
    path.remove_suffix(slash == std::string_view::npos ? path.size() : path.size() - slash);
  }
}

/// Whether a link in `directory` may be followed by this process, as the kernel decides where
/// links are protected: in a directory that all may write and that keeps each name to its owner
/// (as /tmp), only a link of this process's user or of the directory's owner is followed, so that
/// no other user's link leads a write where that user chose.
bool mayFollow(int directory, const struct stat& link) {
  struct stat around {};
  if (::fstat(directory, &around) != 0) return false;
  const bool shared = (around.st_mode & S_ISVTX) != 0 && (around.st_mode & S_IWOTH) != 0;
  return !shared || link.st_uid == ::geteuid() || link.st_uid == around.st_uid;
}

/// Answers false where nothing is there; refuses where the system cannot tell.
bool isLink(int directory, const std::string& name) {
  char first = 0;
  if (::readlinkat(directory, name.c_str(), &first, 1) >= 0) return true;
  if (errno != EINVAL && errno != ENOENT) refuse(errno);
  return false;
}

/// Whether the link is on a mount that lets no link be followed (nosymfollow), where the system
/// refuses it as a loop.
bool isOnMountThatFollowsNone(int link) {
  // ST_NOSYMFOLLOW, which not every C library names.
  constexpr unsigned long kFollowsNoLink = 0x2000;
  struct statfs mount {};
  return ::fstatfs(link, &mount) == 0 && (mount.f_flags & kFollowsNoLink) != 0;
}

/// Whether the link is one of the system's own, which stands for an open file or directory: no one
/// but the system makes or changes a link in /proc.
bool isInProc(int link) {
  struct statfs place {};
  return ::fstatfs(link, &place) == 0 && place.f_type == PROC_SUPER_MAGIC;
}

/// The refusal of one of the system's own links at the end of the path whose text, a path, leads
/// to no file or to another than the one that it stands for: a removed file, or one whose name
/// that the link shows has been removed or given to another.
[[noreturn]] void refuseAsNameless(const struct stat& standsFor) {
  refuse(ENOENT, standsFor.st_nlink == 0
                     ? std::string(kLeadsToRemovedFile)
                     : "the file that it leads to has lost the name that it was opened by");
}

/// Refuses where the name in `directory` is not the file that a link of the system's own at the
/// end of the path stands for: its text only describes the file, and for one whose name has been
/// removed spells "PATH (deleted)", which any user may make where all may write, and which the
/// file never has, though it have other names.
void checkStandsFor(int directory, const std::string& name, const struct stat* standsFor) {
  if (standsFor == nullptr) return;
  struct stat named {};
  if (::fstatat(directory, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0) {
    if (!isSameFile(named, *standsFor)) refuseAsNameless(*standsFor);
  } else if (errno == ENOENT) {
    refuseAsNameless(*standsFor);
  }
}

std::string readLink(int link) {
  std::array<char, PATH_MAX> text{};
  const ssize_t length = ::readlinkat(link, "", text.data(), text.size());
  if (length < 0) refuse(errno);
  if (static_cast<std::size_t>(length) == text.size()) refuse(ENAMETOOLONG);
  // The system makes no empty link, but a file system may hold one.
  if (length == 0) refuse(ENOENT);
  return {text.data(), static_cast<std::size_t>(length)};
}

}  // namespace

LinkTarget::LinkTarget(const fs::path& path, AtTheEnd end) {
  const std::string& text = path.native();
  if (text.empty()) refuse(ENOENT);
  // The system takes no longer path, though the walk could.
  if (text.size() >= PATH_MAX) refuse(ENAMETOOLONG);
  if (text.ends_with('/')) refuse(EISDIR);
  std::vector<std::string> names;
  pushNames(text, names);
  const bool absolute = text.starts_with('/');
  Descriptor here = openPlace(AT_FDCWD, absolute ? "/" : ".", O_DIRECTORY);
  fs::path shown = absolute ? "/" : "";
  // What one of the system's own links at the end stands for, where it is followed by its text.
  struct stat held {};
  const struct stat* standsFor = nullptr;
  try {
    for (int followed = 0;;) {
      const std::string name = std::move(names.back());
      names.pop_back();
      const bool last = names.empty();
      // The name at the end is seldom a link: it is only read as one, and the file itself is left
      // to be opened by the work on it.
      if (last && !isLink(here.get(), name)) {
        checkStandsFor(here.get(), name, standsFor);
        name_ = name;
        break;
      }
      // The name itself, even where it is a link: what is read of it is then what it is.
      Descriptor found(::openat(here.get(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
      if (found.get() < 0 && !(last && errno == ENOENT)) refuse(errno);
      struct stat status {};
      if (found.get() >= 0 && ::fstat(found.get(), &status) != 0) refuse(errno);
      if (found.get() >= 0 && S_ISLNK(status.st_mode)) {
        if (++followed > kMostLinks) refuse(ELOOP);
        if (!mayFollow(here.get(), status)) {
          // The text of one of the system's own links spells no link: one met on its way was put
          // there since, and the file is no longer there.
          if (standsFor != nullptr) refuseAsNameless(*standsFor);
          refuse(EACCES, inDirectoryThatAllMayWrite("leads through another user's link"));
        }
        if (isOnMountThatFollowsNone(found.get())) refuse(ELOOP);
        if (isInProc(found.get())) {
          if (last && end == AtTheEnd::kKeepSystemsLink) {
            name_ = name;
            isSystemsLink_ = true;
            break;
          }
          // Its text may name another directory than the one it stands for, or none.
          if (!last) {
            Descriptor reached = openPlace(here.get(), name.c_str());
            if (::fstat(reached.get(), &status) != 0) refuse(errno);
            if (!S_ISDIR(status.st_mode)) refuse(ENOTDIR);
            here = std::move(reached);
            shown /= name;
            continue;
          }
        }
        const std::string target = readLink(found.get());
        // Where the system cannot follow it, its text alone is left, as for any other link; a text
        // that is no path (as "pipe:[N]") names no file, which the work on it finds.
        if (isInProc(found.get())) {
          standsFor = target.starts_with('/') && ::fstatat(here.get(), name.c_str(), &held, 0) == 0
                          ? &held
                          : nullptr;
        }
        if (target.starts_with('/')) {
          here = openPlace(AT_FDCWD, "/", O_DIRECTORY);
          shown = "/";
        }
        pushNames(target, names);
        continue;
      }
      if (last) {
        checkStandsFor(here.get(), name, standsFor);
        name_ = name;
        break;
      }
      if (!S_ISDIR(status.st_mode)) refuse(ENOTDIR);
      // Where a link led: a ".." after it goes up from there, as in the system, not back to the
      // link's directory as the text suggests.
      here = std::move(found);
      shown /= name;
    }
  } catch (const std::system_error& error) {
    // The way that its text spells is gone, or leads through another file.
    const bool lost = error.code() == std::errc::no_such_file_or_directory ||
                      error.code() == std::errc::not_a_directory;
    if (standsFor == nullptr || !lost || dynamic_cast<const Refusal*>(&error) != nullptr) throw;
    refuseAsNameless(*standsFor);
  }
  directoryPath_ = shown.empty() ? fs::path(".") : shown;
  // Readable where it may be, so that it can be synced; else only as a place.
  directory_ = Descriptor(::openat(here.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (directory_.get() < 0 && errno != EACCES) refuse(errno);
  if (directory_.get() < 0) directory_ = std::move(here);
}

int LinkTarget::open(int flags) const {
  // No one but the system can put another link in the place of its own.
  return ::openat(directory_.get(), name_.c_str(),
                  isSystemsLink_ ? flags & ~O_NOFOLLOW : flags | O_NOFOLLOW);
}

}  // namespace varn::util::platform
