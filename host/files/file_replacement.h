#pragma once

#include <filesystem>
#include <string_view>

namespace varn::host {

/// Gives a file new content so that it holds either all of the old or all of the new: the bytes go
/// to a temporary file beside it, which takes its place on `commit` and is removed otherwise.
///
/// An existing file keeps its permissions, a link keeps pointing to it, and one that is
/// write-protected is refused. A device or a pipe, which cannot be replaced, is written directly.
/// Every operation reports a failure as `std::system_error`.
/// Belongs to the code that writes the file; not thread-safe.
class FileReplacement {
 public:
  explicit FileReplacement(const std::filesystem::path& target);
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;
  ~FileReplacement();

  /// Appends to the new content.
  void write(std::string_view bytes);

  /// Requires that it has not been called before.
  void commit();

 private:
  [[noreturn]] void fail() const;

  std::filesystem::path target_;
  /// Empty when there is nothing to rename or remove.
  std::filesystem::path temporary_;
  int descriptor_ = -1;
};

}  // namespace varn::host
