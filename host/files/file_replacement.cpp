#include "files/file_replacement.h"

#include <cerrno>
#include <new>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "files/output.h"
#include "files/output_beside.h"
#include "files/output_device.h"
#include "files/output_in_place.h"
#include "util/platform/refusal.h"

namespace varn::host {
namespace {

/// Whether the file has what a new one in its place would not: an extended attribute (an access
/// control list is one), or a mount of its own, as a bind mount is.
bool carriesMore(int file, const struct stat& status, int directory) {
  if (::flistxattr(file, nullptr, 0) > 0) return true;
  struct stat around {};
  if (::fstat(directory, &around) == 0 && around.st_dev != status.st_dev) return true;
  // A bind mount within one file system has the device of its directory.
  struct statx mounted {};
  struct statx parent {};
  return ::statx(file, "", AT_EMPTY_PATH, STATX_MNT_ID, &mounted) == 0 &&
         ::statx(directory, "", AT_EMPTY_PATH, STATX_MNT_ID, &parent) == 0 &&
         (mounted.stx_mask & parent.stx_mask & STATX_MNT_ID) != 0 &&
         mounted.stx_mnt_id != parent.stx_mnt_id;
}

/// Whether the system would refuse to open the file for writing where its name is made, as it
/// protects regular files: one of another user in a directory that all may write and that keeps
/// each name to its owner (as /tmp), unless that user owns the directory.
bool isPlanted(const struct stat& file, int directory) {
  struct stat around {};
  if (::fstat(directory, &around) != 0) return false;
  const bool shared = (around.st_mode & S_ISVTX) != 0 && (around.st_mode & S_IWOTH) != 0;
  return shared && file.st_uid != around.st_uid && file.st_uid != ::geteuid();
}

}  // namespace

FileReplacement::FileReplacement(const std::filesystem::path& target) {
  try {
    place_.emplace(target);
    choose();
  } catch (const std::system_error& error) {
    giveUp(error);
  }
}

FileReplacement::FileReplacement(const std::filesystem::path& target, OutputLock lock) {
  try {
    place_.emplace(target, std::move(lock));
    choose();
  } catch (const std::system_error& error) {
    giveUp(error);
  }
}

void FileReplacement::choose() {
  const OutputLock& lock = place_->lock();
  if (lock.isDevice()) {
    output_ = std::make_unique<DeviceOutput>(*place_);
    return;
  }
  if (lock.descriptor() < 0) {
    output_ = BesideOutput::prepare(*place_, left_);
    return;
  }
  const struct stat& old = *lock.found();
  if (isPlanted(old, place_->directory())) {
    place_->refuse(EACCES, util::platform::inDirectoryThatAllMayWrite("belongs to another user"));
  }
  // A new file would leave its other names with the old content, or lose what the old one has.
  if (old.st_nlink == 1 && !carriesMore(lock.descriptor(), old, place_->directory())) {
    output_ = BesideOutput::prepare(*place_, left_);
    if (output_) return;
  }
  output_ = std::make_unique<InPlaceOutput>(*place_);
}

FileReplacement::~FileReplacement() = default;

void FileReplacement::write(std::string_view bytes) {
  if (failed_) place_->fail(EBADF);
  try {
    output_->write(bytes);
  } catch (const std::system_error& error) {
    giveUp(error);
  }
}

std::vector<std::string> FileReplacement::commit() {
  if (failed_) place_->fail(EBADF);
  try {
    makeReady();
  } catch (const std::system_error& error) {
    giveUp(error);
  }
  // So that no signal finds neither name, nor a file half written in place; where it fails, a
  // signal waits until the failure has said what the file holds.
  auto held = std::make_shared<SignalsDeferred>();
  try {
    output_->putInPlace(true, true);
  } catch (const std::system_error& error) {
    giveUp(error, std::move(held));
  }
  held.reset();
  return letGo();
}

void FileReplacement::makeReady() {
  if (failed_) place_->fail(EBADF);
  output_->makeReady();
}

bool FileReplacement::putInPlace(bool evenIrreversibly) {
  return output_->putInPlace(evenIrreversibly, false);
}

void FileReplacement::putBack() noexcept {
  output_->putBack();
}

void FileReplacement::describe(std::string& words) const {
  output_->describe(words);
}

std::size_t FileReplacement::room() const {
  // Its name twice, as a refusal may name it twice, and its words as the refusal and as `describe`.
  return 2 * (shownName().size() + output_->room());
}

std::vector<std::string> FileReplacement::letGo() {
  std::vector<std::string> notes = std::exchange(left_, {});
  if (!output_) return notes;
  std::vector<std::string> more = output_->letGo();
  // Its lines, which took no memory, are kept as they are.
  if (notes.empty()) return more;
  try {
    for (std::string& note : more) notes.push_back(std::move(note));
  } catch (const std::bad_alloc&) {
    // Nothing more can be said.
  }
  return notes;
}

bool FileReplacement::isDevice() const {
  return output_->isDevice();
}

const std::string& FileReplacement::shownName() const {
  return place_->shown();
}

void FileReplacement::giveUp(const std::system_error& error,
                             std::shared_ptr<const SignalsDeferred> held) {
  failed_ = true;
  std::string text = error.what();
  for (const std::string& note : letGo()) text.append("; ").append(note);
  throw Refusal(error.code().value(), std::move(text), std::move(held));
}

}  // namespace varn::host
