#pragma once

#include <cstdint>
#include <string>

/// What the system knows about this process.
namespace varn::util::platform {

std::int32_t processId();

/// The clock ticks that the process has used, cut to 32 bits.
std::int32_t processorClock();

/// The full name of the loaded module that holds `address`; empty if there is none.
std::string moduleFile(const void* address);

/// The full name of the program; empty if the system does not tell.
std::string executableFile();

}  // namespace varn::util::platform
