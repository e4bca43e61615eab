#pragma once

#include <cstddef>
#include <unordered_set>

#include <xercesc/framework/MemoryManager.hpp>

namespace varn::util::xml {

/// The memory of one parser, which must end first. It frees what the parser has lost, as that does
/// in a malformed content model. Not thread-safe.
class ParserMemory final : public xercesc::MemoryManager {
 public:
  ParserMemory() = default;
  ParserMemory(const ParserMemory&) = delete;
  ParserMemory& operator=(const ParserMemory&) = delete;
  ~ParserMemory() override;

  /// How many blocks are in use.
  std::size_t blockCount() const { return blocks_.size(); }

  void* allocate(XMLSize_t size) override;
  void deallocate(void* block) override;
  /// The library's own, because an exception may outlive the parser.
  MemoryManager* getExceptionMemoryManager() override;

 private:
  std::unordered_set<void*> blocks_;
};

}  // namespace varn::util::xml
