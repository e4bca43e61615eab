#include "files/read_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <string_view>
#include <system_error>

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include "base/text.h"
#include "files/link_target.h"

namespace varn::host {
namespace {

constexpr std::size_t kStepSize = 64 * 1024;

/// `name` as messages show it.
[[noreturn]] void fail(const std::string& name) {
  throw std::system_error(errno, std::generic_category(), name);
}

[[noreturn]] void refuseAsTooLarge(const std::string& name, std::size_t limit) {
  throw std::system_error(std::make_error_code(std::errc::file_too_large),
                          name + ": more than " + std::to_string(limit) + " bytes");
}

/// Makes room for `needed` bytes, as a string would by doubling, but never for more than can be
/// read below the limit: moving to a larger block holds the old one beside it for a while, so that
/// doubling past half of the limit would need twice the limit.
void grow(std::string& bytes, std::size_t needed, std::size_t limit) {
  const std::size_t most = limit < std::numeric_limits<std::size_t>::max() ? limit + 1 : limit;
  std::size_t capacity = std::max(needed, 2 * bytes.capacity());
  if (capacity > most / 2) capacity = most;
  std::string grown;
  grown.reserve(capacity);
  grown.append(bytes);
  bytes.swap(grown);
}

std::string readAll(std::FILE* stream, const std::string& name, std::size_t limit) {
  struct stat status {};
  const bool sizeIsKnown = ::fstat(::fileno(stream), &status) == 0 && S_ISREG(status.st_mode);
  if (sizeIsKnown && static_cast<std::uintmax_t>(status.st_size) > limit) {
    refuseAsTooLarge(name, limit);
  }
  std::string bytes;
  if (sizeIsKnown) bytes.reserve(static_cast<std::size_t>(status.st_size) + 1);
  // Asking for one byte more than there is finds the end at once, and one more than the limit
  // allows finds a file that is too large.
  for (std::size_t step = sizeIsKnown ? status.st_size + 1 : kStepSize; std::feof(stream) == 0;
       step = kStepSize) {
    const std::size_t size = bytes.size();
    step = std::min(step - 1, limit - size) + 1;
    if (size + step > bytes.capacity()) grow(bytes, size + step, limit);
    bytes.resize(size + step);
    bytes.resize(size + std::fread(bytes.data() + size, 1, step, stream));
    if (std::ferror(stream) != 0) fail(name);
    if (bytes.size() > limit) refuseAsTooLarge(name, limit);
  }
  return bytes;
}

/// Whether an open file is one that no name in a directory leads to.
bool hasNoName(int descriptor) {
  struct stat status {};
  return ::fstat(descriptor, &status) == 0 &&
         (S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode) || status.st_nlink == 0);
}

/// Whether the walk ended at a name that only the system's own links show: one in /proc, as of a
/// pipe or a socket, or that of a removed file.
bool isSystemsOwnName(const LinkTarget& target) {
  struct statfs place {};
  return target.name().ends_with(" (deleted)") ||
         (::fstatfs(target.directory(), &place) == 0 && place.f_type == PROC_SUPER_MAGIC);
}

/// Whether the path is that of one of the system's links to an open file of this process, which
/// leads there by no other directory.
bool namesADescriptor(std::string_view path) {
  for (const std::string_view prefix : {"/proc/self/fd/", "/dev/fd/"}) {
    if (path.starts_with(prefix)) {
      path.remove_prefix(prefix.size());
      return !path.empty() && path.find_first_not_of("0123456789") == std::string_view::npos;
    }
  }
  return path == "/dev/stdin";
}

struct Closer {
  void operator()(std::FILE* stream) const { std::fclose(stream); }
};
using Stream = std::unique_ptr<std::FILE, Closer>;

}  // namespace

int openToRead(const std::filesystem::path& file, int flags) {
  // A slash at the end asks for a directory, as "/." does.
  const std::filesystem::path walked = file.native().ends_with('/') ? file / "." : file;
  bool endsAtSystemsLink = false;
  try {
    const LinkTarget target(walked);
    const int descriptor = ::openat(target.directory(), target.name().c_str(), flags | O_NOFOLLOW);
    // A name that has become a link since the walk is refused with ELOOP, not followed.
    if (descriptor >= 0 || errno != ENOENT) return descriptor;
    endsAtSystemsLink = isSystemsOwnName(target);
  } catch (const std::system_error& error) {
    // As where the directory of a removed file is gone too.
    endsAtSystemsLink = error.code().value() == ENOENT && namesADescriptor(file.native());
    if (!endsAtSystemsLink) {
      errno = error.code().value();
      return -1;
    }
  }
  // The walk reads the system's own links as the names they show, which for a pipe, a socket or a
  // removed file lead nowhere; the system still opens what they lead to. No other path is opened
  // so: where a name was not there during the walk, a link planted there since would be followed
  // unchecked.
  if (!endsAtSystemsLink) {
    errno = ENOENT;
    return -1;
  }
  const int descriptor = ::open(file.c_str(), flags);
  if (descriptor < 0 || hasNoName(descriptor)) return descriptor;
  ::close(descriptor);
  errno = ENOENT;
  return -1;
}

namespace {

/// The stream of the file, opened as `openToRead` opens it.
Stream openStream(const std::filesystem::path& file, int flags, const std::string& shown) {
  const int descriptor = openToRead(file, flags);
  if (descriptor < 0) fail(shown);
  Stream stream(::fdopen(descriptor, "rb"));
  if (!stream) {
    const int error = errno;
    ::close(descriptor);
    throw std::system_error(error, std::generic_category(), shown);
  }
  return stream;
}

}  // namespace

std::string readFile(const std::filesystem::path& file, std::size_t limit) {
  const std::string shown = base::escapeControls(file.native());
  const Stream stream = openStream(file, O_RDONLY | O_CLOEXEC, shown);
  return readAll(stream.get(), shown, limit);
}

std::string readStandardInput(std::size_t limit) {
  return readAll(stdin, "standard input", limit);
}

std::string readRegularFile(const std::filesystem::path& file, std::size_t limit) {
  const std::string shown = base::escapeControls(file.native());
  const Stream stream = openStream(file, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, shown);
  struct stat status {};
  if (::fstat(::fileno(stream.get()), &status) != 0) fail(shown);
  if (!S_ISREG(status.st_mode)) {
    throw std::system_error(std::make_error_code(std::errc::invalid_argument),
                            shown + ": not a regular file");
  }
  return readAll(stream.get(), shown, limit);
}

}  // namespace varn::host
