#pragma once

namespace varn::print2 {

/// The root of everything that the print engine creates by class name or finds by service name.
/// All objects of one print run stay on the thread of that run.
class BaseObject {
 public:
  virtual ~BaseObject() = default;
};

}  // namespace varn::print2
