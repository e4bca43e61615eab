/*
 * Gathers the distinct instances of a form and sums them up per USB. `usbNumbers_` and `usbs_`
 * grow together, so a number from the one is a position in the other.
 */
#include "ruleruntime/engine/store/form_instances.h"

#include <algorithm>

namespace velmorrules_45_0 {

void FormInstances::add(int usb, int lfdNr) {
  // Leaving on a repeated pair keeps `anzahl` a count of distinct instances.
  if (!instances_.insert(std::array{usb, lfdNr}).isNew) return;
  lfdNrs_.insert(std::array{lfdNr});
  hoechsteUsb_ = std::max(hoechsteUsb_, usb);

  const auto [position, isNew] = usbNumbers_.insert(std::array{usb});
  if (isNew) usbs_.push_back({.usb = usb, .hoechsteLfdNr = lfdNr});
  Usb& entry = usbs_[position];
  ++entry.anzahl;
  entry.hoechsteLfdNr = std::max(entry.hoechsteLfdNr, lfdNr);
}

const FormInstances::Usb* FormInstances::find(int usb) const {
  const auto position = usbNumbers_.find(std::array{usb});
  return position ? &usbs_[*position] : nullptr;
}

}  // namespace velmorrules_45_0
