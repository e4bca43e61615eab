#include "files/file_replacement.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "base/text.h"

namespace varn::host {
namespace {

namespace fs = std::filesystem;

// What the process's umask leaves of it.
constexpr mode_t kNewFileMode = 0666;
// Until it has the owner of the file that it replaces; a backup keeps it.
constexpr mode_t kPrivateMode = S_IRUSR | S_IWUSR;
constexpr std::string_view kBackupMark = ".varn-backup-";
constexpr std::string_view kLetters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr int kRandomLetters = 6;
constexpr int kBackupAttempts = 100;
constexpr std::size_t kCopyBufferSize = 64 * 1024;
constexpr int kPlaceAttempts = 100;

bool writeAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    if (written >= 0) {
      bytes.remove_prefix(written);
    } else if (errno != EINTR) {
      return false;
    }
  }
  return true;
}

/// Writes from the start, and then cuts the file there; not yet synced.
bool replaceContent(int descriptor, std::string_view bytes) {
  for (off_t offset = 0; offset < static_cast<off_t>(bytes.size());) {
    const ssize_t written =
        ::pwrite(descriptor, bytes.data() + offset, bytes.size() - offset, offset);
    if (written >= 0) {
      offset += written;
    } else if (errno != EINTR) {
      return false;
    }
  }
  return ::ftruncate(descriptor, static_cast<off_t>(bytes.size())) == 0;
}

/// Where the kernel does not copy between the two.
bool copyThroughBuffer(int from, int to, off_t offset, off_t length) {
  std::array<char, kCopyBufferSize> buffer;
  while (length > 0) {
    const ssize_t read = ::pread(
        from, buffer.data(), std::min<off_t>(length, static_cast<off_t>(buffer.size())), offset);
    if (read == 0) errno = ENODATA;
    if (read < 0 && errno == EINTR) continue;
    if (read <= 0) return false;
    for (ssize_t done = 0; done < read;) {
      const ssize_t written = ::pwrite(to, buffer.data() + done, read - done, offset + done);
      if (written < 0 && errno == EINTR) continue;
      if (written < 0) return false;
      done += written;
    }
    offset += read;
    length -= read;
  }
  return true;
}

bool copyRange(int from, int to, off_t offset, off_t length) {
  loff_t in = offset;
  loff_t out = offset;
  while (length > 0) {
    const ssize_t copied = ::copy_file_range(from, &in, to, &out, length, 0);
    if (copied > 0) {
      length -= copied;
      continue;
    }
    // The file became shorter, which one that is locked does not.
    if (copied == 0) errno = ENODATA;
    if (copied < 0 && errno == EINTR) continue;
    const bool kernelRefuses =
        copied < 0 && (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP);
    return kernelRefuses && copyThroughBuffer(from, to, in, length);
  }
  return true;
}

/// Copies the first `size` bytes to a file of that size, where a hole stays a hole.
bool copyContent(int from, int to, off_t size) {
  for (off_t start = 0; start < size;) {
    const off_t data = ::lseek(from, start, SEEK_DATA);
    if (data < 0 && errno == ENXIO) break;
    const off_t hole = data < 0 ? -1 : ::lseek(from, data, SEEK_HOLE);
    if (hole < 0) return false;
    if (data >= size) break;
    if (!copyRange(from, to, data, std::min(hole, size) - data)) return false;
    start = hole;
  }
  return ::ftruncate(to, size) == 0;
}

/// Makes lasting the names in `directory`, of which `file` is one.
bool syncDirectory(int directory, int file) {
  if (::fsync(directory) == 0) return true;
  // Some file systems sync no directory, and say so.
  if (errno == EINVAL) return true;
  // One that may not be read cannot be synced alone, but with its file system.
  return errno == EBADF && ::syncfs(file) == 0;
}

/// Takes from a file just made the access control list that the default list of its directory gave
/// it, so that its mode alone says who may have it; a file system without such lists gave none.
bool dropInheritedAccessList(int file) {
  return ::fremovexattr(file, "system.posix_acl_access") == 0 || errno == ENODATA ||
         errno == EOPNOTSUPP;
}

