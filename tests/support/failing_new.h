#pragma once

// Makes one chosen allocation of a test program fail as where memory has run out. A program that
// includes it links the `failing_new` objects, which replace its `operator new`.

#include <atomic>

namespace test_support {

namespace failing_new {
// The allocations that still succeed before one fails; negative where none fails.
inline std::atomic<long> left{-1};
}  // namespace failing_new

/// Runs `run` with its allocation numbered `number` (from 0) failing, and the others succeeding.
/// Answers whether it made fewer allocations than that, so that a sweep over `number` knows where
/// to stop.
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
