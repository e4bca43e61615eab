#pragma once

#include <memory>

#include "print/element.h"
#include "print/run_state.h"
#include "varnapi/print2/object_factory.h"
#include "varnapi/print2/predicate.h"

namespace varn::host {

using Condition = print2::formatting::finder::FormatConditionalAssignmentPredicate;

/// The condition that a "bedingung" element asks for: one of `classes`, else one of the engine's
/// own, which read `state`. The element and the state must outlive it. Throws `TemplateError`.
///
///     Bedingung_istGesetzt     the variable "varname" is not empty
///     Bedingung_istWahr        it is "ja", "1" or "true"
///     Bedingung_variablenWert  it is "varstringwert"
///     Bedingung_arithmetisch   the integers "wert1" and "wert2" compare as "operation" says
///                              (==, !=, <, <=, >, >=); false unless both are integers
///
/// All four are inverted by negiert="ja", and their values may refer to variables.
std::unique_ptr<Condition> createCondition(const Element& element,
                                           const print2::ObjectFactory& classes,
                                           const RunState& state);

}  // namespace varn::host
