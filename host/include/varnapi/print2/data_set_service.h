#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "varnapi/print2/base_object.h"
#include "varnapi/print2/data_field.h"
#include "varnapi/print2/format_state.h"
#include "varnapi/print2/print_daten.h"

namespace varn::print2 {

/// The engine's service through which print classes reach the data block being printed.
class DataSetServiceVarnDataImpl : public BaseObject {
 public:
  /// The name under which the `FormatState` knows this service.
  static std::string getDataSetServiceName() { return "DataSetService"; }

  /// The service of that state; null when it has none.
  static DataSetServiceVarnDataImpl* find(FormatState& state) {
    return dynamic_cast<DataSetServiceVarnDataImpl*>(state.getService(getDataSetServiceName()));
  }

  /// May be null.
  virtual IPrintDaten* getPrintDaten() const = 0;

  /// The field being printed; null between fields.
  virtual const DataField* getCurrentDataField() const = 0;

  /// The value of a field, named by path or number, in the first row of the first form and outside
  /// any sub-area. Null when the id is unknown or the value absent or empty. The result must not
  /// outlive the service.
  virtual std::unique_ptr<DataField> getDataItem(std::string_view fieldId) const = 0;

  /// Notes in the log that a field which the page description relies on has no value.
  virtual void reportMissingField(std::string_view fieldId) const = 0;
};

}  // namespace varn::print2
