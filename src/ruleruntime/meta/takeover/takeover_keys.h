#pragma once

#include <any>
#include <string_view>

#include "ruleruntime/values/meta_entity.h"

// The root's answers to the keys of data takeover; `keys` says what each takes and gives. Whatever
// is wrong with the parameters is a `std::runtime_error`.

namespace velmorrules_45_0 {

class IZuordnungsProvider;
class MetaDatenartVZApp;

// From a source data type into its target.

std::any getZuordnungBenoetigteZielFelder(const IZuordnungsProvider& provider,
                                          const ParameterListe& parameter);
std::any getZuordnungEinfuelldaten(const IZuordnungsProvider& provider,
                                   const ParameterListe& parameter);

// From other data into the same fields of this data type.

std::any getEinfuelldatenAusVorjahr(const MetaDatenartVZApp& root, const ParameterListe& parameter);
std::any getDatenuebernahmeInnerhalbVonVZ(const MetaDatenartVZApp& root,
                                          const ParameterListe& parameter);

/// Whether the text occurs within the names of the keys that a source data type is asked for.
bool isDatenuebernahmeSchluessel(std::string_view schluessel);

}  // namespace velmorrules_45_0
