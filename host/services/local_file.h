#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "varnapi/file_system_object.h"

namespace varn::host {

/// A path in this machine's file system. A path with a zero byte in it counts as empty.
/// Belongs to the call that made it; not thread-safe.
class LocalFile final : public IFileSystemObject {
 public:
  void setPath(std::string_view path) override;
  std::string getFullPath() const override;
  std::optional<std::string> readFile() const override;
  bool createFile() override;
  /// Never removes a directory.
  bool remove(bool recursive) override;
  bool checkAccess(AccessMode mode) const override;

 private:
  /// With slashes.
  std::string path_;
};

}  // namespace varn::host
