#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

/// The system's file calls. Paths may come in either notation and go out in the system's; `error`
/// holds the system's code after a failure.
namespace varn::util::platform {

/// What the path names once links are followed. A path with a zero byte in it is an invalid
/// argument.
std::filesystem::file_type fileType(std::string_view path, std::error_code& error);

/// Absolute and lexically normal.
std::string absolutePath(std::string_view path, std::error_code& error);

std::string currentDirectory(std::error_code& error);
std::string tempDirectory(std::error_code& error);

/// How long a writer waits for a file that another process holds with `flock`, before it leaves the
/// file as it is.
inline constexpr std::chrono::seconds kLongestLockWait{3};

/// Whether an existing regular file can be opened for writing (and reading, where it may be read)
/// and locked with `flock` within `wait`; the lock is let go at once. The path is walked as
/// `LinkTarget` walks it, and no file that the walk refuses is opened. A device is shared by nature
/// and so counts as free without being opened; a pipe or a socket, whose opening may wait for the
/// other end, never does. Neither creates nor changes the file, and waits for nothing but another's
/// lock. Where it answers false, `why`, if given, says why, without the name.
bool canOpenExclusively(std::string_view path, std::chrono::milliseconds wait,
                        std::string* why = nullptr);

}  // namespace varn::util::platform
