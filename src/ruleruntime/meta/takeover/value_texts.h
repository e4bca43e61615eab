#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "ruleruntime/values/meta_entity.h"
#include "ruleruntime/values/rational_number.h"

// Reading, shortening and adding the texts of field values. A field that lacks a property needed
// here gives `std::bad_any_cast`.

namespace velmorrules_45_0 {

RationalNumber parseZahl(std::string_view wert, char dezimaltrenner);

/// The position of the first ".", else of the first ",", else `npos`.
std::size_t findeTrenner(std::string_view zahl);

/// Drops trailing zeros beyond `minStellen` decimals, and a separator that is left at the end.
std::string kuerzeNullen(std::string zahl, int minStellen);

/// As many characters as the field's "MaxLaenge" allows; all of them when that is negative.
std::string kuerzeAufMaxLaenge(const std::string& wert, const IMetaFeld& feld);

/// The exact sum to at most four places, written as the field writes numbers; "Ungueltiger Wert"
/// when it overflows. Empty and "null" values add nothing.
std::string summiereWerte(std::span<const std::string> werte, const IMetaFeld& feld);

/// Like `summiereWerte`, but throws `std::runtime_error` when the sum overflows.
std::string summiereOhneUeberlauf(std::span<const std::string> werte, const IMetaFeld& feld);

}  // namespace velmorrules_45_0
