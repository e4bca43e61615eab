/*
 * Passes requests on to the standard new/delete resource, but aligns blocks of 2 MiB and more to 2
 * MiB and advises the kernel to back them with huge pages.
 */
#include "util/platform/bulk_memory.h"

#include <algorithm>
#include <cstddef>

#include <sys/mman.h>

namespace varn::util::platform {
namespace {

constexpr std::size_t kHugePageSize = std::size_t{2} << 20;

// Allocation and deallocation must both use this, since a block has to be returned with the
// alignment it was requested with.
std::size_t alignmentFor(std::size_t size, std::size_t alignment) {
  return size >= kHugePageSize ? std::max(alignment, kHugePageSize) : alignment;
}

class BulkMemory final : public std::pmr::memory_resource {
  void* do_allocate(std::size_t size, std::size_t alignment) override {
    void* block = std::pmr::new_delete_resource()->allocate(size, alignmentFor(size, alignment));
    // Only advice: the block is as good if the system declines.
    if (size >= kHugePageSize) madvise(block, size, MADV_HUGEPAGE);
    return block;
  }

  void do_deallocate(void* block, std::size_t size, std::size_t alignment) override {
    std::pmr::new_delete_resource()->deallocate(block, size, alignmentFor(size, alignment));
  }

  bool do_is_equal(const memory_resource& other) const noexcept override { return this == &other; }
};

}  // namespace

std::pmr::memory_resource* bulkMemory() {
  // Initialised once, on the first call, even if several threads make it together.
  static BulkMemory resource;
  return &resource;
}

}  // namespace varn::util::platform
