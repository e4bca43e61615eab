#pragma once

#include "ruleruntime/engine/addresses/identifiers.h"

// Whether an instance takes part in a run: it must have passed the formal check and, in a partial
// validation, be among the relevant ones. The strict form (`streng`) also rules out a container
// that holds an erroneous value or takes part only in part.

namespace velmorrules_45_0 {

class ValidationContext;

/// An instance with a semantic index also needs the fields that resolve it to take part.
bool istInstanzRelevant(const RtInternalIdentifier& identifier, const ValidationContext& kontext,
                        bool streng);

/// For the identifier as it stands, without resolving a semantic index.
bool pruefeRelevanz(const RtInternalIdentifier& identifier, const ValidationContext& kontext,
                    bool streng);

/// Whether some repetition's value of an index field is erroneous or takes no part, so that a
/// semantic index that is not found might still exist.
bool gruppeAusgeschlossen(const RtInternalIdentifier& indexfeld, const ValidationContext& kontext);

bool hatUnbekanntenIndex(const RtInternalIdentifier& identifier);

}  // namespace velmorrules_45_0
