#pragma once

#include <filesystem>
#include <string>

// Both report a failure as `std::system_error`. A regular file is read without being copied again.
namespace varn::host {

std::string readFile(const std::filesystem::path& file);
std::string readStandardInput();

/// Refuses anything but a regular file, and so never waits for a writer.
std::string readRegularFile(const std::filesystem::path& file);

}  // namespace varn::host
