/*
 * Moves bytes between descriptors in loops that go on after a short transfer. `copyContent` finds
 * each stretch of data in the source and passes it to `copyRange`, which lets the kernel copy and
 * leaves what the kernel refuses to `copyThroughBuffer`.
 */
#include "files/file_copy.h"

#include <algorithm>
#include <array>
#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace varn::host {
namespace {

constexpr std::size_t kCopyBufferSize = 64 * 1024;

/// Where the kernel does not copy between the two.
bool copyThroughBuffer(int from, int to, off_t offset, off_t length) {
  std::array<char, kCopyBufferSize> buffer;
  while (length > 0) {
    const ssize_t read = ::pread(
        from, buffer.data(), std::min<off_t>(length, static_cast<off_t>(buffer.size())), offset);
    // The file ended before `length` bytes were read, which sets no errno by itself.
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
  // The kernel advances both with each copy, so `in` and `length` tell the fallback where to
  // resume.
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

}  // namespace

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

bool replaceContent(int descriptor, std::string_view bytes, bool& written) {
  written = false;
  for (off_t offset = 0; offset < static_cast<off_t>(bytes.size());) {
    const ssize_t done = ::pwrite(descriptor, bytes.data() + offset, bytes.size() - offset, offset);
    if (done >= 0) {
      offset += done;
    } else if (errno != EINTR) {
      return false;
    }
  }
  // The cut comes last: where 4 bytes replace 10, the old bytes 4 to 9 stay until then.
  written = true;
  return ::ftruncate(descriptor, static_cast<off_t>(bytes.size())) == 0;
}

// Holes are skipped, not filled with zeros, so `to` must hold no data there beforehand.
bool copyContent(int from, int to, off_t size) {
  for (off_t start = 0; start < size;) {
    const off_t data = ::lseek(from, start, SEEK_DATA);
    // No data from `start` on: what remains is a hole, which `ftruncate` below makes by setting
    // the size.
    if (data < 0 && errno == ENXIO) break;
    const off_t hole = data < 0 ? -1 : ::lseek(from, data, SEEK_HOLE);
    if (hole < 0) return false;
    if (data >= size) break;
    // With `size` 10000 and data from 8192 to 12288, this copies 1808 bytes.
    if (!copyRange(from, to, data, std::min(hole, size) - data)) return false;
    start = hole;
  }
  return ::ftruncate(to, size) == 0;
}

}  // namespace varn::host
