#pragma once

#include <string_view>

#include "ruleruntime/values/dates/display_information.h"

namespace test_support {

/// Display settings with the four date keys; "null" leaves one unset.
inline velmorrules_45_0::DarstellungsInformation dateSettings(
    std::string_view reihenfolge, std::string_view trenner, std::string_view bereichTrenner,
    std::string_view nullenOptional = "null") {
  velmorrules_45_0::DarstellungsInformation information;
  information.setWert("DatumReihenfolge", reihenfolge);
  information.setWert("DatumTrenner", trenner);
  information.setWert("DatumBereichTrenner", bereichTrenner);
  information.setWert("DatumNullenOptional", nullenOptional);
  return information;
}

}  // namespace test_support
