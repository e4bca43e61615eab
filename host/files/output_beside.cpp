#include "files/output_beside.h"

#include <algorithm>
#include <cerrno>
#include <new>
#include <string>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/directories.h"
#include "files/file_copy.h"
#include "util/platform/same_file.h"

namespace varn::host {
namespace {

// What the process's umask leaves of it.
constexpr mode_t kNewFileMode = 0666;
// Until it has the mode of the file that it replaces.
constexpr mode_t kPrivateMode = S_IRUSR | S_IWUSR;
constexpr int kAttempts = 100;

using util::platform::isSameFile;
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
  const std::string made = output->temporaryHolds_ == Holds::kNew ? output->shownTemporary_ : "";
  if (!output->discardNew()) left.push_back(place.leftBehind("an empty file", made, errno));
  return nullptr;
}

BesideOutput::BesideOutput(OutputPlace& place) : Output(place), notes_(roomForNotes()) {
  if (place.lock().descriptor() >= 0) old_ = place.lock().found();
  contents_.set(AtName::kOld, old_ ? Old::kAtName : Old::kNone, New::kGone);
}

BesideOutput::~BesideOutput() {
  // Where memory ran out before it was let go, the line made with it says where it is left.
  const bool isPart = contents_.fresh == New::kPartBeside;
  if (!discardNew() && !isPart) keepUnsaid(newLeft_.take(errno));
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
    // All that names the file, made before it can be left, so that nothing is allocated once it is
    // made and it is named also where memory has run out by then.
    std::string shown = place_.beside(temporary);
    std::string newPath = shown;
    LeftWords left(place_, "its new content", shown);
    const SignalsDeferred held;
    unfinishedTemporary_.emplace(place_.directory(), temporary);
    descriptor_ =
        ::openat(place_.directory(), temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                 old_ ? kPrivateMode : kNewFileMode);
    if (descriptor_ >= 0) {
      temporary_ = std::move(temporary);
      temporaryHolds_ = Holds::kNew;
      newLeft_ = std::move(left);
      shownTemporary_ = std::move(shown);
      contents_.newPath = std::move(newPath);
      contents_.fresh = New::kBeside;
      // So that another command that would write the output waits for it once it has the name.
      if (!place_.lock().holdMade(descriptor_)) place_.fail();
      return true;
    }
    unfinishedTemporary_.reset();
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
  // All that a commit needs, so that it allocates nothing but a backup: a name that was free may
  // also have a file by then, which another writer put there.
  secondName_ = temporaryName(place_.lock().target().name());
  shownSecondName_ = place_.beside(secondName_);
  contents_.oldPath.reserve(std::max(shownTemporary_.size(), shownSecondName_.size()));
  // So that a file beside that cannot be removed is named also where memory has run out by then.
  oldLeftAsTemporary_ = LeftWords(place_, "its old content", shownTemporary_);
  oldLeftAsSecondName_ = LeftWords(place_, "its old content", shownSecondName_);
  // All that can be known of the ways without changing a name.
  if (!old_) {
    plan_ = Plan::kTakeFreeName;
  } else {
    const int access = ::fcntl(place_.lock().descriptor(), F_GETFL);
    plan_ = access >= 0 && (access & O_ACCMODE) != O_WRONLY ? Plan::kSetAsideElseBackUp
                                                            : Plan::kSetAsideElseLose;
  }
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
  // Which ways the file system has, it tells only when it is asked, and so here. Another process
  // may take the name away, or give it to a file, meanwhile; one that keeps doing so is let be, as
  // the file is given the name in one step.
  bool isFree = plan_ == Plan::kTakeFreeName;
  bool cannotSetAside = false;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    if (isFree) {
      const Outcome taken = takeFreeName();
      if (taken == Outcome::kFailed) place_.fail();
      if (taken == Outcome::kDone) return true;
    }
    Outcome setAside = exchangeNames();
    if (setAside == Outcome::kCannot) setAside = giveSecondName();
    if (setAside == Outcome::kFailed) place_.fail();
    if (setAside == Outcome::kDone) return true;
    if (setAside == Outcome::kCannot) {
      cannotSetAside = true;
      break;
    }
    isFree = true;
  }
  if (!evenIrreversibly) return false;
  replace(cannotSetAside && plan_ == Plan::kSetAsideElseBackUp);
  return true;
}

