#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "ruleruntime/engine/addresses/identifiers.h"
#include "ruleruntime/values/meta_keys.h"

// The values of the two declarations of a takeover. Every check throws `std::runtime_error`.

namespace velmorrules_45_0 {

/// Values under the names and the USBs that the caller gave them.
using InterneWerte = std::map<RtInternalIdentifier, std::string>;

/// Of two equal identifiers the first keeps its value. A null counts as an unknown field.
InterneWerte toInternalWerte(const WerteMap& werte);

/// The field of that path or unique name. Throws `std::runtime_error` when there is none.
const IMetaFeld& findeMetaFeld(const std::string& name, const IMetaDatenartVZApp& meta);

/// Fails for the first value that is blank or does not pass `checkFeldwert`.
void checkFeldwerte(const InterneWerte& werte, const IMetaDatenartVZApp& meta);

/// The field must exist, have that many indices and accept the value.
void checkFeldwert(const RtInternalIdentifier& identifier, const IMetaDatenartVZApp& meta,
                   const std::string& wert);

/// There must be two indices, or else one per step of the path.
void checkIndexAnzahl(const RtInternalIdentifier& identifier, bool genauZwei);

// What a provider needs to make its choice.

/// Per variant, the repetitions that it may apply to.
using VariantenKandidaten = std::map<int, std::vector<int>>;

/// The variant of a repetition that is not taken over.
inline constexpr int kKeineVariante = -1;

/// Appends the repetition to the candidates of the variant, unless that is `kKeineVariante`.
void fuegeKandidatHinzu(VariantenKandidaten& varianten, int variante, int wiederholung);

/// The first index, or the `groessterIndex`, of every value that is neither empty nor "null".
std::set<int> sammleErsteIndizes(const InterneWerte& werte);
std::set<int> sammleGroessteIndizes(const InterneWerte& werte);

}  // namespace velmorrules_45_0
