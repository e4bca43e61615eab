#pragma once

#include <memory>
#include <string>

#include "print/element.h"
#include "varnapi/print2/object_factory.h"

namespace varn::host {

/// A new instance of the named class; null when the factory does not know it. Throws
/// `TemplateError` when the class is no `T`.
template <typename T>
std::unique_ptr<T> tryCreateInstance(const print2::ObjectFactory& classes,
                                     const std::string& className) {
  std::unique_ptr<print2::BaseObject> instance = classes.create(className);
  if (instance != nullptr && dynamic_cast<T*>(instance.get()) == nullptr) {
    throw TemplateError("Die Klasse \"" + className + "\" passt nicht an diese Stelle");
  }
  return std::unique_ptr<T>(static_cast<T*>(instance.release()));
}

[[noreturn]] inline void rejectClass(const std::string& className) {
  throw TemplateError("Die Klasse \"" + className + "\" ist unbekannt");
}

/// As `tryCreateInstance`, but an unknown class is a `TemplateError` too.
template <typename T>
std::unique_ptr<T> createInstance(const print2::ObjectFactory& classes,
                                  const std::string& className) {
  std::unique_ptr<T> instance = tryCreateInstance<T>(classes, className);
  if (instance == nullptr) rejectClass(className);
  return instance;
}

}  // namespace varn::host
