#include "files/output_in_place.h"

#include <array>
#include <cerrno>
#include <new>
#include <string>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

#include "files/file_copy.h"
#include "files/left_words.h"

namespace varn::host {
namespace {

using AtName = OutputContents::AtName;
using Old = OutputContents::Old;
using New = OutputContents::New;

}  // namespace

InPlaceOutput::InPlaceOutput(OutputPlace& place) : Output(place), old_(*place.lock().found()) {
  const int access = ::fcntl(file(), F_GETFL);
  if (access < 0) place.fail();
  if ((access & O_ACCMODE) == O_WRONLY) place.refuse(EACCES, "cannot be read for its backup");
  // Before anything is changed, so that a write that would have none fails first.
  backup_ = std::make_unique<Backup>(place, file(), old_);
  // Where the old content will be, once the new is written; so that the commit allocates nothing.
  contents_.oldPath = backup_->path();
  contents_.set(AtName::kOld, Old::kAtName, New::kWaiting);
  notes_ = roomForNotes();
}

std::size_t InPlaceOutput::room() const {
  // The backup's line after "; ".
  return Output::room() + backup_->room() + 2;
}

InPlaceOutput::~InPlaceOutput() {
  // The space that was kept for the new content, beyond the end, is let go, as the signals do: also
  // what a disk that ran out granted before it refused the rest.
  if (room_ && file() >= 0 && ::ftruncate(file(), old_.st_size) == 0) putBackTimes();
  room_.reset();
}

void InPlaceOutput::write(std::string_view bytes) {
  try {
    waiting_.append(bytes);
    reserve();
  } catch (...) {
    // Nothing is left to be put in place.
    contents_.fresh = New::kGone;
    waiting_.clear();
    waiting_.shrink_to_fit();
    throw;
  }
}

void InPlaceOutput::reserve() {
  const auto size = static_cast<off_t>(waiting_.size());
  if (!reserves_ || size <= reserved_) return;
  // Until the commit, a signal (one that ends the print, say) lets the room go and gives the file
  // its times again, so that it is left as it was.
  const SignalsDeferred held;
  if (!room_) room_.emplace(file(), old_.st_size, std::array{old_.st_atim, old_.st_mtim});
  // A full disk then refuses before anything is committed.
  if (::fallocate(file(), FALLOC_FL_KEEP_SIZE, reserved_, size - reserved_) == 0) {
    reserved_ = size;
  } else if (errno == EOPNOTSUPP) {
    reserves_ = false;
    room_.reset();
  } else {
    place_.fail();
  }
}

bool InPlaceOutput::putInPlace(bool /*evenIrreversibly*/, bool /*alone*/) {
  reserved_ = 0;
  // Until the file is whole again.
  const SignalsDeferred held;
  // Filled now, or cut back where the old content is put back.
  room_.reset();
  // The bits that the writing took go back before the sync, which makes them last with the content.
  // The backup stays until the old content is let go.
  bool written = false;
  if (replaceContent(file(), waiting_, written) && (putBackSetIdBits(), ::fsync(file()) == 0)) {
    contents_.set(AtName::kNew, Old::kInBackup, New::kAtName);
    return true;
  }
  const int error = errno;
  bool changed = false;
  int unsynced = 0;
  if (putBackFromBackup(changed, unsynced)) {
    if (unsynced == 0) place_.fail(error);
    keepBackupUnsynced(unsynced);
    throw Refusal(error, place_.says(reasonOf(error) + ", and it " + describe()));
  }
  // Where the put back did not touch it, the file holds what the write left.
  struct stat now {};
  const bool holdsNew = !changed && written && ::fstat(file(), &now) == 0 &&
                        now.st_size == static_cast<off_t>(waiting_.size());
  keepBackup(holdsNew ? AtName::kNew : AtName::kPart, errno);
  throw Refusal(error, place_.says(reasonOf(error) + ", and it " + describe()));
}

void InPlaceOutput::putBack() noexcept {
  if (contents_.atName != AtName::kNew || contents_.putBack) return;
  bool changed = false;
  int unsynced = 0;
  if (!putBackFromBackup(changed, unsynced)) {
    keepBackup(changed ? AtName::kPart : AtName::kNew, errno);
    return;
  }
  if (unsynced != 0) {
    keepBackupUnsynced(unsynced);
    return;
  }
  contents_.set(AtName::kOld, Old::kAtName, New::kGone);
  contents_.putBack = true;
}

void InPlaceOutput::keepBackupUnsynced(int error) {
  backup_->keep();
  contents_.set(AtName::kOld, Old::kInBackup, New::kGone);
  contents_.putBack = true;
  contents_.unsynced = error;
}

void InPlaceOutput::keepBackup(AtName atName, int error) {
  backup_->keep();
  contents_.set(atName, Old::kInBackup, atName == AtName::kNew ? New::kAtName : New::kGone);
  contents_.putBack = true;
  contents_.putBackError = error;
}

bool InPlaceOutput::putBackFromBackup(bool& changed, int& unsynced) const noexcept {
  // Emptied first, so that the holes of the old content are holes again.
  changed = ::ftruncate(file(), 0) == 0;
  if (!changed || !copyContent(backup_->descriptor(), file(), old_.st_size)) return false;
  putBackSetIdBits();
  putBackTimes();
  unsynced = ::fsync(file()) == 0 ? 0 : errno;
  return true;
}

void InPlaceOutput::putBackTimes() const noexcept {
  // Only the owner may, which a process that writes another's file need not be.
  const std::array<timespec, 2> times = {old_.st_atim, old_.st_mtim};
  ::futimens(file(), times.data());
}

void InPlaceOutput::putBackSetIdBits() const noexcept {
  // Writing takes them from a file, unless the writer is privileged; its owner may give them back.
  if ((old_.st_mode & (S_ISUID | S_ISGID)) != 0) ::fchmod(file(), old_.st_mode & ALLPERMS);
}

std::vector<std::string> InPlaceOutput::letGo() {
  // Every step first, and the words after, so that where memory runs out for them, nothing is left
  // undone.
  const bool isNew = contents_.atName == AtName::kNew && !contents_.putBack;
  if (room_ && ::ftruncate(file(), old_.st_size) == 0) putBackTimes();
  room_.reset();
  const Backup::Release backup = backup_->letGo();
  // Only now may the next writer have it.
  const int notUnlocked = place_.lock().letGo();
  // The backup's line takes no memory, and comes first.
  std::vector<std::string> notes = std::move(notes_);
  try {
    if (std::optional<std::string> left = backup_->words(backup)) notes.push_back(std::move(*left));
    if (notUnlocked != 0 && isNew) notes.push_back(place_.mayNotLast(notUnlocked));
  } catch (const std::bad_alloc&) {
    // Nothing more can be said.
  }
  return notes;
}

}  // namespace varn::host
