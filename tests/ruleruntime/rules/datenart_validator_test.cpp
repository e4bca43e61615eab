#include "ruleruntime/rules/datenart_validator.h"

#include <cstdlib>
#include <fstream>
#include <new>
#include <utility>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include "ruleruntime/rules/tiny_2024/data_type.h"

namespace tiny_2024 {
namespace {

/// Every block that could still be had, in a chain, until `release`.
class MemoryHoard {
 public:
  /// Leaves the process no room to grow beyond what it holds now, and takes what is left of it.
  MemoryHoard() {
    ::getrlimit(RLIMIT_AS, &limit_);
    long pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    const rlimit bound{.rlim_cur = static_cast<rlim_t>(pages * ::sysconf(_SC_PAGESIZE)),
                       .rlim_max = limit_.rlim_max};
    ::setrlimit(RLIMIT_AS, &bound);
    for (std::size_t size = std::size_t{1} << 20; size >= sizeof(Block); size /= 2) {
      while (void* const block = std::malloc(size)) {
        blocks_ = new (block) Block{blocks_};
      }
    }
  }

  MemoryHoard(const MemoryHoard&) = delete;
  MemoryHoard& operator=(const MemoryHoard&) = delete;
  ~MemoryHoard() { release(); }

  void release() {
    while (blocks_ != nullptr) std::free(std::exchange(blocks_, blocks_->next));
    ::setrlimit(RLIMIT_AS, &limit_);
  }

 private:
  struct Block {
    Block* next;
  };

  rlimit limit_{};
  Block* blocks_ = nullptr;
};

constexpr int kThrewAndWasBuiltLater = 3;

/// Building on first use under lack of memory, then once there is room again.
[[noreturn]] void buildWithoutRoomThenWithIt() {
  const vr::DatenartValidator validator(kDatenart);
  MemoryHoard hoard;
  try {
    validator.getMeta();
  } catch (const std::bad_alloc&) {
    hoard.release();
    std::_Exit(validator.getMeta().getName() == "demo_7_2024_45.0.0" ? kThrewAndWasBuiltLater : 1);
  }
  std::_Exit(2);
}

TEST(DatenartValidatorDeathTest, ThrowsALackOfMemoryWhileBuildingAndBuildsOnTheNextCall) {
  // In a process of its own that has unwound nothing yet: the fault lay in what the first
  // exception to pass through the C library has to load.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(buildWithoutRoomThenWithIt(), testing::ExitedWithCode(kThrewAndWasBuiltLater), "");
}

}  // namespace
}  // namespace tiny_2024
