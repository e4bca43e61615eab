#pragma once

#include <memory>

#include <gtest/gtest.h>
#include <xercesc/util/PlatformUtils.hpp>

namespace test_support {

/// Does for a test program what the host does for the plug-in.
class XercesEnvironment : public testing::Environment {
 public:
  void SetUp() override { xercesc::XMLPlatformUtils::Initialize(); }
  void TearDown() override { xercesc::XMLPlatformUtils::Terminate(); }
};

/// Including this header is all it takes: Xerces-C is then initialised while the tests run.
inline const testing::Environment* const kXercesEnvironment =
    testing::AddGlobalTestEnvironment(std::make_unique<XercesEnvironment>().release());

}  // namespace test_support
