#pragma once

#include <optional>
#include <set>

#include "ruleruntime/engine/addresses/identifiers.h"
#include "ruleruntime/engine/interfaces.h"

// From the changed fields of a partial validation to the instances that take part in it.

namespace velmorrules_45_0 {

class ValidationContext;

/// The field instances that the changed fields and containers stand for, with their declared USBs.
/// The context learns which names are unknown and which fields changed in every USB.
std::set<RtInternalIdentifier> sammleRelevanteFelder(IdentifierMenge geaenderteFelder,
                                                     ValidationContext& kontext);

/// Tells the context which instances, containers and USBs take part. `instanzen` carry the run's
/// own USB numbers; `maxUsb` is none when no form with USB was checked.
void uebernehmeRelevanteInstanzen(const std::set<RtInternalIdentifier>& instanzen,
                                  std::optional<int> maxUsb, ValidationContext& kontext);

/// Per field, one pattern with `kAnyIndex` wherever its instances differ.
RelevanzTabelle bildeRelevanzTabelle(const std::set<RtInternalIdentifier>& instanzen);

}  // namespace velmorrules_45_0
