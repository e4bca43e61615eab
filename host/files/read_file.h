#pragma once

#include <filesystem>
#include <string>

// Both report a failure as `std::system_error`. A regular file is read without being copied again.
namespace varn::host {

std::string readFile(const std::filesystem::path& file);
std::string readStandardInput();

}  // namespace varn::host
