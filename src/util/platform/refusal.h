#pragma once

#include <string>
#include <string_view>
#include <system_error>
#include <utility>

namespace varn::util::platform {

/// A refusal whose text is given whole, where the system's reason alone would not say why; the
/// text ends in that reason. Callers that name what was refused put the name before it.
class Refusal : public std::system_error {
 public:
  Refusal(int error, std::string text)
      : std::system_error(error, std::generic_category()), text_(std::move(text)) {}

  const char* what() const noexcept override { return text_.c_str(); }

 private:
  std::string text_;
};

/// "WHAT, in a directory that all may write": why a file or a link of another user is not taken
/// in a directory that all may write and that keeps each name to its owner (as /tmp).
inline std::string inDirectoryThatAllMayWrite(std::string_view what) {
  return std::string(what).append(", in a directory that all may write");
}

/// Why what a name leads to is no place for an output: a pipe or a socket, which may wait for the
/// other end, or what is neither a file nor a device.
inline constexpr std::string_view kNeitherFileNorDevice = "neither a regular file nor a device";

/// Why a file is not written while another holds its lock (`flock`) for longer than is waited.
inline constexpr std::string_view kLockedElsewhere = "locked by another process";

/// Why an output that one of the system's own links names is refused where its file has no name:
/// "the file that it leads to has been removed".
inline constexpr std::string_view kLeadsToRemovedFile =
    "the file that it leads to has been removed";

}  // namespace varn::util::platform
