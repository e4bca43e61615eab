#include "files/backup.h"

#include <cerrno>
#include <new>
#include <string>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

#include "base/text.h"
#include "files/directories.h"
#include "files/file_copy.h"
#include "util/platform/refusal.h"

namespace varn::host {
namespace {

constexpr std::string_view kBackupMark = ".varn-backup-";
constexpr int kAttempts = 100;
constexpr mode_t kPrivateMode = S_IRUSR | S_IWUSR;

/// "NAME.varn-backup-XXXXXX".
std::string backupName(const std::string& name) {
  return cutName(name, kBackupMark.size() + kRandomLetters)
      .append(kBackupMark)
      .append(randomLetters());
}

}  // namespace

// Delegates, so that the destructor removes and closes what an attempt left, whatever leaves it.
Backup::Backup(const OutputPlace& place, int from, const struct stat& old) : Backup(place) {
  const std::string shownBeside = place.shownDirectory();
  const int error = make(::fcntl(place.directory(), F_DUPFD_CLOEXEC, 0), shownBeside, from, old);
  if (error == 0) return;
  try {
    const std::string refusal =
        place.says("no backup can be made in " + shownBeside + ": " + reasonOf(error));
    // Where the directory may not be written.
    if (!mayBeTriedElsewhere_) throw Refusal(error, refusal + leftByAttempts_);
    const std::string elsewhere = temporaryDirectory();
    const std::string notElsewhere = refusal + ", nor in " + base::escapeControls(elsewhere) + ": ";
    int opened = -1;
    try {
      opened = openDirectory(elsewhere);
    } catch (const util::platform::Refusal& walk) {
      throw Refusal(walk.code().value(), notElsewhere + walk.what() + leftByAttempts_);
    }
    const int otherError = make(opened, elsewhere, from, old);
    if (otherError == 0) return;
    throw Refusal(otherError, notElsewhere + reasonOf(otherError) + leftByAttempts_);
  } catch (const std::bad_alloc&) {
    keepLeftByAttempts();
    throw;
  }
}

void Backup::keepLeftByAttempts() noexcept {
  // Each line begins with the "; " that joins it to the refusal; erasing allocates nothing.
  if (leftByAttempts_.size() > 2) keepUnsaid(std::move(leftByAttempts_.erase(0, 2)));
  leftByAttempts_.clear();
}

Backup::Backup(const OutputPlace& place) : output_(place) {}

Backup::~Backup() {
  if (!remove()) {
    // Where memory ran out before it was let go, the line made with it says where it is left.
    const int error = errno;
    std::string line = left_.take(error);
    keepUnsaid(line.empty() ? unfinishedLeft_.take(error) : std::move(line));
  } else if (directory_ >= 0) {
    syncNames(directory_, descriptor_);
  }
  if (descriptor_ >= 0) ::close(std::exchange(descriptor_, -1));
  if (directory_ >= 0) ::close(std::exchange(directory_, -1));
}

Backup::Release Backup::letGo() noexcept {
  const bool hadName = !name_.empty() && !kept_;
  if (!remove()) return {.notRemoved = errno};
  return {.notSynced = hadName ? syncNames(directory_, descriptor_) : 0};
}

std::optional<std::string> Backup::words(const Release& release) {
  if (release.notRemoved != 0) {
    if (left_.room() > 0) return left_.take(release.notRemoved);
    return output_.leftBehind("a copy of its old content", path_, release.notRemoved);
  }
  if (release.notSynced != 0) {
    return output_.says("a power cut may bring back a copy of its old content as " + path_ + ": " +
                        reasonOf(release.notSynced));
  }
  return std::nullopt;
}

int Backup::putBackAs(const char* name) noexcept {
  if (::renameat(directory_, name_.c_str(), output_.directory(), name) != 0) return errno;
  name_.clear();
  unfinished_.reset();
  return 0;
}

void Backup::keep() {
  unfinished_.reset();
  kept_ = true;
}

int Backup::make(int directory, const std::string& place, int from, const struct stat& old) {
  if (descriptor_ >= 0) ::close(std::exchange(descriptor_, -1));
  if (directory_ >= 0) ::close(std::exchange(directory_, -1));
  directory_ = directory;
  // So that an attempt elsewhere never says the words of the place tried first.
  left_ = {};
  unfinishedLeft_ = {};
  if (directory_ < 0) return errno;
  const std::string& target = output_.lock().target().name();
  // Neither its temporary name nor its own would ever go.
  if (keepsEveryName(directory_)) {
    mayBeTriedElsewhere_ = true;
    return EPERM;
  }
  int error = EEXIST;
  for (int attempt = 0; attempt < kAttempts && error == EEXIST; ++attempt) {
    // Named before the file is made, so that nothing is allocated between.
    name_ = temporaryName(target);
    unfinishedLeft_ =
        LeftWords(output_, "an unfinished copy of its old content",
                  base::escapeControls((std::filesystem::path(place) / name_).native()));
    const SignalsDeferred held;
    unfinished_.emplace(directory_, name_);
    descriptor_ = ::openat(directory_, name_.c_str(),
                           O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kPrivateMode);
    error = descriptor_ >= 0 ? 0 : errno;
    if (descriptor_ < 0) {
      name_.clear();
      unfinished_.reset();
    }
  }
  if (error != 0) {
    mayBeTriedElsewhere_ = error == EACCES || error == EPERM || error == EROFS;
    remove();
    return error;
  }
  // So that the owner can follow the advice to copy it back, where the process may give it; its
  // mode stays the owner's alone.
  if (::fchown(descriptor_, old.st_uid, old.st_gid) != 0) ::fchown(descriptor_, old.st_uid, -1);
  // A list of its directory's would grant what its mode denies as soon as the mode is changed,
  // by one who puts a backup that was left back in place, say. A copy cut short is an unfinished
  // file like any other, and never has a backup's name.
  const bool copied = dropInheritedAccessList(descriptor_) &&
                      copyContent(from, descriptor_, old.st_size) && ::fsync(descriptor_) == 0;
  error = copied ? EEXIST : errno;
  bool named = false;
  bool secondNameLeft = false;
  for (int attempt = 0; attempt < kAttempts && error == EEXIST; ++attempt) {
    std::string name = backupName(target);
    LeftWords leftNamed(output_, "a copy of its old content",
                        base::escapeControls((std::filesystem::path(place) / name).native()));
    // So that no signal finds neither name.
    const SignalsDeferred held;
    error = renameAnew(directory_, name_.c_str(), name.c_str(), secondNameLeft) ? 0 : errno;
    if (secondNameLeft) {
      const int notRemoved = errno;
      try {
        leftByAttempts_ +=
            "; " +
            output_.leftBehind("a copy of its old content",
                               base::escapeControls((std::filesystem::path(place) / name).native()),
                               notRemoved);
      } catch (const std::bad_alloc&) {
        // Named in the line made for it before it could be left.
        keepUnsaid(leftNamed.take(notRemoved));
        throw;
      }
    }
    if (error == 0) {
      unfinished_->rename(name);
      // Moved, as an allocation here would leave the backup without the name that removes it.
      name_ = std::move(name);
      left_ = std::move(leftNamed);
      named = true;
    }
  }
  if (error == 0) error = syncNames(directory_, descriptor_);
  const std::string made = base::escapeControls((std::filesystem::path(place) / name_).native());
  if (error != 0) {
    if (!remove()) {
      const int notRemoved = errno;
      try {
        leftByAttempts_ +=
            "; " + output_.leftBehind(named ? "a copy of its old content"
                                            : "an unfinished copy of its old content",
                                      made, notRemoved);
      } catch (const std::bad_alloc&) {
        // Its name is gone by now: only the line made before it could be left names it.
        keepUnsaid((named ? left_ : unfinishedLeft_).take(notRemoved));
        throw;
      }
    }
    return error;
  }
  path_ = made;
  return 0;
}

bool Backup::remove() noexcept {
  const bool removed =
      kept_ || name_.empty() || ::unlinkat(directory_, name_.c_str(), 0) == 0 || errno == ENOENT;
  const int error = errno;
  name_.clear();
  unfinished_.reset();
  errno = error;
  return removed;
}

}  // namespace varn::host
