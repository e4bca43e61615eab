#pragma once

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace varn::host {

/// Gives a file new content so that it holds either all of the old or all of the new: the bytes go
/// to a temporary file beside it, which takes its place on `commit` and is removed otherwise.
///
/// An existing file keeps its owner, group and mode, a link keeps pointing to it (or to where it
/// will be, if it is not yet), and one that is write-protected is refused. Where a new file would
/// lose the owner, or leave a second name of the file (a hard link) with the old content, or may
/// not be made in the directory, the bytes are kept until `commit` and written into the file
/// itself; when they do not all get there, the old ones are put back. A device, which cannot be
/// replaced, is written directly; a pipe or a socket, which might wait for a reader, is refused.
/// Nothing waits for the other end to open. Every operation reports a failure as
/// `std::system_error`.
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
  void prepare();
  void openDevice();
  /// Closes what is open and removes the temporary file.
  void discard() noexcept;
  [[noreturn]] void refuseAsNoDevice() const;
  void writeInPlace(std::string_view bytes);
  [[noreturn]] void fail(int error = errno) const;
  /// The name for messages, with a zero byte shown as "\0".
  std::string shownName() const;

  /// As it was given, for messages.
  std::filesystem::path name_;
  /// At the end of any links.
  std::filesystem::path target_;
  /// Empty when there is nothing to rename or remove.
  std::filesystem::path temporary_;
  int descriptor_ = -1;
  /// The new content, while it waits to be written in place.
  std::optional<std::string> inPlace_;
};

}  // namespace varn::host
