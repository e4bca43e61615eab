#pragma once

#include <string>

namespace varn::print2 {

class ObjectFactory;

/// The root of everything that the print engine creates by class name or finds by service name.
/// All objects of one print run stay on the thread of that run.
class BaseObject {
 public:
  virtual ~BaseObject() = default;

  /// An outline of the object for the log of a debugging print: the name of its class as the
  /// factory knows it, which a class that holds data may follow with that data.
  virtual std::string dump() const { return className_; }

  /// The name under which `ObjectFactory` made it; empty for an object made otherwise.
  const std::string& getClassName() const { return className_; }

 private:
  friend class ObjectFactory;

  std::string className_;
};

}  // namespace varn::print2
