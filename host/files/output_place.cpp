/*
 * Names, syncs and moves the files from which an output is made, and words the messages about that
 * output. The free functions work on open descriptors and on names within one directory.
 * `syncNames` returns its error, while `dropInheritedAccessList` and `renameAnew` answer false and
 * leave the reason in `errno`, which must be read before another call changes it. `OutputPlace`
 * keeps the lock together with the escaped name, and its `fail` and `refuse` turn such an error
 * into an exception that begins with that name.
 */
#include "files/output_place.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <utility>

#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "base/text.h"

namespace varn::host {
namespace {

constexpr std::string_view kLetters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

}  // namespace

std::string reasonOf(int error) {
  std::string words;
  appendReason(words, error);
  return words;
}

void appendReason(std::string& words, int error) {
  // The same words as the error category's, which are always built anew.
  if (const char* known = ::strerrordesc_np(error)) {
    words.append(known);
  } else {
    words.append(std::generic_category().message(error));
  }
}

int syncNames(int directory, int file) {
  if (::fsync(directory) == 0) return 0;
  // Some file systems sync no directory, and say so.
  if (errno == EINVAL) return 0;
  // One that may not be read cannot be synced alone, but with its file system.
  if (errno == EBADF && ::syncfs(file) == 0) return 0;
  return errno;
}

// A file that has no list (ENODATA) counts as success, as there is nothing to take away.
bool dropInheritedAccessList(int file) {
  return ::fremovexattr(file, "system.posix_acl_access") == 0 || errno == ENODATA ||
         errno == EOPNOTSUPP;
}

std::string cutName(const std::string& name, std::size_t room) {
  std::size_t kept = std::min(name.size(), NAME_MAX - room);
  constexpr unsigned char kContinuation = 0x80;
  constexpr unsigned char kContinuationMask = 0xC0;
  // `name[kept]` is the first byte left out; while it continues a character, the cut would split
  // that character, so it moves back. With 254 letters, a two-byte "é" and `room` 0, `kept` starts
  // at 255, on the second byte of "é", and ends at 254. A name that fits whole is not touched.
  while (kept > 0 && kept < name.size() &&
         (static_cast<unsigned char>(name[kept]) & kContinuationMask) == kContinuation) {
    --kept;
  }
  return name.substr(0, kept);
}

std::string randomLetters() {
  std::random_device random;
  std::uniform_int_distribution<std::size_t> letter(0, kLetters.size() - 1);
  std::string letters;
  for (std::size_t count = 0; count < kRandomLetters; ++count) letters += kLetters[letter(random)];
  return letters;
}

std::string temporaryName(const std::string& name) {
  const std::string number = std::to_string(std::random_device()());
  constexpr std::string_view kMark = ".varn-";
  constexpr std::string_view kEnd = ".tmp";
  // The room is what surrounds NAME: with ten digits 1 + 6 + 10 + 4 = 21 bytes, which leaves 234
  // of 255 for NAME.
  return '.' + cutName(name, 1 + kMark.size() + number.size() + kEnd.size())
                   .append(kMark)
                   .append(number)
                   .append(kEnd);
}

std::filesystem::path temporaryDirectory() {
  const char* directory = std::getenv("TMPDIR");
  // An empty `TMPDIR` counts as unset.
  return directory != nullptr && *directory != '\0' ? directory : "/tmp";
}

bool renameAnew(int directory, const char* from, const char* to, bool& left) {
  left = false;
  if (::renameat2(directory, from, directory, to, RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system that cannot rename so may still refuse a second name that is taken.
  if (::linkat(directory, from, directory, to, 0) != 0) {
    if (errno != EPERM && errno != EOPNOTSUPP) return false;
    // One that gives no second name either is asked first.
    struct stat taken {};
    // A successful look means that the name is taken, so `errno` is set for the caller and also
    // stops the renaming below, which goes ahead only on ENOENT.
    if (::fstatat(directory, to, &taken, AT_SYMLINK_NOFOLLOW) == 0) errno = EEXIST;
    return errno == ENOENT && ::renameat(directory, from, directory, to) == 0;
  }
  // Both names lead to the file now, and removing the first completes the move.
  if (::unlinkat(directory, from, 0) == 0) return true;
  // Kept because the second removal may overwrite `errno`, and the caller is to learn why the
  // first failed.
  const int error = errno;
  left = ::unlinkat(directory, to, 0) != 0;
  errno = error;
  return false;
}

OutputPlace::OutputPlace(const std::filesystem::path& name)
    : lock_(name), shown_(base::escapeControls(name.native())) {}

OutputPlace::OutputPlace(const std::filesystem::path& name, OutputLock lock)
    : lock_(std::move(lock)), shown_(base::escapeControls(name.native())) {}

std::string OutputPlace::shownDirectory() const {
  return base::escapeControls(lock_.target().directoryPath().native());
}

std::string OutputPlace::beside(std::string_view name) const {
  return base::escapeControls((lock_.target().directoryPath() / name).native());
}

std::string OutputPlace::says(std::string_view words) const {
  return shown_ + ": " + std::string(words);
}

std::string OutputPlace::leftBehind(std::string_view what, const std::string& path,
                                    int error) const {
  std::string words = leftBehindWithoutReason(what, path);
  appendReason(words, error);
  return words;
}

std::string OutputPlace::leftBehindWithoutReason(std::string_view what,
                                                 const std::string& path) const {
  // `path` goes in as it stands, whereas `beside` escapes the paths that it builds.
  return shown_ + ": " + std::string(what) + " is left in " + path + ", which cannot be removed: ";
}

std::string OutputPlace::mayNotLast(int error) const {
  return says("holds the new content, which may not survive a power cut: " + reasonOf(error));
}

void OutputPlace::fail(int error) const {
  throw std::system_error(error, std::generic_category(), shown_);
}

void OutputPlace::refuse(int error, std::string_view words) const {
  // The exception adds the system's words for `error` to its text itself, so `words` need not hold
  // them.
  throw std::system_error(error, std::generic_category(), says(words));
}

}  // namespace varn::host
