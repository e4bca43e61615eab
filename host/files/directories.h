#pragma once

#include <filesystem>

#include "varnapi/export.h"

/// The directories in which the host makes its files.
namespace varn::host {

/// Opens a directory to work in, relative to `from` (or AT_FDCWD) as `openat` does; where it may
/// only be searched, not read, only as a place (O_PATH), which cannot be synced. Answers -1 with
/// errno where it cannot be opened.
VARN_EXPORT int openDirectoryAt(int from, const char* path);

/// Opens the directory to which `path` leads, as `openDirectoryAt` opens it, with every link on the
/// way followed as `util::platform::LinkTarget` follows it. Answers -1 with errno where it cannot
/// be opened or the walk refuses, but throws the walk's `util::platform::Refusal`, whose words say
/// more than errno could.
VARN_EXPORT int openDirectory(const std::filesystem::path& path);

/// Whether names may be made in the directory but never removed nor renamed, as where it is marked
/// append-only (chattr +a): a file made there to be renamed or removed later would stay. False
/// where the system cannot tell.
VARN_EXPORT bool keepsEveryName(int directory);

}  // namespace varn::host
