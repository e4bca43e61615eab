#include "files/output_beside.h"

#include <algorithm>
#include <cerrno>
#include <new>
#include <string>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/file_copy.h"
#include "files/link_target.h"

namespace varn::host {
namespace {

// What the process's umask leaves of it.
constexpr mode_t kNewFileMode = 0666;
// Until it has the mode of the file that it replaces.
constexpr mode_t kPrivateMode = S_IRUSR | S_IWUSR;
constexpr int kAttempts = 100;

using AtName = OutputContents::AtName;
using Old = OutputContents::Old;
using New = OutputContents::New;

/// Whether the file systems says that it cannot do what the flags of a renaming ask.
bool cannotRenameSo(int error) {
  return error == EINVAL || error == ENOSYS;
}

/// Whether it cannot give a file a second name.
bool cannotLink(int error) {
  return error == EPERM || error == EOPNOTSUPP || error == EINVAL || error == ENOSYS;
}

}  // namespace

std::unique_ptr<BesideOutput> BesideOutput::prepare(OutputPlace& place,
                                                    std::vector<std::string>& left) {
  auto output = std::make_unique<BesideOutput>(place);
  if (output->makeTemporary() && output->takeOver()) return output;
  const std::string made = output->newBeside_.empty() ? "" : place.beside(output->newBeside_);
  if (!output->discardNew()) left.push_back(place.leftBehind("an empty file", made, errno));
  return nullptr;
}

BesideOutput::BesideOutput(OutputPlace& place) : Output(place) {
  if (place.lock().descriptor() >= 0) old_ = place.lock().found();
  contents_.set(AtName::kOld, old_ ? Old::kAtName : Old::kNone, New::kGone);
}

BesideOutput::~BesideOutput() {
  discardNew();
  if (descriptor_ >= 0) ::close(descriptor_);
}

bool BesideOutput::makeTemporary() {
  // A temporary file could take no other name there, and never go; an existing file itself may
  // still be written.
  if (keepsEveryName(place_.directory())) {
    if (old_) return false;
    place_.refuse(EPERM, "its directory is append-only");
  }
  const std::string& name = place_.lock().target().name();
  // A name that another file has by chance is tried again with another.
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    std::string temporary = temporaryName(name);
    const SignalsDeferred held;
    unfinished_.emplace(place_.directory(), temporary);
    descriptor_ =
        ::openat(place_.directory(), temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                 old_ ? kPrivateMode : kNewFileMode);
    if (descriptor_ >= 0) {
      newBeside_ = std::move(temporary);
      shownTemporary_ = place_.beside(newBeside_);
      contents_.newPath = shownTemporary_;
      contents_.fresh = New::kBeside;
      // So that another command that would write the output waits for it once it has the name.
      if (!place_.lock().holdMade(descriptor_)) place_.fail();
      return true;
    }
    unfinished_.reset();
    if (errno != EEXIST) break;
  }
  // The file itself may still be written where no new one may be made beside it.
  if (!old_ || (errno != EACCES && errno != EPERM)) place_.fail();
  return false;
}

bool BesideOutput::takeOver() {
  if (!old_) return true;
  // Before the mode, which would make a list's mask of the group's bits and so grant what it lists.
  if (!dropInheritedAccessList(descriptor_)) return false;
  struct stat created {};
  if (::fstat(descriptor_, &created) != 0) return false;
  // The mode before the owner, so that the file is at no moment more open than the old one; the
  // set-user and set-group bits, which a new owner would take, come back once it is written. A file
  // system without permissions may refuse.
  ::fchmod(descriptor_, old_->st_mode & ALLPERMS & ~(S_ISUID | S_ISGID));
  const bool sameOwner = created.st_uid == old_->st_uid && created.st_gid == old_->st_gid;
  return sameOwner || ::fchown(descriptor_, old_->st_uid, old_->st_gid) == 0;
}

