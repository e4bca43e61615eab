#include "services/termination.h"

#include <atomic>
#include <cstdlib>
#include <exception>
#include <new>

#include <xercesc/util/OutOfMemoryException.hpp>

namespace varn::host {
namespace {

constinit std::terminate_handler before = nullptr;
constinit std::atomic<SayLackOfMemory> sayLackOfMemory = nullptr;
constinit std::atomic<int> lackOfMemoryStatus = 0;

/// Whether the exception that ends the process, if any, tells of a lack of memory.
bool endsForLackOfMemory() noexcept {
  const std::exception_ptr current = std::current_exception();
  // The runtime terminates without one where it could not make the exception, but so do a
  // joinable thread that is destroyed and a `throw;` outside a handler.
  if (!current) return memoryIsShort();
  try {
    std::rethrow_exception(current);
  } catch (const std::bad_alloc&) {
    return true;
  } catch (const xercesc::OutOfMemoryException&) {
    return true;
  } catch (...) {
    return false;
  }
}

[[noreturn]] void terminate() noexcept {
  if (endsForLackOfMemory()) {
    sayLackOfMemory.load()();
    std::_Exit(lackOfMemoryStatus);
  }
  if (before != nullptr) before();
  std::abort();
}

}  // namespace

bool memoryIsShort() noexcept {
  // More than the runtime asks for an exception and its header, which failed where it gave up;
  // small enough to come from the heap that failed, not from a mapping of its own.
  constexpr std::size_t kProbe = 1024;
  void* const probe = std::malloc(kProbe);
  std::free(probe);
  return probe == nullptr;
}

void endOnLackOfMemory(SayLackOfMemory say, int status) {
  changeLackOfMemoryEnding(say, status);
  before = std::set_terminate(terminate);
}

void changeLackOfMemoryEnding(SayLackOfMemory say, int status) noexcept {
  // The status first: the handler that meets the new words ends with their status.
  lackOfMemoryStatus = status;
  sayLackOfMemory = say;
}

}  // namespace varn::host
