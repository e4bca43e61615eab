#pragma once

#include <string>

#include "varnapi/print2/base_object.h"
#include "varnapi/print2/data_field.h"
#include "varnapi/print2/format_state.h"
#include "varnapi/print2/print_daten.h"

namespace varn::print2::businesslogic::formatter {

/// The field that is being printed, with its surroundings. Lives for one call of a formatter.
struct FieldContext {
  const DataField& field;
  FormatState& state;
  /// May be empty.
  std::string veranlagungszeitraum;
  const IPrintDaten* printDaten = nullptr;
};

/// A plain value.
struct FormattedValue {
  /// What the reader sees.
  std::string text;
  /// What stands beside the Kennzahl.
  std::string kzWert;

  bool operator==(const FormattedValue&) const = default;
};

/// Turns the stored values of one field type into printed text. Printing does not validate, so a
/// formatter takes any text. It has no state, and one instance serves all threads.
class Formatter : public BaseObject {
 public:
  virtual FormattedValue format(const FieldContext& context) const = 0;
};

}  // namespace varn::print2::businesslogic::formatter