// NOLINTNEXTLINE(readability-make-member-function-const): changes the file.
void BesideOutput::write(std::string_view bytes) {
  if (writeAll(descriptor_, bytes)) return;
  contents_.fresh = New::kPartBeside;
  place_.fail();
}

void BesideOutput::makeReady() {
  // Writing takes them from a file, unless the writer is privileged; its owner may give them back.
  if (old_ && (old_->st_mode & (S_ISUID | S_ISGID)) != 0) {
    ::fchmod(descriptor_, old_->st_mode & ALLPERMS);
  }
  if (::fsync(descriptor_) != 0 || ::fstat(descriptor_, &made_) != 0) place_.fail();
  // Some file systems report a failed write only at the close, which then still comes before any
  // change. The file stays open only where the directory is synced with its file system, and no
  // other file of it is open.
  const int directoryFlags = ::fcntl(place_.directory(), F_GETFL);
  const bool placeOnly = directoryFlags >= 0 && (directoryFlags & O_PATH) != 0;
  if ((old_ || !placeOnly) && ::close(std::exchange(descriptor_, -1)) != 0) place_.fail();
  // All that a commit needs, so that it allocates nothing: a name that was free may also have a
  // file by then, which another writer put there.
  secondName_ = temporaryName(place_.lock().target().name());
  shownSecondName_ = place_.beside(secondName_);
  contents_.oldPath.reserve(std::max(shownTemporary_.size(), shownSecondName_.size()));
}

int BesideOutput::sameFileSystem() const {
  return place_.lock().descriptor() >= 0 ? place_.lock().descriptor() : descriptor_;
}

bool BesideOutput::putInPlace(bool evenIrreversibly, bool alone) {
  if (!place(evenIrreversibly)) return false;
  if (const int error = syncNames(place_.directory(), sameFileSystem()); error != 0) {
    // The old content is gone from its name, so there is no going back, and the others are new too.
    if (alone || contents_.old == Old::kGone) {
      unsyncedPlace_ = error;
      return true;
    }
    // Else a power cut may bring back the old file, and so one file old beside others new.
    putBack();
    throw Refusal(error, place_.says("its directory cannot be synced (" + reasonOf(error) +
                                     "), and it " + describe()));
  }
  return true;
}

