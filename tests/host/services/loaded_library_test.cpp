#include "services/loaded_library.h"

#include <new>
#include <stdexcept>

#include <gmock/gmock.h>
#include <xercesc/util/OutOfMemoryException.hpp>

#include "services/host_error.h"

namespace varn::host {
namespace {

TEST(CallPlugin, TakesTheParserLibrarysLackOfMemoryForOneAndAnyOtherFailureForThePlugins) {
  EXPECT_THROW(callPlugin({}, [] { throw xercesc::OutOfMemoryException(); }), std::bad_alloc);
  EXPECT_THROW(callPlugin({}, [] { throw std::bad_alloc(); }), std::bad_alloc);
  EXPECT_THROW(callPlugin({}, [] { throw 1; }), PluginFailure);
  EXPECT_THROW(callPlugin({}, [] { throw std::runtime_error("x"); }), PluginFailure);
}

}  // namespace
}  // namespace varn::host
