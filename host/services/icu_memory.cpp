/*
 * Routes ICU's memory requests through `malloc`, `realloc` and `free`, and counts those that fail.
 * A caller compares the count before and after a step to learn whether memory ran out in between.
 */
#include "services/icu_memory.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>

#include <unicode/uclean.h>
#include <unicode/utypes.h>

namespace varn::host {
namespace {

constinit std::atomic<std::uint64_t> failed = 0;

void* noted(void* block) noexcept {
  // Relaxed order is enough, since the count guards no other data.
  if (block == nullptr) failed.fetch_add(1, std::memory_order_relaxed);
  return block;
}

// The library asks for no block of size 0.
void* allocate(const void* /*context*/, std::size_t size) noexcept {
  return noted(std::malloc(size));
}

// On failure the old block stays valid and still belongs to the caller.
void* reallocate(const void* /*context*/, void* block, std::size_t size) noexcept {
  return noted(std::realloc(block, size));
}

void release(const void* /*context*/, void* block) noexcept {
  std::free(block);
}

}  // namespace

void watchIcuMemory() {
  // The static's initialiser runs once, so later calls change nothing.
  static const bool kWatched = [] {
    UErrorCode status = U_ZERO_ERROR;
    u_setMemoryFunctions(nullptr, allocate, reallocate, release, &status);
    return U_SUCCESS(status);
  }();
  static_cast<void>(kWatched);
}

std::uint64_t icuAllocationsFailed() noexcept {
  return failed.load(std::memory_order_relaxed);
}

}  // namespace varn::host