bool BesideOutput::place(bool evenIrreversibly) {
  const int at = place_.directory();
  const char* const name = place_.name();
  // The new file, in place under its name, is no longer one to remove, unless it also kept the
  // temporary name, which `letGo` then removes, or names.
  const auto named = [&](bool keptBeside) {
    if (!keptBeside) {
      newBeside_.clear();
      unfinished_.reset();
    }
    contents_.set(AtName::kNew, Old::kNone, New::kAtName);
    return true;
  };
  // Its room is kept, so that this allocates nothing.
  const auto keptBeside = [&](std::string& aside, const std::string& shown) {
    oldBeside_.swap(aside);
    contents_.oldPath.assign(shown);
    contents_.set(AtName::kNew, Old::kBeside, New::kAtName);
    return true;
  };
  // Another process may take the name away, or give it to a file, meanwhile; one that keeps doing
  // so is let be, as the file is given the name in one step.
  bool isTaken = old_.has_value();
  bool linksNot = false;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    if (!isTaken) {
      // Never over a file that another process has made there meanwhile, also where the system
      // renames only by a second name.
      bool bothNames = false;
      if (renameAnew(at, newBeside_.c_str(), name, bothNames) || bothNames) {
        return named(bothNames);
      }
      if (errno != EEXIST) place_.fail();
      // A file that another process has made is set aside as an old one is; a directory is left
      // to refuse as one.
      struct stat there {};
      if (::fstatat(at, name, &there, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(there.st_mode)) {
        place_.fail(EISDIR);
      }
    }
    // The old file then holds the temporary name.
    if (::renameat2(at, newBeside_.c_str(), at, name, RENAME_EXCHANGE) == 0) {
      // An exchange also takes a directory that another process has put there, which is left to
      // refuse as one, as a renaming would.
      struct stat taken {};
      if (::fstatat(at, newBeside_.c_str(), &taken, AT_SYMLINK_NOFOLLOW) != 0 ||
          !S_ISDIR(taken.st_mode) ||
          ::renameat2(at, newBeside_.c_str(), at, name, RENAME_EXCHANGE) != 0) {
        exchanged_ = true;
        return keptBeside(newBeside_, shownTemporary_);
      }
      place_.fail(EISDIR);
    }
    if (errno != ENOENT) {
      if (!cannotRenameSo(errno)) place_.fail();
      // The old file then keeps a second name, under which it is put back.
      if (::linkat(at, name, at, secondName_.c_str(), 0) == 0) {
        if (::renameat(at, newBeside_.c_str(), at, name) != 0) {
          const int error = errno;
          if (::unlinkat(at, secondName_.c_str(), 0) == 0) {
            // So that a power cut brings back no second name, which the next writer would keep.
            syncNames(at, sameFileSystem());
            place_.fail(error);
          }
          // The old file keeps that name, too, so the next writer writes it in place.
          throw Refusal(error, place_.says(reasonOf(error)) + "; " +
                                   place_.leftBehind("a second name of its old content",
                                                     place_.beside(secondName_), errno));
        }
        unfinished_->rename(secondName_);
        newBeside_.clear();
        return keptBeside(secondName_, shownSecondName_);
      }
      if (errno != ENOENT) {
        linksNot = cannotLink(errno);
        if (!linksNot) place_.fail();
        break;
      }
    }
    isTaken = false;
  }
  if (!evenIrreversibly) return false;
  if (linksNot && old_) {
    replace();
    return true;
  }
  if (::renameat(at, newBeside_.c_str(), at, name) != 0) place_.fail();
  newBeside_.clear();
  unfinished_.reset();
  contents_.set(AtName::kNew, Old::kGone, New::kAtName);
  return true;
}

void BesideOutput::replace() {
  const int at = place_.directory();
  const int old = place_.lock().descriptor();
  const int access = ::fcntl(old, F_GETFL);
  // One that may not be read is lost at once.
  if (access >= 0 && (access & O_ACCMODE) != O_WRONLY) {
    backup_ = std::make_unique<Backup>(place_, old, *old_);
    contents_.oldPath = backup_->path();
  }
  if (::renameat(at, newBeside_.c_str(), at, place_.name()) != 0) place_.fail();
  newBeside_.clear();
  unfinished_.reset();
  contents_.set(AtName::kNew, backup_ ? Old::kInBackup : Old::kGone, New::kAtName);
}

void BesideOutput::putBack() noexcept {
  if (contents_.atName != AtName::kNew || contents_.putBack) return;
  const int at = place_.directory();
  const char* const name = place_.name();
  // Also a file that another process put at a name that was free.
  const bool hadOld = contents_.old != Old::kNone;
  int error = 0;
  switch (contents_.old) {
    case Old::kBeside:
      if (exchanged_) {
        // The new file then holds that name again.
        if (::renameat2(at, oldBeside_.c_str(), at, name, RENAME_EXCHANGE) == 0) {
          newBeside_ = std::move(oldBeside_);
        } else {
          error = errno;
        }
      } else if (::renameat(at, oldBeside_.c_str(), at, name) == 0) {
        unfinished_.reset();
        oldBeside_.clear();
      } else {
        error = errno;
      }
      break;
    case Old::kNone:
      error = removeNamed();
      break;
    case Old::kInBackup:
      error = ::fchmod(backup_->descriptor(), old_->st_mode & ALLPERMS) == 0
                  ? backup_->putBackAs(place_.name())
                  : errno;
      break;
    case Old::kAtName:
    case Old::kGone:
      return;
  }
  contents_.putBack = true;
  if (error != 0) {
    contents_.putBackError = error;
    // The only old content: no signal may take it, and no letting go.
    if (backup_) backup_->keep();
    unfinished_.reset();
    return;
  }
  // Where it was exchanged back, the new content is beside again; else it is gone.
  contents_.set(AtName::kOld, hadOld ? Old::kAtName : Old::kNone,
                newBeside_.empty() ? New::kGone : New::kBeside);
  contents_.unsynced = syncNames(at, sameFileSystem());
}

