/*
 * Writes straight to a character or block device through one descriptor, which is opened and
 * checked on construction and closed by whichever of `makeReady`, `letGo` or the destructor comes
 * first.
 */
#include "files/output_device.h"

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/file_copy.h"

namespace varn::host {

DeviceOutput::DeviceOutput(OutputPlace& place) : Output(place) {
  // Each byte is there as soon as it is written.
  contents_.set(OutputContents::AtName::kNew, OutputContents::Old::kGone,
                OutputContents::New::kAtName);
  // Without O_NONBLOCK, opening a FIFO that has no reader would hang here, before `open` can
  // refuse it.
  descriptor_ = ::openat(place_.directory(), place_.name(),
                         O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW);
  if (descriptor_ < 0) place_.fail();
  // The destructor does not run for a constructor that throws.
  try {
    open();
  } catch (...) {
    ::close(descriptor_);
    throw;
  }
}

void DeviceOutput::open() const {
  struct stat opened {};
  // Asks the descriptor, not the name, which may meanwhile stand for something else.
  if (::fstat(descriptor_, &opened) != 0) place_.fail();
  if (!S_ISCHR(opened.st_mode) && !S_ISBLK(opened.st_mode)) {
    place_.refuse(EINVAL, kNeitherFileNorDevice);
  }
  // Writes wait for the device, as they do for a file.
  const int flags = ::fcntl(descriptor_, F_GETFL);
  if (flags < 0 || ::fcntl(descriptor_, F_SETFL, flags & ~O_NONBLOCK) != 0) place_.fail();
}

DeviceOutput::~DeviceOutput() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

// NOLINTNEXTLINE(readability-make-member-function-const): changes the device.
void DeviceOutput::write(std::string_view bytes) {
  if (!writeAll(descriptor_, bytes)) place_.fail();
}

void DeviceOutput::makeReady() {
  // The member is -1 before the result is known, so a failed close is not repeated later.
  if (::close(std::exchange(descriptor_, -1)) != 0) place_.fail();
}

std::vector<std::string> DeviceOutput::letGo() {
  if (descriptor_ >= 0) ::close(std::exchange(descriptor_, -1));
  return {};
}

}  // namespace varn::host
