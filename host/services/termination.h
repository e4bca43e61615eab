#pragma once

#include "varnapi/export.h"

namespace varn::host {

/// Makes `std::terminate` end the process with `say()` and `_Exit(status)` where it comes of a
/// lack of memory: an exception of it that nothing catches (`std::bad_alloc`, the parser library's
/// own), or no exception at all while memory is short, as where the runtime could not make one.
/// Any other termination, a programming fault among them, is left to the handler installed before.
/// `say` may allocate nothing. Call it once, before any thread is started.
using SayLackOfMemory = void (*)() noexcept;
VARN_EXPORT void endOnLackOfMemory(SayLackOfMemory say, int status);

/// From now on, such a lack of memory says `say()` and ends with `status` in place of what
/// `endOnLackOfMemory` was given, as where the outcome of the work is known and what fails after
/// it changes it no more. Any thread may call it.
VARN_EXPORT void changeLackOfMemoryEnding(SayLackOfMemory say, int status) noexcept;

/// Whether memory is short now: an allocation of the size of an exception fails.
VARN_EXPORT bool memoryIsShort() noexcept;

}  // namespace varn::host
