#pragma once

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

/// Whether an existing regular file can be opened for reading and writing while nobody else holds a
/// lock on it. A device is shared by nature and so counts as free without being opened; a pipe or a
/// socket, whose opening may wait for the other end, never does. Neither creates nor changes the
/// file, and never waits.
bool canOpenExclusively(std::string_view path);

}  // namespace varn::util::platform
