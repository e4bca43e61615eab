#pragma once

// Replaces `operator new` of the whole test program, so that one chosen allocation fails as where
// memory has run out. Include it in one source of a program only.

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace test_support {

namespace failing_new {
// The allocations that still succeed before one fails; negative where none fails.
inline std::atomic<long> left{-1};
}  // namespace failing_new

/// Runs `run` with its allocation numbered `number` (from 0) failing, and the others succeeding.
/// Answers whether it made fewer allocations than that, so that a sweep over `number` knows where to
/// stop.
template <class Run>
bool failingAllocation(long number, const Run& run) {
  failing_new::left = number;
  try {
    run();
  } catch (...) {
    failing_new::left = -1;
    throw;
  }
  return failing_new::left.exchange(-1) >= 0;
}

}  // namespace test_support

namespace test_support::failing_new {

inline void* allocate(std::size_t size) {
  if (left.load() >= 0 && left.fetch_sub(1) == 0) throw std::bad_alloc();
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}

}  // namespace test_support::failing_new

// What the libraries allocate with `malloc` they give back with `free`, which the compiler cannot
// tell once it has inlined them.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  return test_support::failing_new::allocate(size);
}
void* operator new[](std::size_t size) {
  return test_support::failing_new::allocate(size);
}
// As the library's own do, the forms that answer null; a runtime that replaces them (as the address
// sanitizer's) would otherwise hand out memory that these give back.
void* operator new(std::size_t size, const std::nothrow_t& /*tag*/) noexcept {
  try {
    return test_support::failing_new::allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
}
void operator delete(void* memory) noexcept {
  std::free(memory);
}
void operator delete[](void* memory) noexcept {
  std::free(memory);
}
void operator delete(void* memory, std::size_t /*size*/) noexcept {
  std::free(memory);
}
void operator delete[](void* memory, std::size_t /*size*/) noexcept {
  std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t& /*tag*/) noexcept {
  std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t& /*tag*/) noexcept {
  std::free(memory);
}
