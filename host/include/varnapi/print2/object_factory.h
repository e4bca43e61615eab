#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "varnapi/print2/base_object.h"

namespace varn::print2 {

/// Makes the instances of one print class.
class ObjectAllocatorBase {
 public:
  virtual ~ObjectAllocatorBase() = default;

  /// A new instance, never null.
  virtual std::unique_ptr<BaseObject> createInstance() const = 0;

  /// Called on each new instance before it is used.
  virtual void initInstance(BaseObject& /*instance*/) const {}
};

/// The print classes that a page description may name. Owns their allocators. The plug-in makes one
/// for each print and lends it to the engine; not thread-safe while classes are registered.
class ObjectFactory {
 public:
  /// False when the name is taken; the first allocator then stays.
  bool registerClass(std::string className, std::unique_ptr<ObjectAllocatorBase> allocator) {
    return allocators_.try_emplace(std::move(className), std::move(allocator)).second;
  }

  /// A new, initialised instance that knows its class name; null when the name is not registered.
  std::unique_ptr<BaseObject> create(std::string_view className) const {
    const auto found = allocators_.find(className);
    if (found == allocators_.end()) return nullptr;
    std::unique_ptr<BaseObject> instance = found->second->createInstance();
    instance->className_ = found->first;
    found->second->initInstance(*instance);
    return instance;
  }

 private:
  std::map<std::string, std::unique_ptr<ObjectAllocatorBase>, std::less<>> allocators_;
};

}  // namespace varn::print2
