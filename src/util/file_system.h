#pragma once

#include <string>

#include "util/path.h"

/// What the system knows about paths. Failures throw `varn::exception::VarnException`.
namespace varn::util {

enum class FileType {
  /// Does not exist, or cannot: the empty path and overlong names are missing too.
  kMissing = 0,
  /// A regular file.
  kFile = 2,
  kDirectory = 3,
  /// A device, a pipe or a socket: there is something, but no file to read as a whole.
  kOther = 4,
};

FileType getFileType(const Path& path);
bool exists(const Path& path);

/// Absolute and without "." and ".."; the file need not exist, and links are not followed.
Path canonicalPath(const Path& path);

/// The canonical path behind the long-path prefix `\\?\`.
std::u16string toLongPathUtf16(const Path& path);

/// The UTF-8 text of a zero-terminated path; empty for null.
std::string fromUtf16Path(const char16_t* path);

Path getCurrentDirectory();

/// Ends with a backslash.
Path getTempDirectory();

/// The loaded module that holds `address`, or this library for null; empty if there is none.
Path getModulePath(const void* address);
Path getModuleDirectory(const void* address);

/// Empty if the system does not tell.
Path getExecutablePath();

}  // namespace varn::util
