#include "print/element.h"

#include <cstddef>
#include <new>
#include <string>
#include <utility>

#include <gtest/gtest.h>
#include <xercesc/framework/MemoryManager.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include "support/xerces.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace varn::host {
namespace {

/// While it lives, the parser library's memory runs out at the allocation numbered `failing`, and
/// at every one after it, as memory that a limit has used up does.
class MemoryRunningOut final : public xercesc::MemoryManager {
 public:
  explicit MemoryRunningOut(int failing)
      : failing_(failing),
        library_(std::exchange(xercesc::XMLPlatformUtils::fgMemoryManager, this)) {}
  MemoryRunningOut(const MemoryRunningOut&) = delete;
  MemoryRunningOut& operator=(const MemoryRunningOut&) = delete;
  ~MemoryRunningOut() override { xercesc::XMLPlatformUtils::fgMemoryManager = library_; }

  void* allocate(XMLSize_t size) override {
    if (++count_ >= failing_) throw xercesc::OutOfMemoryException();
    return library_->allocate(size);
  }
  void deallocate(void* block) override { library_->deallocate(block); }
  MemoryManager* getExceptionMemoryManager() override { return library_; }

  int count() const { return count_; }

 private:
  int failing_;
  int count_ = 0;
  xercesc::MemoryManager* library_;
};

// The library's own exception is no std::exception, and would reach the host as an unknown one.
TEST(Element, RunsOutOfMemoryAsAnyCodeDoesWhereverTheParserRunsOut) {
  const std::string xml = "<?xml version='1.0'?><varnprint a='1'><T>x</T><T>y</T></varnprint>";
#if defined(__SANITIZE_ADDRESS__)
  // The library gives up on what it has made once its memory runs out, rather than tear down a
  // parser in a state that it no longer trusts: that is no leak of the code under test.
  const __lsan::ScopedDisabler leftByTheLibrary;
#endif
  int failing = 1;
  for (bool parsed = false; !parsed; ++failing) {
    const MemoryRunningOut memory(failing);
    try {
      const Element root = Element::parse(xml);
      EXPECT_EQ(root.children.size(), 2U);
      parsed = true;
    } catch (const std::bad_alloc&) {
      EXPECT_GE(memory.count(), failing);
    } catch (const xercesc::OutOfMemoryException&) {
      ADD_FAILURE() << "the parser's own exception, at allocation " << failing;
    }
  }
  // So that the parse met the lack at every step that takes memory from the library.
  EXPECT_GT(failing, 10);
}

}  // namespace
}  // namespace varn::host