int BesideOutput::removeNamed() const {
  struct stat named {};
  // One that another writer has put there since is left to it.
  if (::fstatat(place_.directory(), place_.name(), &named, AT_SYMLINK_NOFOLLOW) != 0) {
    return errno == ENOENT ? 0 : errno;
  }
  if (!isSameFile(named, made_)) return 0;
  return ::unlinkat(place_.directory(), place_.name(), 0) == 0 ? 0 : errno;
}

bool BesideOutput::discardNew() noexcept {
  // The file stays open for `letGo`, which looks at what its close answers, or the destructor.
  if (newBeside_.empty()) return true;
  const bool removed =
      ::unlinkat(place_.directory(), newBeside_.c_str(), 0) == 0 || errno == ENOENT;
  const int error = errno;
  // So that a power cut brings none back.
  if (removed) syncNames(place_.directory(), sameFileSystem());
  newBeside_.clear();
  unfinished_.reset();
  errno = error;
  return removed;
}

std::vector<std::string> BesideOutput::letGo() {
  // Every step first, and the words after, so that where memory runs out for them, nothing is left
  // undone.
  const bool isNew = contents_.atName == AtName::kNew && !contents_.putBack;
  const bool newWasBeside = !newBeside_.empty();
  const int newLeft = discardNew() ? 0 : errno;
  int oldLeft = 0;
  int oldUnsynced = 0;
  const bool oldWasBeside = isNew && !oldBeside_.empty();
  if (oldWasBeside) {
    if (::unlinkat(place_.directory(), oldBeside_.c_str(), 0) != 0 && errno != ENOENT) {
      oldLeft = errno;
    } else {
      oldUnsynced = syncNames(place_.directory(), sameFileSystem());
    }
    unfinished_.reset();
  }
  const Backup::Release backup = isNew && backup_ ? backup_->letGo() : Backup::Release{};
  // Only now may the next writer have it.
  const int notClosed =
      descriptor_ >= 0 && ::close(std::exchange(descriptor_, -1)) != 0 ? errno : 0;
  const int notUnlocked = place_.lock().letGo();

  std::vector<std::string> notes;
  try {
    if (newWasBeside && newLeft != 0) {
      notes.push_back(place_.leftBehind(
          contents_.fresh == New::kPartBeside ? "a part of its new content" : "its new content",
          contents_.newPath, newLeft));
    }
    const std::string& shownOld = contents_.oldPath;
    if (oldLeft != 0) notes.push_back(place_.leftBehind("its old content", shownOld, oldLeft));
    // As when the new file had simply taken the name of the old.
    if (oldUnsynced != 0) {
      notes.push_back(place_.says("a power cut may bring back its old content as " + shownOld +
                                  ": " + reasonOf(oldUnsynced)));
    }
    if (isNew && unsyncedPlace_ != 0) notes.push_back(place_.mayNotLast(unsyncedPlace_));
    if (std::optional<std::string> left = backup_ ? backup_->words(backup) : std::nullopt) {
      notes.push_back(std::move(*left));
    }
    if (isNew && (notClosed != 0 || notUnlocked != 0)) {
      notes.push_back(place_.mayNotLast(notClosed != 0 ? notClosed : notUnlocked));
    }
  } catch (const std::bad_alloc&) {
    // Nothing more can be said.
  }
  oldBeside_.clear();
  return notes;
}

}  // namespace varn::host
