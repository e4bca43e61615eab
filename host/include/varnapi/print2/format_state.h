#pragma once

#include <string_view>

#include "varnapi/print2/base_object.h"
#include "varnapi/print2/variables.h"

namespace varn::print2 {

/// Where a print run stands: its variables and its services. The engine owns the state and all
/// that it hands out; a print class uses them only during the call that it was given the state in.
class FormatState {
 public:
  enum class variable_scope_t { kGlobal = 1, kLocal = 2 };

  virtual ~FormatState() = default;

  /// The global variables, or those of the element being printed; null when there are none.
  virtual FormatStateVariables* getVariables(variable_scope_t scope) = 0;

  /// As `getVariables`, but the local ones are those of the nearest enclosing block or repetition,
  /// which outlast the current field.
  virtual FormatStateVariables* getScopeVariables(variable_scope_t scope) = 0;

  /// The service registered under that name; null when there is none.
  virtual BaseObject* getService(std::string_view name) = 0;
};

}  // namespace varn::print2
