#pragma once

#include "varnapi/print2/data_set_service.h"
#include "varnapi/print2/predicate.h"
#include "varnapi/print2/print_exception.h"

namespace varn::print2 {

/// A condition was asked where it has no meaning.
class IllegalStateException : public PrintException {
 public:
  using PrintException::PrintException;
};

/// The tests of which the plug-in's conditions are made. A condition has no state of its own. It is
/// false, with an error line, when the run lacks a service or variables that it needs.
class Basic_Bedingung : public formatting::finder::FormatConditionalAssignmentPredicate {
 protected:
  /// Both log an error when they answer null.
  static const DataSetServiceVarnDataImpl* getDataSetService(FormatState& state);
  static const FormatStateVariables* getVariables(FormatState& state,
                                                  FormatState::variable_scope_t scope);

  /// All three are false for no field.
  static bool hatKennzahl(const DataField* field);
  static bool hatMZI_1(const DataField* field);
  /// Also false in a document of a special type.
  static bool hatUSB(const DataItemDataField* field, FormatState& state);

  /// Whether the current field has a Sachbereich, and another than the last field that had one.
  static bool istSachbereichswechsel(FormatState& state);
};

}  // namespace varn::print2
