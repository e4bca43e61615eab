#include "files/read_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <new>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/text.h"
#include "util/platform/link_target.h"
#include "util/platform/refusal.h"

namespace varn::host {
namespace {

constexpr std::size_t kStepSize = 64 * 1024;

/// `name` as messages show it.
[[noreturn]] void fail(const std::string& name, int error = errno) {
  if (error == ENOMEM) throw std::bad_alloc();
  throw std::system_error(error, std::generic_category(), name);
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

struct Closer {
  void operator()(std::FILE* stream) const { std::fclose(stream); }
};
using Stream = std::unique_ptr<std::FILE, Closer>;

}  // namespace

int openToRead(const std::filesystem::path& file, int flags) {
  // A slash at the end asks for a directory, as "/." does.
  const std::filesystem::path walked = file.native().ends_with('/') ? file / "." : file;
  try {
    using util::platform::LinkTarget;
    return LinkTarget(walked, LinkTarget::AtTheEnd::kKeepSystemsLink).open(flags);
  } catch (const util::platform::Refusal&) {
    throw;
  } catch (const std::system_error& error) {
    errno = error.code().value();
    return -1;
  }
}

namespace {

/// The stream of the file, opened as `openToRead` opens it.
Stream openStream(const std::filesystem::path& file, int flags, const std::string& shown) {
  int descriptor = -1;
  try {
    descriptor = openToRead(file, flags);
  } catch (const util::platform::Refusal& refusal) {
    throw util::platform::Refusal(refusal.code().value(), shown + ": " + refusal.what());
  }
  if (descriptor < 0) fail(shown);
  Stream stream(::fdopen(descriptor, "rb"));
  if (!stream) {
    const int error = errno;
    ::close(descriptor);
    fail(shown, error);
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
