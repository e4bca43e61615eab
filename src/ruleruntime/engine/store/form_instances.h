#pragma once

#include <array>
#include <vector>

#include "ruleruntime/engine/store/key_table.h"

namespace velmorrules_45_0 {

/// The instances of one form that hold a value: per USB, their running numbers.
/// Owned by the run's `ValidationContext`; not thread-safe.
class FormInstances {
 public:
  /// What is known of the running numbers under one USB.
  struct Usb {
    int usb = 0;
    int anzahl = 0;
    int hoechsteLfdNr = 0;
  };

  void add(int usb, int lfdNr);

  bool empty() const { return usbs_.empty(); }
  bool contains(int usb, int lfdNr) const { return instances_.contains(std::array{usb, lfdNr}); }

  /// Under any USB.
  bool containsLfdNr(int lfdNr) const { return lfdNrs_.contains(std::array{lfdNr}); }

  /// Null when there is no instance under `usb`.
  const Usb* find(int usb) const;

  /// In the order in which they were first met.
  const std::vector<Usb>& usbs() const { return usbs_; }

  /// Never below 0.
  int hoechsteUsb() const { return hoechsteUsb_; }

 private:
  KeyTable instances_;
  KeyTable lfdNrs_;
  KeyTable usbNumbers_;  ///< The positions in `usbs_`.
  std::vector<Usb> usbs_;
  int hoechsteUsb_ = 0;
};

}  // namespace velmorrules_45_0
