#pragma once

#include <cstdlib>
#include <fstream>
#include <string>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varn::host {

/// A file system of 64 KiB mounted at `path`, which exists, for as long as it lives; none where
/// this process may not mount one.
class SmallFileSystem {
 public:
  explicit SmallFileSystem(const std::string& path) : path_(path) {
    mounted_ = ::mount("tobrix-test", path.c_str(), "tmpfs", 0, "size=64k") == 0;
  }
  SmallFileSystem(const SmallFileSystem&) = delete;
  SmallFileSystem& operator=(const SmallFileSystem&) = delete;
  ~SmallFileSystem() {
    if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
  }

  bool mounted() const { return mounted_; }

  void fill() const {
    std::ofstream(path_ + "/filler", std::ios::binary) << std::string(128 * 1024, 'x');
  }
  void makeReadOnly() const {
    ::mount(nullptr, path_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr);
  }

 private:
  std::string path_;
  bool mounted_;
};

/// A disk of 8 MiB on which room can be kept for a file (ext4, whose `fallocate` keeps what it took
/// when the disk runs out), in the image file `image`, mounted at `path`, which exists, for as long
/// as it lives; none where this process may not make or mount one.
class SmallDisk {
 public:
  static constexpr off_t kSize = off_t{8} << 20;

  SmallDisk(const std::string& image, const std::string& path) : path_(path) {
    const std::string make =
        "truncate -s " + std::to_string(kSize) + " '" + image + "' && mkfs.ext4 -q -F '" + image +
        "' >/dev/null 2>&1 && mount -o loop '" + image + "' '" + path + "' 2>/dev/null";
    mounted_ = std::system(make.c_str()) == 0;
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  ~SmallDisk() {
    // The loop device goes with the last use of the mount.
    if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
  }

  bool mounted() const { return mounted_; }

  /// Fills the disk but for about `bytes` that room may still be kept in: what ext4 keeps for
  /// itself, a file's room may not take either.
  void leaveFree(off_t bytes) const {
    const std::string filler = path_ + "/filler";
    const int file = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    // Runs out, keeping all that it took.
    ::fallocate(file, 0, 0, kSize);
    struct stat filled {};
    ::fstat(file, &filled);
    ::ftruncate(file, filled.st_size > bytes ? filled.st_size - bytes : 0);
    ::close(file);
  }

 private:
  std::string path_;
  bool mounted_;
};

}  // namespace varn::host
