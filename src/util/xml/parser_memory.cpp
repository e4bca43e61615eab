/*
 * Passes requests on to the library's memory manager and remembers each block until it is
 * returned, so that the destructor can free those left over.
 */
#include "util/xml/parser_memory.h"

#include <new>

#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PlatformUtils.hpp>

namespace varn::util::xml {
namespace {

xercesc::MemoryManager& libraryMemory() {
  return *xercesc::XMLPlatformUtils::fgMemoryManager;
}

}  // namespace

ParserMemory::~ParserMemory() {
  for (void* block : blocks_) libraryMemory().deallocate(block);
}

void* ParserMemory::allocate(XMLSize_t size) {
  void* const block = libraryMemory().allocate(size);
  try {
    // The insertion needs memory too. If it fails, the block goes back at once, since nothing
    // would remember to free it.
    blocks_.insert(block);
  } catch (const std::bad_alloc&) {
    libraryMemory().deallocate(block);
    throw xercesc::OutOfMemoryException();
  }
  return block;
}

void ParserMemory::deallocate(void* block) {
  blocks_.erase(block);
  libraryMemory().deallocate(block);
}

xercesc::MemoryManager* ParserMemory::getExceptionMemoryManager() {
  return &libraryMemory();
}

}  // namespace varn::util::xml
