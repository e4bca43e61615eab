#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "varnapi/export.h"

// All report a failure as `std::system_error`, whose text begins with the name, its control
// characters escaped, and refuse a file of more than `limit` bytes, of which they read at most one
// byte more. A regular file is read without being copied again.
namespace varn::host {

/// 1 GiB.
inline constexpr std::size_t kDefaultReadLimit = std::size_t{1} << 30;

VARN_EXPORT std::string readFile(const std::filesystem::path& file,
                                 std::size_t limit = kDefaultReadLimit);
VARN_EXPORT std::string readStandardInput(std::size_t limit = kDefaultReadLimit);

/// Refuses anything but a regular file, and so never waits for a writer.
VARN_EXPORT std::string readRegularFile(const std::filesystem::path& file,
                                        std::size_t limit = kDefaultReadLimit);

}  // namespace varn::host
