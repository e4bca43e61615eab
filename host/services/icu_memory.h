#pragma once

#include <cstdint>

namespace varn::host {

/// Has the Unicode library (ICU) allocate through the host, so that a failed allocation is known
/// where it happens: where the library's caller, the parser library above all, makes of it
/// another failure or none, the host can still say that memory ran out. Its blocks are those of
/// `malloc`, so that blocks it took before are freed alike. Once; call it before the library is
/// used by more than one thread. Thread-safe afterwards.
void watchIcuMemory();

/// How many of the library's allocations have failed since `watchIcuMemory`. Any thread.
std::uint64_t icuAllocationsFailed() noexcept;

}  // namespace varn::host
