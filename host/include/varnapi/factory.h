#pragma once

#include "varnapi/export.h"

// How the plug-in obtains the host's objects. Each of their interfaces names its `kFactoryId` and
// its `Factory` function type, whose result says who owns the object: a `std::unique_ptr` belongs
// to the caller, a plain pointer to the host. Any factory may be missing, and any may answer null.

namespace varn {

class HostContext;

enum class FactoryId {
  kSettings = 1,
  kFileSystemObject = 3,
  kProgressReporter = 4,
  kSchluesselPruefer = 6,
  kHersteller = 7,
  kLogger = 8,
};

/// A factory of any type.
using FactoryFunc = void (*)();

/// The factory with this id, or null. It stays valid for the life of the process. Thread-safe, and
/// the only function that the plug-in links from the host.
VARN_EXPORT FactoryFunc getFactoryFuncById(FactoryId id);

/// The factory of `Object`, or null.
template <class Object>
typename Object::Factory getFactory() {
  return reinterpret_cast<typename Object::Factory>(getFactoryFuncById(Object::kFactoryId));
}

/// The host's `Object` for a context; null when there is no factory or the factory has none.
template <class Object>
auto getHostObject(const HostContext& context) {
  const auto factory = getFactory<Object>();
  return factory != nullptr ? factory(context) : nullptr;
}

/// For the host: a factory of `Object` as `getFactoryFuncById` hands it out.
template <class Object>
FactoryFunc toFactoryFunc(typename Object::Factory factory) {
  return reinterpret_cast<FactoryFunc>(factory);
}

}  // namespace varn
