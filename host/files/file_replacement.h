#pragma once

#include <filesystem>
#include <string_view>

namespace varn::host {

/// Gives a file new content so that it holds either all of the old or all of the new: the bytes go
/// to a temporary file beside it, which takes its place on `commit` and is removed otherwise.
///
/// An existing file keeps its permissions, a link keeps pointing to it, and one that is
/// write-protected is refused. A device, which cannot be replaced, is written directly; a pipe or a
/// socket, which might wait for a reader, is refused. Nothing waits for the other end to open.
/// Every operation reports a failure as `std::system_error`.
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
  void prepare();
  void openDevice();
  /// Closes what is open and removes the temporary file.
  void discard() noexcept;
  [[noreturn]] void refuseAsNoDevice() const;
  [[noreturn]] void fail() const;

  /// As it was given, for messages.
  std::filesystem::path name_;
  std::filesystem::path target_;
  /// Empty when there is nothing to rename or remove.
  std::filesystem::path temporary_;
  int descriptor_ = -1;
};

}  // namespace varn::host
