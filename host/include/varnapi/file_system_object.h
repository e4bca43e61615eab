#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "varnapi/factory.h"

namespace varn {

enum class AccessMode { kExists = 0, kWritable = 2 };

/// A path in the host's file system, on which all operations work. Belongs to the call that
/// obtained it.
class IFileSystemObject {
 public:
  static constexpr FactoryId kFactoryId = FactoryId::kFileSystemObject;
  using Factory = std::unique_ptr<IFileSystemObject> (*)(const HostContext&);

  virtual ~IFileSystemObject() = default;

  /// Takes slashes and backslashes alike.
  virtual void setPath(std::string_view path) = 0;

  /// The absolute path; empty for an empty one.
  virtual std::string getFullPath() const = 0;

  /// The file's bytes; none when it cannot be read.
  virtual std::optional<std::string> readFile() const = 0;

  /// Answers whether an empty file can be created where there is none. A host may answer so without
  /// a file appearing at the name (the stand-in host does), so the caller counts on none being
  /// there afterwards, and removes what it tried at once.
  virtual bool createFile() = 0;

  /// Removes what the path names, and answers whether it did. The plug-in removes only single
  /// files.
  virtual bool remove(bool recursive) = 0;

  virtual bool checkAccess(AccessMode mode) const = 0;
};

}  // namespace varn
