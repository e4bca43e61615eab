/*
 * Tests the indices and the USB of one address against the limits of its field. The index tests
 * form a chain that stops at the first failure, and the USB is tested by a call of its own. Every
 * failure goes through `reject`, which reports it and yields the false that the test returns.
 */
#include "ruleruntime/engine/formal/address_check.h"

#include <cstddef>

#include "ruleruntime/engine/addresses/paths.h"
#include "ruleruntime/engine/formal/engine_fehler.h"

namespace velmorrules_45_0 {

bool AddressCheck::pruefeIndizes(std::span<const int> maxIndizes) const {
  // The count must match before the upper bounds are read, since `pruefeObergrenzen` uses one
  // position for both spans. Indices (5, 0) with the maxima (3, 9) are reported for the 0, as the
  // lower bounds come first.
  return pruefeIndexAnzahl(static_cast<int>(maxIndizes.size())) && pruefeUntergrenzen() &&
         pruefeObergrenzen(maxIndizes);
}

bool AddressCheck::pruefeUsb(int maxUsb) const {
  const int usb = feld_.getUsb();
  if (maxUsb == kNoUsb) return usb == kNoUsb || reject(engine_fehler::kUsbAngegebenBeiMaxUsbNull);
  // A missing USB is sorted out before the range tests, so it gets its own error and not one about
  // its size.
  if (usb == kNoUsb) return reject(engine_fehler::kKeinUsbAngegeben);
  if (usb < 1) return reject(engine_fehler::kZuKleinerUsb);
  return usb <= maxUsb || reject(engine_fehler::kZuGrosserUsb);
}

bool AddressCheck::pruefeIndexAnzahl(int erwartet) const {
  const auto anzahl = static_cast<int>(indizes_.size());
  return anzahl == erwartet ||
         reject(engine_fehler::kFalscheAnzahlIndices, {{"<fieldPathName>", feld_.getName()},
                                                       {"<numberOfIndicesSpecified>", anzahl},
                                                       {"<numberOfIndicesExpected>", erwartet}});
}

bool AddressCheck::pruefeUntergrenzen() const {
  for (std::size_t i = 0; i < indizes_.size(); ++i) {
    if (indizes_[i] >= 1) continue;
    // The first position is tested before the last, so a lone index counts as the first.
    if (i == 0) return reject(engine_fehler::kZuKleineLfdNummer);
    if (i + 1 == indizes_.size()) return reject(engine_fehler::kZuKleineZeile);
    // Only a middle index gets here: in (1, 0, 3) it is the 0, with i = 1.
    return reject(
        engine_fehler::kZuKleineKontextnummer,
        {{"<groupName>", pfadPraefix(feld_.getName(), i)}, {"<groupIndexSpecified>", indizes_[i]}});
  }
  return true;
}

bool AddressCheck::pruefeObergrenzen(std::span<const int> maxIndizes) const {
  for (std::size_t i = 0; i < indizes_.size(); ++i) {
    if (indizes_[i] <= maxIndizes[i]) continue;
    if (i == 0) return reject(engine_fehler::kZuGrosseLfdNummer);
    if (i + 1 == indizes_.size()) return reject(engine_fehler::kZuGrosseZeile);
    return reject(engine_fehler::kZuGrosseKontextnummer,
                  {{"<groupName>", pfadPraefix(feld_.getName(), i)},
                   {"<groupIndexSpecified>", indizes_[i]},
                   {"<maxGroupIndex>", maxIndizes[i]}});
  }
  return true;
}

bool AddressCheck::reject(const EngineFehler& fehler,
                          std::initializer_list<Ersetzung> ersetzungen) const {
  reporter_.meldeWertFehler(ergebnis_, feld_, fehler, ersetzungen);
  return false;
}

}  // namespace velmorrules_45_0
