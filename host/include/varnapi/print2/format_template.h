#pragma once

#include <string>

namespace varn::print2 {

/// An element of the page description's run data: a form, a block, a field.
class FormatTemplateAbstract {
 public:
  virtual ~FormatTemplateAbstract() = default;

  /// The element's name; empty when it has none.
  virtual std::string getDescriptor() const = 0;
};

/// One occurrence of such an element in the printout.
class FormatTemplateInstanceAbstract {
 public:
  virtual ~FormatTemplateInstanceAbstract() = default;

  virtual const FormatTemplateAbstract& getTemplate() const = 0;
};

}  // namespace varn::print2
