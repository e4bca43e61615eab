#pragma once

#include <utility>

#include <unistd.h>

namespace varn::util::platform {

/// A file descriptor, closed when it goes, however that comes about. Owns the descriptor; not
/// thread-safe.
class Descriptor {
 public:
  Descriptor() = default;
  /// Takes `descriptor`, or none where it is negative.
  explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
  Descriptor(Descriptor&& other) noexcept : descriptor_(other.release()) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    std::swap(descriptor_, other.descriptor_);
    return *this;
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }

  /// -1 where there is none.
  int get() const { return descriptor_; }
  /// Gives the descriptor up, to be closed by the caller.
  int release() { return std::exchange(descriptor_, -1); }

 private:
  int descriptor_ = -1;
};

}  // namespace varn::util::platform
