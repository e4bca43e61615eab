#pragma once

#include <fstream>
#include <string>

#include <sys/mount.h>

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

}  // namespace varn::host