bool isSameFile(const struct stat& one, const struct stat& other) {
  return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

/// Gives a new file the owner, group and mode of the one that it is to replace, which has no access
/// control list (or it would be written in place), and answers whether it could.
bool takeOver(int descriptor, const struct stat& existing) {
  // Before the mode, which would make a list's mask of the group's bits and so grant what it lists.
  if (!dropInheritedAccessList(descriptor)) return false;
  struct stat created {};
  if (::fstat(descriptor, &created) != 0) return false;
  const bool sameOwner = created.st_uid == existing.st_uid && created.st_gid == existing.st_gid;
  if (!sameOwner && ::fchown(descriptor, existing.st_uid, existing.st_gid) != 0) return false;
  // After the owner, which may take the set-user bit. A file system without permissions may refuse.
  ::fchmod(descriptor, existing.st_mode & ALLPERMS);
  return true;
}

std::string randomLetters() {
  std::random_device random;
  std::uniform_int_distribution<std::size_t> letter(0, kLetters.size() - 1);
  std::string letters;
  for (int count = 0; count < kRandomLetters; ++count) letters += kLetters[letter(random)];
  return letters;
}

/// "NAME.varn-backup-XXXXXX", with NAME cut at a whole character where the whole is too long.
std::string backupName(const std::string& name) {
  std::size_t kept = std::min(name.size(), NAME_MAX - kBackupMark.size() - kRandomLetters);
  constexpr unsigned char kContinuation = 0x80;
  constexpr unsigned char kContinuationMask = 0xC0;
  while (kept > 0 && kept < name.size() &&
         (static_cast<unsigned char>(name[kept]) & kContinuationMask) == kContinuation) {
    --kept;
  }
  return name.substr(0, kept).append(kBackupMark).append(randomLetters());
}

/// ".varn-NNNN.tmp", for a file that is not yet whole.
std::string temporaryName() {
  return ".varn-" + std::to_string(std::random_device()()) + ".tmp";
}

fs::path temporaryDirectory() {
  const char* directory = std::getenv("TMPDIR");
  return directory != nullptr && *directory != '\0' ? directory : "/tmp";
}

/// Gives a file a name that no other file has yet, in the same directory.
bool renameAnew(int directory, const char* from, const char* to) {
  if (::renameat2(directory, from, directory, to, RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system that cannot rename so may still refuse a second name that is taken.
  if (::linkat(directory, from, directory, to, 0) != 0) return false;
  if (::unlinkat(directory, from, 0) == 0) return true;
  const int error = errno;
  ::unlinkat(directory, to, 0);
  errno = error;
  return false;
}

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

/// A refusal whose text is given whole, the system's reason within it.
class Refusal : public std::system_error {
 public:
  Refusal(int error, std::string text)
      : std::system_error(error, std::generic_category()), text_(std::move(text)) {}

  const char* what() const noexcept override { return text_.c_str(); }

 private:
  std::string text_;
};

std::string reasonOf(int error) {
  return std::generic_category().message(error);
}

/// "NAME: WHAT is left in PATH, which cannot be removed: REASON".
std::string leftBehind(const std::string& shownName, std::string_view what, const std::string& path,
                       int error) {
  return shownName + ": " + std::string(what) + " is left in " + path +
         ", which cannot be removed: " + reasonOf(error);
}

/// Whether the file systems says that it cannot do what the flags of a renaming ask.
bool cannotRenameSo(int error) {
  return error == EINVAL || error == ENOSYS;
}

}  // namespace

/// A whole copy of the old content while the file is written in place, named
/// "NAME.varn-backup-XXXXXX" only once it is whole and synced: removed when it goes, unless it is
/// kept. Belongs to that write.
class FileReplacement::Backup {
 public:
  /// Refuses with `std::system_error`, naming where it was tried.
  Backup(const LinkTarget& target, int from, off_t size, const std::string& shownName) {
    const std::string beside = base::escapeControls(target.directoryPath().native());
    const int error = make(::fcntl(target.directory(), F_DUPFD_CLOEXEC, 0), beside, target.name(),
                           from, size, shownName);
    if (error == 0) return;
    const std::string refusal =
        shownName + ": no backup can be made in " + beside + ": " + reasonOf(error);
    // Where the directory may not be written.
    if (!mayBeTriedElsewhere_) throw Refusal(error, refusal + left_);
    const std::string elsewhere = temporaryDirectory();
    const int otherError = make(openDirectoryAt(AT_FDCWD, elsewhere.c_str()), elsewhere,
                                target.name(), from, size, shownName);
    if (otherError == 0) return;
    throw Refusal(otherError, refusal + ", nor in " + base::escapeControls(elsewhere) + ": " +
                                  reasonOf(otherError) + left_);
  }

  Backup(const Backup&) = delete;
  Backup& operator=(const Backup&) = delete;
  ~Backup() { remove(); }

  int descriptor() const { return descriptor_; }
  const std::string& path() const { return path_; }

  /// Once it is no longer needed; answers false, with errno, where it cannot be removed.
  bool letGo() noexcept { return remove(); }

  /// Where it holds the only whole copy of the old content.
  void keep() {
    unfinished_.reset();
    kept_ = true;
  }

 private:
  /// Answers 0, or the error, having removed what it made.
  int make(int directory, const std::string& place, const std::string& targetName, int from,
           off_t size, const std::string& shownName) {
    directory_ = directory;
    if (directory_ < 0) return errno;
    // Neither its temporary name nor its own would ever go.
    if (keepsEveryName(directory_)) {
      mayBeTriedElsewhere_ = true;
      remove();
      return EPERM;
    }
    int error = EEXIST;
    for (int attempt = 0; attempt < kBackupAttempts && error == EEXIST; ++attempt) {
      const std::string name = temporaryName();
      const SignalsDeferred held;
      unfinished_.emplace(directory_, name);
      descriptor_ = ::openat(directory_, name.c_str(),
                             O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kPrivateMode);
      error = descriptor_ >= 0 ? 0 : errno;
      if (descriptor_ >= 0) {
        name_ = name;
      } else {
        unfinished_.reset();
      }
    }
    if (error != 0) {
      mayBeTriedElsewhere_ = error == EACCES || error == EPERM || error == EROFS;
      remove();
      return error;
    }
    // A list of its directory's would grant what its mode denies as soon as the mode is changed,
    // by one who puts a backup that was left back in place, say. A copy cut short is an unfinished
    // file like any other, and never has a backup's name.
    const bool copied = dropInheritedAccessList(descriptor_) &&
                        copyContent(from, descriptor_, size) && ::fsync(descriptor_) == 0;
    error = copied ? EEXIST : errno;
    bool named = false;
    for (int attempt = 0; attempt < kBackupAttempts && error == EEXIST; ++attempt) {
      const std::string name = backupName(targetName);
      // So that no signal finds neither name.
      const SignalsDeferred held;
      error = renameAnew(directory_, name_.c_str(), name.c_str()) ? 0 : errno;
      if (error == 0) {
        unfinished_->rename(name);
        name_ = name;
        named = true;
      }
    }
    if (error == 0 && !syncDirectory(directory_, descriptor_)) error = errno;
    const std::string made = base::escapeControls((fs::path(place) / name_).native());
    if (error != 0) {
      if (!remove()) {
        left_ += "; " + leftBehind(shownName,
                                   named ? "a copy of its old content"
                                         : "an unfinished copy of its old content",
                                   made, errno);
      }
      return error;
    }
    path_ = made;
    return 0;
  }

  /// Answers false, with errno, where a backup is left that was to be removed.
  bool remove() noexcept {
    const bool removed =
        kept_ || name_.empty() || ::unlinkat(directory_, name_.c_str(), 0) == 0 || errno == ENOENT;
    const int error = errno;
    name_.clear();
    unfinished_.reset();
    if (descriptor_ >= 0) ::close(std::exchange(descriptor_, -1));
    if (directory_ >= 0) ::close(std::exchange(directory_, -1));
    errno = error;
    return removed;
  }

  int directory_ = -1;
  std::string name_;
  /// For messages.
  std::string path_;
  int descriptor_ = -1;
  std::optional<UnfinishedFile> unfinished_;
  bool mayBeTriedElsewhere_ = false;
  bool kept_ = false;
  /// "; NAME: ..." for each copy that a failed attempt could not remove, for the refusal.
  std::string left_;
};

FileReplacement::FileReplacement(const std::filesystem::path& target)
    : FileReplacement(target, OutputLock(target)) {}

FileReplacement::FileReplacement(std::filesystem::path target, OutputLock lock)
    : name_(std::move(target)), lock_(std::move(lock)) {
  try {
    prepare();
  } catch (const std::system_error& error) {
    giveUp(error);
  } catch (...) {
    discard();
    throw;
  }
}

FileReplacement::~FileReplacement() {
  discard();
}

void FileReplacement::prepare() {
  if (lock_->isDevice()) {
    openDevice();
    return;
  }
  if (lock_->descriptor() < 0) {
    makeTemporary();
    return;
  }
  old_ = *lock_->found();
  // A new file would leave its other names with the old content, or lose what the old one has.
  if (old_.st_nlink == 1 && !carriesMore(locked(), old_, directory())) {
    makeTemporary();
    if (descriptor_ >= 0 && takeOver(descriptor_, old_)) return;
    const std::string made = temporary_.empty() ? "" : shownBeside(temporary_);
    if (!discardTemporary()) {
      left_.push_back(leftBehind(shownName(), "an empty file", made, errno));
    }
  }
  prepareInPlace();
}

void FileReplacement::prepareInPlace() {
  const int access = ::fcntl(locked(), F_GETFL);
  if (access < 0) fail();
  if ((access & O_ACCMODE) == O_WRONLY) {
    throw std::system_error(EACCES, std::generic_category(),
                            shownName() + ": cannot be read for its backup");
  }
  // Before anything is changed, so that a write that would have none fails first.
  backup_ = std::make_unique<Backup>(lock_->target(), locked(), old_.st_size, shownName());
  inPlace_.emplace();
}

void FileReplacement::makeTemporary() {
  const bool exists = locked() >= 0;
  // A temporary file could take no other name there, and never go; the file itself may still be
  // written.
  if (keepsEveryName(directory())) {
    if (exists) return;
    throw std::system_error(EPERM, std::generic_category(),
                            shownName() + ": its directory is append-only");
  }
  const std::string temporary = temporaryName();
  const SignalsDeferred held;
  unfinished_.emplace(directory(), temporary);
  descriptor_ = ::openat(directory(), temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                         exists ? kPrivateMode : kNewFileMode);
  if (descriptor_ >= 0) {
    temporary_ = temporary;
    if (!lock_->holdMade(descriptor_)) fail();
    return;
  }
  unfinished_.reset();
  // The file itself may still be written where no new one may be made beside it.
  if (!exists || (errno != EACCES && errno != EPERM)) fail();
}

void FileReplacement::openDevice() {
  descriptor_ = ::openat(directory(), lock_->target().name().c_str(),
                         O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW);
  if (descriptor_ < 0) fail();
  struct stat opened {};
  if (::fstat(descriptor_, &opened) != 0) fail();
  if (!S_ISCHR(opened.st_mode) && !S_ISBLK(opened.st_mode)) refuseAsNoDevice();
  // Writes wait for the device, as they do for a file.
  const int flags = ::fcntl(descriptor_, F_GETFL);
  if (flags < 0 || ::fcntl(descriptor_, F_SETFL, flags & ~O_NONBLOCK) != 0) fail();
  // Each byte is there as soon as it is written.
  placement_ = Placement::kDevice;
}

bool FileReplacement::discardTemporary() noexcept {
  if (descriptor_ >= 0) ::close(std::exchange(descriptor_, -1));
  const bool removed =
      temporary_.empty() || ::unlinkat(directory(), temporary_.c_str(), 0) == 0 || errno == ENOENT;
  const int error = errno;
  temporary_.clear();
  unfinished_.reset();
  errno = error;
  return removed;
}

void FileReplacement::discard() noexcept {
  discardTemporary();
  // The space that was kept for the new content, beyond the end, is let go, as the signals do: also
  // what a disk that ran out granted before it refused the rest.
  if (room_ && ::ftruncate(locked(), old_.st_size) == 0) putBackTimes();
  reserved_ = 0;
  room_.reset();
  backup_.reset();
  if (lock_) lock_->letGo();
}

void FileReplacement::putBackTimes() const noexcept {
  // Only the owner may, which a process that writes another's file need not be.
  const std::array<timespec, 2> times = {old_.st_atim, old_.st_mtim};
  ::futimens(locked(), times.data());
}

void FileReplacement::putBackSetIdBits(int file) const noexcept {
  // Writing takes them from a file, unless the writer is privileged; its owner may give them back.
  if (locked() >= 0 && (old_.st_mode & (S_ISUID | S_ISGID)) != 0) {
    ::fchmod(file, old_.st_mode & ALLPERMS);
  }
}

int FileReplacement::directory() const {
  return lock_->target().directory();
}

int FileReplacement::locked() const {
  return lock_ ? lock_->descriptor() : -1;
}

// NOLINTNEXTLINE(readability-make-member-function-const): changes the file.
void FileReplacement::write(std::string_view bytes) {
  try {
    if (inPlace_) {
      inPlace_->append(bytes);
      reserve();
    } else if (!writeAll(descriptor_, bytes)) {
      fail();
    }
  } catch (const std::system_error& error) {
    isWhole_ = false;
    // Nothing is left to be written to, nor to be put in place.
    inPlace_.reset();
    giveUp(error);
  }
}

void FileReplacement::giveUp(const std::system_error& error) {
  std::string text = error.what();
  for (const std::string& note : letGo()) text.append("; ").append(note);
  throw Refusal(error.code().value(), std::move(text));
}

std::vector<std::string> FileReplacement::commit() {
  std::vector<std::string> notes;
  try {
    makeReady();
    {
      // So that no signal finds neither name, nor a file half written in place.
      const SignalsDeferred held;
      place(true);
    }
    // The old content is gone from its name, so there is no going back.
    if (const int error = syncPlace(); error != 0) notes.push_back(mayNotLast(error));
  } catch (const std::system_error& error) {
    giveUp(error);
  }
  for (std::string& note : letGo()) notes.push_back(std::move(note));
  return notes;
}

void FileReplacement::makeReady() {
  if (inPlace_) return;
  if (temporary_.empty()) {
    // A device, which has had every byte.
    if (::close(std::exchange(descriptor_, -1)) != 0) fail();
    return;
  }
  putBackSetIdBits(descriptor_);
  if (::fsync(descriptor_) != 0 || ::fstat(descriptor_, &made_) != 0) fail();
  // Some file systems report a failed write only at the close, which then still comes before any
  // change. The file stays open only where the directory is synced with its file system, and no
  // other file of it is open.
  const int directoryFlags = ::fcntl(directory(), F_GETFL);
  const bool placeOnly = directoryFlags >= 0 && (directoryFlags & O_PATH) != 0;
  if ((locked() >= 0 || !placeOnly) && ::close(std::exchange(descriptor_, -1)) != 0) fail();
}

bool FileReplacement::putInPlace(bool evenIrreversibly) {
  if (!place(evenIrreversibly)) return false;
  if (const int error = syncPlace(); error != 0) {
    // The old content is gone from its name, so there is no going back, and the others are new too.
    if (placement_ == Placement::kReplaced) {
      unsyncedPlace_ = error;
      return true;
    }
    // Else a power cut may bring back the old file, and so one file old beside others new.
    putBack();
    throw Refusal(error, shownName() + ": its directory cannot be synced (" + reasonOf(error) +
                             "), and it " + describe());
  }
  return true;
}

bool FileReplacement::place(bool evenIrreversibly) {
  if (inPlace_) {
    writeInPlace(*inPlace_);
    placement_ = Placement::kWrittenInPlace;
    state_ = State::kNew;
    return true;
  }
  if (temporary_.empty()) {
    placement_ = Placement::kDevice;
    state_ = State::kNew;
    return true;
  }
  const int at = directory();
  const char* const temporary = temporary_.c_str();
  const char* const name = lock_->target().name().c_str();
  const auto placed = [this](Placement placement) {
    placement_ = placement;
    state_ = State::kNew;
    return true;
  };
  const auto named = [&] {
    // The new file, in place under its name, is no longer one to remove.
    temporary_.clear();
    unfinished_.reset();
    return placed(Placement::kNamed);
  };
  std::string aside;
  // Another process may take the name away, or give it to a file, meanwhile; one that keeps doing
  // so is let be, as the file is given the name in one step.
  bool isTaken = locked() >= 0;
  for (int attempt = 0; attempt < kPlaceAttempts; ++attempt) {
    if (!isTaken) {
      if (::renameat2(at, temporary, at, name, RENAME_NOREPLACE) == 0) return named();
      if (cannotRenameSo(errno)) {
        if (::renameat(at, temporary, at, name) != 0) fail();
        return named();
      }
      if (errno != EEXIST) fail();
      // A file that another process has made is set aside as an old one is; a directory is left
      // to refuse as one.
      struct stat there {};
      if (::fstatat(at, name, &there, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(there.st_mode)) {
        fail(EISDIR);
      }
    }
    // The old file then holds the temporary name.
    if (::renameat2(at, temporary, at, name, RENAME_EXCHANGE) == 0) {
      // An exchange also takes a directory that another process has put there, which is left to
      // refuse as one, as a renaming would.
      struct stat taken {};
      if (::fstatat(at, temporary, &taken, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(taken.st_mode) ||
          ::renameat2(at, temporary, at, name, RENAME_EXCHANGE) != 0) {
        return placed(Placement::kExchanged);
      }
      fail(EISDIR);
    }
    if (errno != ENOENT) {
      if (!cannotRenameSo(errno)) fail();
      // The old file then keeps a second name, under which it is put back.
      if (aside.empty()) aside = temporaryName();
      if (::linkat(at, name, at, aside.c_str(), 0) == 0) {
        if (::renameat(at, temporary, at, name) != 0) {
          const int error = errno;
          ::unlinkat(at, aside.c_str(), 0);
          fail(error);
        }
        unfinished_->rename(aside);
        temporary_ = aside;
        return placed(Placement::kLinked);
      }
      if (errno != ENOENT) break;
    }
    isTaken = false;
  }
  if (!evenIrreversibly) return false;
  if (::renameat(at, temporary, at, name) != 0) fail();
  temporary_.clear();
  unfinished_.reset();
  return placed(Placement::kReplaced);
}

int FileReplacement::syncPlace() const {
  if (placement_ == Placement::kWrittenInPlace || placement_ == Placement::kDevice) return 0;
  // Else a power cut may bring back the old file, with the new one as a temporary file beside.
  return syncDirectory(directory(), locked() >= 0 ? locked() : descriptor_) ? 0 : errno;
}

void FileReplacement::putBack() noexcept {
  if (state_ != State::kNew) return;
  const int at = directory();
  const char* const name = lock_->target().name().c_str();
  int error = 0;
  switch (placement_) {
    case Placement::kExchanged:
      // The new file then holds the temporary name again.
      if (::renameat2(at, temporary_.c_str(), at, name, RENAME_EXCHANGE) != 0) error = errno;
      break;
    case Placement::kLinked:
      if (::renameat(at, temporary_.c_str(), at, name) == 0) {
        temporary_.clear();
        unfinished_.reset();
      } else {
        error = errno;
      }
      break;
    case Placement::kNamed:
      error = removeNamed();
      break;
    case Placement::kWrittenInPlace:
      if (!putBackInPlace()) error = errno;
      break;
    case Placement::kNone:
    case Placement::kReplaced:
    case Placement::kDevice:
      return;
  }
  if (error != 0) {
    state_ = State::kStuck;
    putBackError_ = error;
    // The only old content: no signal may take it, and no letting go.
    if (placement_ == Placement::kWrittenInPlace) {
      backup_->keep();
      oldContent_ = backup_->path();
    } else if (!temporary_.empty()) {
      oldContent_ = shownBeside(temporary_);
      temporary_.clear();
      unfinished_.reset();
    }
    return;
  }
  state_ = State::kPutBack;
  if (placement_ != Placement::kWrittenInPlace &&
      !syncDirectory(at, locked() >= 0 ? locked() : descriptor_)) {
    unsyncedPutBack_ = errno;
  }
}

int FileReplacement::removeNamed() const {
  struct stat named {};
  // One that another writer has put there since is left to it.
  if (::fstatat(directory(), lock_->target().name().c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0) {
    return errno == ENOENT ? 0 : errno;
  }
  if (!isSameFile(named, made_)) return 0;
  return ::unlinkat(directory(), lock_->target().name().c_str(), 0) == 0 ? 0 : errno;
}

std::string FileReplacement::describe() const {
  // Also where another file fails before this one's turn.
  if (placement_ == Placement::kDevice)
    return "holds the new content, as a device takes it at once";
  switch (state_) {
    case State::kOld:
      return "is kept as it was";
    case State::kPutBack: {
      std::string putBack = placement_ == Placement::kNamed ? "is removed again, as there was none"
                                                            : "is put back as it was";
      if (unsyncedPutBack_ == 0) return putBack;
      return putBack + ", though a power cut may bring the new content back (" +
             reasonOf(unsyncedPutBack_) + ")";
    }
    case State::kNew:
      return "holds the new content";
    case State::kStuck:
      break;
  }
  const std::string refusal = "cannot be put back (" + reasonOf(putBackError_) + "): ";
  if (placement_ == Placement::kWrittenInPlace)
    return refusal + "its old content is kept in " + oldContent_;
  if (placement_ == Placement::kNamed)
    return refusal + "it holds the new content, where there was no file before";
  return refusal + "it holds the new content, and its old content is in " + oldContent_;
}

std::vector<std::string> FileReplacement::letGo() {
  std::vector<std::string> notes = std::exchange(left_, {});
  const bool isNew = state_ == State::kNew;
  if (!temporary_.empty()) {
    if (!isNew && descriptor_ >= 0) ::close(std::exchange(descriptor_, -1));
    if (::unlinkat(directory(), temporary_.c_str(), 0) != 0 && errno != ENOENT) {
      const std::string content = isNew      ? "its old content"
                                  : isWhole_ ? "its new content"
                                             : "a part of its new content";
      notes.push_back(leftBehind(shownName(), content, shownBeside(temporary_), errno));
    } else if (isNew && !syncDirectory(directory(), locked() >= 0 ? locked() : descriptor_)) {
      // As when the new file had simply taken the name of the old.
      notes.push_back(shownName() + ": a power cut may bring back its old content as " +
                      shownBeside(temporary_) + ": " + reasonOf(errno));
    }
    temporary_.clear();
    unfinished_.reset();
  }
  if (isNew && unsyncedPlace_ != 0) notes.push_back(mayNotLast(unsyncedPlace_));
  if (backup_ && !backup_->letGo()) {
    notes.push_back(shownName() + ": its backup " + backup_->path() +
                    " cannot be removed: " + reasonOf(errno));
  }
  if (isNew) {
    // Only now may the next writer have it.
    bool closed = descriptor_ < 0 || ::close(std::exchange(descriptor_, -1)) == 0;
    int error = errno;
    if (const int unlocked = lock_ ? lock_->letGo() : 0; unlocked != 0 && closed) {
      closed = false;
      error = unlocked;
    }
    if (!closed) notes.push_back(mayNotLast(error));
  }
  discard();
  return notes;
}

std::string FileReplacement::shownBeside(const std::string& name) const {
  return base::escapeControls((lock_->target().directoryPath() / name).native());
}

std::string FileReplacement::mayNotLast(int error) const {
  return shownName() +
         ": holds the new content, which may not survive a power cut: " + reasonOf(error);
}

void FileReplacement::reserve() {
  const auto size = static_cast<off_t>(inPlace_->size());
  if (!reserves_ || size <= reserved_) return;
  // Until the commit, a signal (one that ends the print, say) lets the room go and gives the file
  // its times again, so that it is left as it was.
  const SignalsDeferred held;
  if (!room_) room_.emplace(locked(), old_.st_size, std::array{old_.st_atim, old_.st_mtim});
  // A full disk then refuses before anything is committed.
  if (::fallocate(locked(), FALLOC_FL_KEEP_SIZE, reserved_, size - reserved_) == 0) {
    reserved_ = size;
  } else if (errno == EOPNOTSUPP) {
    reserves_ = false;
    room_.reset();
  } else {
    fail();
  }
}

void FileReplacement::writeInPlace(std::string_view bytes) {
  reserved_ = 0;
  // Until the file is whole again.
  const SignalsDeferred held;
  // Filled now, or cut back where the old content is put back.
  room_.reset();
  // The bits that the writing took go back before the sync, which makes them last with the content.
  // The backup stays until the old content is let go.
  if (replaceContent(locked(), bytes) && (putBackSetIdBits(locked()), ::fsync(locked()) == 0))
    return;
  const int error = errno;
  if (putBackInPlace()) fail(error);
  backup_->keep();
  state_ = State::kStuck;
  throw std::system_error(error, std::generic_category(),
                          shownName() + ": its old content is kept in " + backup_->path());
}

bool FileReplacement::putBackInPlace() const noexcept {
  // Emptied first, so that the holes of the old content are holes again.
  return ::ftruncate(locked(), 0) == 0 &&
         copyContent(backup_->descriptor(), locked(), old_.st_size) &&
         (putBackSetIdBits(locked()), putBackTimes(), ::fsync(locked()) == 0);
}

void FileReplacement::refuseAsNoDevice() const {
  throw std::system_error(std::make_error_code(std::errc::invalid_argument),
                          shownName() + ": neither a regular file nor a device");
}

void FileReplacement::fail(int error) const {
  throw std::system_error(error, std::generic_category(), shownName());
}

std::string FileReplacement::shownName() const {
  return base::escapeControls(name_.native());
}

}  // namespace varn::host
