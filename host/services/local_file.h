#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "files/read_file.h"
#include "services/settings.h"
#include "varnapi/file_system_object.h"

namespace varn::host {

/// A path in this machine's file system. A path with a zero byte in it counts as empty.
/// Belongs to the call that made it; not thread-safe.
class LocalFile final : public IFileSystemObject {
 public:
  LocalFile() = default;
  /// Reads no larger file than the settings allow, and logs why a file cannot be read.
  explicit LocalFile(const Settings& settings) : readLimit_(settings.maxFileSize) {}

  void setPath(std::string_view path) override;
  std::string getFullPath() const override;
  /// Reads nothing but a regular file.
  std::optional<std::string> readFile() const override;
  /// Where a link leads to nothing yet, creates the file there.
  bool createFile() override;
  /// Removes the file that the path leads to, not a link to it; never removes a directory.
  bool remove(bool recursive) override;
  bool checkAccess(AccessMode mode) const override;

 private:
  std::size_t readLimit_ = kDefaultReadLimit;
  /// With slashes.
  std::string path_;
};

}  // namespace varn::host
