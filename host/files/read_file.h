#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "varnapi/export.h"

// All report a failure as `std::system_error`, whose text begins with the name, its control
// characters escaped, and a lack of memory, the system's too (ENOMEM), as `std::bad_alloc`; open
// the file as `openToRead` does, and refuse a file of more than `limit` bytes, of which they read
// at most one byte more. A regular file is read without being copied
// again.
namespace varn::host {

/// Opens `file` with `flags` (O_NOFOLLOW among them is meaningless) as the system would where links
/// are protected: every link on the way is followed as `LinkTarget` follows it, so that no other
/// user's link in a directory that all may write and that keeps each name to its owner (as /tmp)
/// leads there, unless the directory is that user's (EACCES). One of the system's own links (as
/// /dev/stdin or /proc/self/fd/N) is opened as the system opens it, as the very file that it
/// stands for, though that be a pipe or removed, never by the name that its text shows. Answers -1
/// with errno where it cannot be opened; throws the walk's `util::platform::Refusal`, whose words
/// say more than errno could, without the name.
VARN_EXPORT int openToRead(const std::filesystem::path& file, int flags);

/// 1 GiB.
inline constexpr std::size_t kDefaultReadLimit = std::size_t{1} << 30;

VARN_EXPORT std::string readFile(const std::filesystem::path& file,
                                 std::size_t limit = kDefaultReadLimit);
VARN_EXPORT std::string readStandardInput(std::size_t limit = kDefaultReadLimit);

/// Refuses anything but a regular file, and so never waits for a writer.
VARN_EXPORT std::string readRegularFile(const std::filesystem::path& file,
                                        std::size_t limit = kDefaultReadLimit);

}  // namespace varn::host
