#pragma once

#include <memory_resource>

namespace varn::util::platform {

/// Heap memory for an arena that may grow to many megabytes. Large blocks are put on the system's
/// huge pages where it has them: touching fresh memory page by page otherwise costs about as much
/// as filling it. Thread-safe. No static object may hold memory from it.
std::pmr::memory_resource* bulkMemory();

}  // namespace varn::util::platform
