#include "services/termination.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <sys/resource.h>

namespace varn::host {
namespace {

constexpr int kStatus = 2;

void say() noexcept {
  std::fputs("not enough memory\n", stderr);
}

/// Leaves this process so little memory that not even an exception can be made.
void useUpMemory() {
  // Kept, so that the heap stays full.
  static std::vector<void*>* const taken = new std::vector<void*>(1 << 20);
  const rlimit none{.rlim_cur = 0, .rlim_max = RLIM_INFINITY};
  ::setrlimit(RLIMIT_AS, &none);
  for (void*& block : *taken) {
    block = std::malloc(64);
    if (block == nullptr) return;
  }
}

[[noreturn]] void throwBadAlloc() {
  throw std::bad_alloc();
}

[[noreturn]] void destroyAJoinableThread() {
  {
    std::thread running([] { ::pause(); });
  }
  std::abort();
}

TEST(Termination, EndsAsForLackOfMemoryOnlyWhereMemoryRanOutNotWhereThreadsAreMisused) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // A programming fault that terminates without an exception is no lack of memory.
  EXPECT_EXIT(
      {
        endOnLackOfMemory(say, kStatus);
        destroyAJoinableThread();
      },
      testing::KilledBySignal(SIGABRT), testing::Not(testing::HasSubstr("not enough memory")));
  EXPECT_EXIT(
      {
        endOnLackOfMemory(say, kStatus);
        []() noexcept { throwBadAlloc(); }();
      },
      testing::ExitedWithCode(kStatus), "^not enough memory\n$");
}

TEST(Termination, EndsAsForLackOfMemoryWhereNotEvenAnExceptionCanBeMade) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        endOnLackOfMemory(say, kStatus);
        useUpMemory();
        std::terminate();
      },
      testing::ExitedWithCode(kStatus), "^not enough memory\n$");
}

void saySettled() noexcept {
  std::fputs("0: success\n", stderr);
}

// Once the outcome is known, a lack of memory that ends the process says it, not a failure.
TEST(Termination, EndsWithTheOutcomeSettledBeforeMemoryRanOutNotWhereThreadsAreMisused) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        endOnLackOfMemory(say, kStatus);
        changeLackOfMemoryEnding(saySettled, 0);
        []() noexcept { throwBadAlloc(); }();
      },
      testing::ExitedWithCode(0), "^0: success\n$");
  // Any other termination stays what it was.
  EXPECT_EXIT(
      {
        endOnLackOfMemory(say, kStatus);
        changeLackOfMemoryEnding(saySettled, 0);
        destroyAJoinableThread();
      },
      testing::KilledBySignal(SIGABRT), testing::Not(testing::HasSubstr("success")));
}

}  // namespace
}  // namespace varn::host
