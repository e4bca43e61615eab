#pragma once

#include <optional>
#include <string>

#include "varnapi/print2/iterator_attendant.h"

namespace varn::print2 {

/// Makes the properties of each field's data item local variables: under their own names or, if
/// its setting "exportModus" is "MAPPING", under names that begin with "feld.".
/// The engine makes it for one print run and owns it; it stays on the thread of that run.
class PropertyPublisherAttendant : public IteratorAttendant {
 public:
  void configure() override;
  void onFeld(FormatState& state, const Instance& element, const DataField& field) override;

  /// The variable for a property; none when it is not to be published.
  virtual std::optional<std::string> mapPropertyName(const std::string& property) const;

 private:
  enum class ExportMode { kPassThrough, kMapping };

  void publish(const DataItemProperty& property, VariableStore& locals) const;

  ExportMode mode_ = ExportMode::kPassThrough;
};

}  // namespace varn::print2
