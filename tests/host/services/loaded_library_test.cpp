#include "services/loaded_library.h"

#include <filesystem>
#include <iterator>
#include <new>
#include <stdexcept>

#include <gmock/gmock.h>
#include <xercesc/util/OutOfMemoryException.hpp>

#include "services/host_error.h"
#include "support/failing_new.h"
#include "support/temp_directory.h"

namespace varn::host {
namespace {

TEST(CallPlugin, TakesTheParserLibrarysLackOfMemoryForOneAndAnyOtherFailureForThePlugins) {
  EXPECT_THROW(callPlugin({}, [] { throw xercesc::OutOfMemoryException(); }), std::bad_alloc);
  EXPECT_THROW(callPlugin({}, [] { throw std::bad_alloc(); }), std::bad_alloc);
  EXPECT_THROW(callPlugin({}, [] { throw 1; }), PluginFailure);
  EXPECT_THROW(callPlugin({}, [] { throw std::runtime_error("x"); }), PluginFailure);
}

std::size_t openDescriptors() {
  // The iterator's own is counted each time alike.
  return static_cast<std::size_t>(
      std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {}));
}

// Whichever allocation fails while a file is tried as the plug-in, its descriptor is closed: a host
// that tries again would otherwise run out of them.
TEST(LoadedLibrary, LeavesNoDescriptorOpenWhereMemoryRunsOutWhileItLoads) {
  const test_support::TempDirectory directory;
  const std::string notALibrary = directory.write("plugin.so", "no library");
  const std::size_t before = openDescriptors();
  for (long number = 0;; ++number) {
    bool reachedTheEnd = false;
    try {
      test_support::failingAllocation(number, [&] {
        try {
          const LoadedLibrary library(notALibrary);
          ADD_FAILURE() << number << ": loaded";
        } catch (const HostError&) {
          reachedTheEnd = test_support::failing_new::left >= 0;
        }
      });
    } catch (const std::bad_alloc&) {
      // As it may be.
    }
    EXPECT_EQ(openDescriptors(), before) << number;
    if (reachedTheEnd) break;
    ASSERT_LT(number, 10000);
  }
}

}  // namespace
}  // namespace varn::host
