#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "varnapi/print2/object_factory.h"

namespace varn::print2 {

/// Makes default-constructed instances of the print class `T`.
template <class T>
class ObjectAllocator final : public ObjectAllocatorBase {
 public:
  std::unique_ptr<BaseObject> createInstance() const override { return std::make_unique<T>(); }
};

/// Lets page descriptions create a `T` by that name. False when the factory refuses it.
template <class T>
bool registerPrintClass(ObjectFactory& factory, std::string_view className) {
  return factory.registerClass(std::string(className), std::make_unique<ObjectAllocator<T>>());
}

}  // namespace varn::print2
