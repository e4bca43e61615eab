/*
 * Stores the settings in one map under pairs of key and field, and answers a lookup that finds
 * nothing with a shared "null" text.
 */
#include "ruleruntime/values/dates/display_information.h"

#include "ruleruntime/values/text.h"

namespace velmorrules_45_0 {

void DarstellungsInformation::setWert(std::string_view schluessel, std::string_view feld,
                                      std::string_view wert) {
  if (schluessel.empty()) {
    throw std::runtime_error(
        "Ungueltiger (leerer) Schluessel fuer Darstellungsinformation (Schluessel = '', Wert = '" +
        std::string(wert) + "')");
  }
  einstellungen_[{std::string(schluessel), std::string(feld)}] = wert;
}

const std::string& DarstellungsInformation::getWert(std::string_view schluessel,
                                                    std::string_view feld) const {
  // Static, because the function returns a reference that must outlive the call.
  static const std::string notSet(kNullText);
  const auto found = einstellungen_.find({std::string(schluessel), std::string(feld)});
  return found == einstellungen_.end() ? notSet : found->second;
}

bool DarstellungsInformation::contains(std::string_view schluessel) const {
  // An entry for a single field does not count here, though `getWert` finds it under that field.
  return einstellungen_.contains({std::string(schluessel), ""});
}

}  // namespace velmorrules_45_0