BesideOutput::Outcome BesideOutput::takeFreeName() {
  const int at = place_.directory();
  // Never over a file that another process has made there meanwhile, also where the system
  // renames only by a second name.
  bool bothNames = false;
  if (renameAnew(at, temporary_.c_str(), place_.name(), bothNames) || bothNames) {
    // The new file, in place under its name, is no longer one to remove, unless it also kept the
    // temporary name, which `letGo` then removes, or names.
    if (!bothNames) {
      temporaryHolds_ = Holds::kNothing;
      unfinishedTemporary_.reset();
    }
    contents_.set(AtName::kNew, Old::kNone, New::kAtName);
    return Outcome::kDone;
  }
  if (errno != EEXIST) return Outcome::kFailed;
  // A file that another process has made is set aside as an old one is; a directory is left to
  // refuse as one.
  struct stat there {};
  if (::fstatat(at, place_.name(), &there, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(there.st_mode)) {
    errno = EISDIR;
    return Outcome::kFailed;
  }
  return Outcome::kMeanwhile;
}

BesideOutput::Outcome BesideOutput::exchangeNames() {
  const int at = place_.directory();
  const char* const name = place_.name();
  // The old file then holds the temporary name.
  if (::renameat2(at, temporary_.c_str(), at, name, RENAME_EXCHANGE) != 0) {
    if (errno == ENOENT) return Outcome::kMeanwhile;
    return cannotRenameSo(errno) ? Outcome::kCannot : Outcome::kFailed;
  }
  // An exchange also takes a directory that another process has put there, which is left to refuse
  // as one, as a renaming would.
  struct stat taken {};
  if (::fstatat(at, temporary_.c_str(), &taken, AT_SYMLINK_NOFOLLOW) == 0 &&
      S_ISDIR(taken.st_mode) &&
      ::renameat2(at, temporary_.c_str(), at, name, RENAME_EXCHANGE) == 0) {
    errno = EISDIR;
    return Outcome::kFailed;
  }
  temporaryHolds_ = Holds::kOld;
  // Its room is kept, so that this allocates nothing.
  contents_.oldPath.assign(shownTemporary_);
  contents_.set(AtName::kNew, Old::kBeside, New::kAtName);
  return Outcome::kDone;
}

BesideOutput::Outcome BesideOutput::giveSecondName() {
  const int at = place_.directory();
  const char* const name = place_.name();
  // The old file then keeps a second name, under which it is put back; the signals know it, as the
  // temporary one, before it is there.
  unfinishedSecondName_.emplace(at, secondName_);
  if (::linkat(at, name, at, secondName_.c_str(), 0) != 0) {
    const int error = errno;
    unfinishedSecondName_.reset();
    if (error == ENOENT) return Outcome::kMeanwhile;
    if (cannotLink(error)) return Outcome::kCannot;
    errno = error;
    return Outcome::kFailed;
  }
  if (::renameat(at, temporary_.c_str(), at, name) != 0) {
    const int error = errno;
    unfinishedSecondName_.reset();
    if (::unlinkat(at, secondName_.c_str(), 0) == 0) {
      // So that a power cut brings back no second name, which the next writer would keep.
      syncNames(at, sameFileSystem());
      errno = error;
      return Outcome::kFailed;
    }
    // The old file keeps that name, too, so the next writer writes it in place.
    const int left = errno;
    throw Refusal(
        error, place_.says(reasonOf(error)) + "; " +
                   place_.leftBehind("a second name of its old content", shownSecondName_, left));
  }
  temporaryHolds_ = Holds::kNothing;
  unfinishedTemporary_.reset();
  secondNameHoldsOld_ = true;
  contents_.oldPath.assign(shownSecondName_);
  contents_.set(AtName::kNew, Old::kBeside, New::kAtName);
  return Outcome::kDone;
}

void BesideOutput::replace(bool backUp) {
  // Else one that may not be read, or that another process put there, is lost at once.
  if (backUp) {
    backup_ = std::make_unique<Backup>(place_, place_.lock().descriptor(), *old_);
    contents_.oldPath = backup_->path();
  }
  if (::renameat(place_.directory(), temporary_.c_str(), place_.directory(), place_.name()) != 0) {
    place_.fail();
  }
  temporaryHolds_ = Holds::kNothing;
  unfinishedTemporary_.reset();
  contents_.set(AtName::kNew, backUp ? Old::kInBackup : Old::kGone, New::kAtName);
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
      if (temporaryHolds_ == Holds::kOld) {
        // The new file then holds that name again.
        if (::renameat2(at, temporary_.c_str(), at, name, RENAME_EXCHANGE) == 0) {
          temporaryHolds_ = Holds::kNew;
        } else {
          error = errno;
        }
      } else if (::renameat(at, secondName_.c_str(), at, name) == 0) {
        unfinishedSecondName_.reset();
        secondNameHoldsOld_ = false;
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
    unfinishedTemporary_.reset();
    unfinishedSecondName_.reset();
    return;
  }
  // Where it was exchanged back, the new content is beside again; else it is gone.
  contents_.set(AtName::kOld, hadOld ? Old::kAtName : Old::kNone,
                temporaryHolds_ == Holds::kNew ? New::kBeside : New::kGone);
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
  if (temporaryHolds_ != Holds::kNew) return true;
  const bool removed =
      ::unlinkat(place_.directory(), temporary_.c_str(), 0) == 0 || errno == ENOENT;
  const int error = errno;
  // So that a power cut brings none back.
  if (removed) syncNames(place_.directory(), sameFileSystem());
  temporaryHolds_ = Holds::kNothing;
  unfinishedTemporary_.reset();
  errno = error;
  return removed;
}

std::vector<std::string> BesideOutput::letGo() {
  // Every step first, and the words after, so that where memory runs out for them, nothing is left
  // undone.
  const bool isNew = contents_.atName == AtName::kNew && !contents_.putBack;
  const bool newWasBeside = temporaryHolds_ == Holds::kNew;
  const int newLeft = discardNew() ? 0 : errno;
  int oldLeft = 0;
  int oldUnsynced = 0;
  const char* const oldName = isNew ? oldBeside() : nullptr;
  if (oldName != nullptr) {
    if (::unlinkat(place_.directory(), oldName, 0) != 0 && errno != ENOENT) {
      oldLeft = errno;
    } else {
      oldUnsynced = syncNames(place_.directory(), sameFileSystem());
    }
    unfinishedTemporary_.reset();
    unfinishedSecondName_.reset();
  }
  const Backup::Release backup = isNew && backup_ ? backup_->letGo() : Backup::Release{};
  // Only now may the next writer have it.
  const int notClosed =
      descriptor_ >= 0 && ::close(std::exchange(descriptor_, -1)) != 0 ? errno : 0;
  const int notUnlocked = place_.lock().letGo();

  // The lines made before take no memory, and come first.
  std::vector<std::string> notes = std::move(notes_);
  try {
    if (newWasBeside && newLeft != 0) {
      const bool isPart = contents_.fresh == New::kPartBeside;
      notes.push_back(
          !isPart && newLeft_.room() > 0
              ? newLeft_.take(newLeft)
              : place_.leftBehind(isPart ? "a part of its new content" : "its new content",
                                  contents_.newPath, newLeft));
    }
    const std::string& shownOld = contents_.oldPath;
    if (oldLeft != 0) {
      LeftWords& made = oldName == temporary_.c_str() ? oldLeftAsTemporary_ : oldLeftAsSecondName_;
      notes.push_back(made.room() > 0 ? made.take(oldLeft)
                                      : place_.leftBehind("its old content", shownOld, oldLeft));
    }
    if (std::optional<std::string> left =
            backup_ && backup.notRemoved != 0 ? backup_->words(backup) : std::nullopt) {
      notes.push_back(std::move(*left));
    }
    // As when the new file had simply taken the name of the old.
    if (oldUnsynced != 0) {
      notes.push_back(place_.says("a power cut may bring back its old content as " + shownOld +
                                  ": " + reasonOf(oldUnsynced)));
    }
    if (isNew && unsyncedPlace_ != 0) notes.push_back(place_.mayNotLast(unsyncedPlace_));
    if (std::optional<std::string> left =
            backup_ && backup.notRemoved == 0 ? backup_->words(backup) : std::nullopt) {
      notes.push_back(std::move(*left));
    }
    if (isNew && (notClosed != 0 || notUnlocked != 0)) {
      notes.push_back(place_.mayNotLast(notClosed != 0 ? notClosed : notUnlocked));
    }
  } catch (const std::bad_alloc&) {
    // Nothing more can be said.
  }
  // Where it was not removed, it is no longer the output's.
  if (temporaryHolds_ == Holds::kOld) temporaryHolds_ = Holds::kNothing;
  secondNameHoldsOld_ = false;
  return notes;
}

std::size_t BesideOutput::room() const {
  // Each line after "; ".
  return Output::room() + newLeft_.room() + oldLeftAsTemporary_.room() +
         oldLeftAsSecondName_.room() + 3 * 2;
}

const char* BesideOutput::oldBeside() const {
  if (temporaryHolds_ == Holds::kOld) return temporary_.c_str();
  return secondNameHoldsOld_ ? secondName_.c_str() : nullptr;
}

}  // namespace varn::host
