/*
 * Collects checked values in a sorted map, or hands them straight to the context when their order
 * cannot matter. The two storing methods may be called in any mix, but `uebertrageWerte` has to
 * come after them: it completes the containers, moves the collected texts into the context and
 * calls `registriereStandardwerte` last.
 */
#include "ruleruntime/engine/formal/checked_values.h"

#include <utility>

#include "ruleruntime/engine/addresses/meta_queries.h"

namespace velmorrules_45_0 {

CheckedValues::CheckedValues(ValidationContext& kontext)
    : kontext_(kontext),
      orderMatters_(!kontext.getMeta().isNichtPfadDV() || kontext.getMeta().hasIndexFields() ||
                    hatUsbIndexFelder(kontext.getMeta())) {}

void CheckedValues::speichereWert(const FieldName& name, const IIdentifier& feld,
                                  std::string eingabe, std::string wert) {
  FieldIndexRegistry& registry = kontext_.getFieldIndexRegistry();
  const int usb = feld.getUsb();

  if (orderMatters_) {
    const auto [entry, isNew] = werteMap_.try_emplace({name, feld.getIndizes(), usb},
                                                      Wert{std::move(eingabe), std::move(wert)});
    if (isNew && usb != kNoUsb) registry.registriereUsb(entry->first, entry->second.wert);
    return;
  }

  // The USB takes the first place of the key and the indices follow: an interned USB of 2 with the
  // indices (1, 4) gives (2, 1, 4).
  IndexVector key{usb == kNoUsb ? kNoUsb : registry.intern(usb)};
  key.append(feld.getIndizes());
  kontext_.registriereWert(kontext_.getFeldEintrag(name), key, std::move(eingabe), std::move(wert));
}

void CheckedValues::speichereContainerWert(const IIdentifier& container, const std::string& wert) {
  werteMap_.try_emplace({container.getName(), container.getIndizes(), container.getUsb()},
                        Wert{wert, wert});
}

void CheckedValues::uebertrageWerte(const InstancePatterns* relevante) {
  if (!kontext_.getMeta().isNichtPfadDV()) ergaenzeContainerWerte(relevante);

  for (auto& [declared, wert] : werteMap_) {
    // Map keys are const, so the internal USB goes into a copy.
    RtInternalIdentifier intern = declared;
    intern.setUsb(kontext_.getFieldIndexRegistry().toInternalUsb(declared));
    kontext_.registriereWert(intern, std::move(wert.eingabe), std::move(wert.wert));
  }
  kontext_.registriereStandardwerte();
}

void CheckedValues::ergaenzeContainerWerte(const InstancePatterns* relevante) {
  const IMetaDataValidierung& meta = kontext_.getMeta();
  // Inserting into a `std::map` leaves the loop's iterator valid. The climb ends at a container
  // that is already there: one added earlier had its parents handled by that climb, and one with a
  // given value is an entry of this loop itself.
  for (const auto& entry : werteMap_) {
    if (!tabelleEnthaeltOderFehlt(relevante, entry.first)) continue;
    auto container = parentOf(entry.first, meta);
    while (container &&
           werteMap_.try_emplace(*container, Wert{kWertVorhanden, kWertVorhanden}).second) {
      container = parentOf(*container, meta);
    }
  }
}

}  // namespace velmorrules_45_0
