#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "varnapi/print2/base_object.h"
#include "varnapi/print2/data_set_service.h"
#include "varnapi/print2/format_state.h"
#include "varnapi/print2/variables.h"

namespace varn::print2 {

/// A fixation works out print variables once, before the first page. The engine creates it, calls
/// `evaluate`, makes all of `out` global variables, calls `finalize` and destroys it.
class FormatFixationExternalClass : public BaseObject {
 public:
  /// `exportNames` are the variables that the page description expects in `out`; `in` holds the
  /// settings that it gives the fixation.
  virtual void evaluate(FormatState& state, std::span<const std::string> exportNames,
                        const SimplyTypedMap& in, SimplyTypedMap& out) = 0;

  virtual void finalize() = 0;

  /// May be null.
  static DataSetServiceVarnDataImpl* getDataSetService(FormatState& state) {
    return DataSetServiceVarnDataImpl::find(state);
  }

  /// May be null.
  static FormatStateVariables* getVariables(FormatState& state,
                                            FormatState::variable_scope_t scope) {
    return state.getVariables(scope);
  }

  /// Sets `name` in `out` to the prefix and the field's stored value. False when the field has no
  /// value, which is logged unless the field is optional.
  static bool exportDataField(FormatState& state, std::string_view fieldId, SimplyTypedMap& out,
                              std::string_view name, bool optional, std::string_view prefix) {
    const DataSetServiceVarnDataImpl* service = getDataSetService(state);
    if (service == nullptr) return false;
    const std::unique_ptr<DataField> field = service->getDataItem(fieldId);
    if (field == nullptr) {
      if (!optional) service->reportMissingField(fieldId);
      return false;
    }
    out.setStringVariable(name, std::string(prefix) + field->getValue());
    return true;
  }
};

}  // namespace varn::print2
