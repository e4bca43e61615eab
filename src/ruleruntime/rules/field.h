#pragma once

#include <string_view>

#include "ruleruntime/engine/iteration/layer_spec.h"

// How rules name the instances of a field.

namespace velmorrules_45_0 {

/// The running number of the form that rules read: they are written for forms that do not repeat.
inline constexpr int kLfdNr = 1;

/// The sub-area or the row at which a rule is being evaluated.
inline constexpr IndexRange kCurrent{kIndexFromState, kIndexFromState};

/// Some instances of a field: `kBetrag`, its row `kBetrag[2]`, its rows `kBetrag[{1, 5}]`, or
/// `kBetrag[2].everywhere()`. A plain value, written in constant tables; any thread may read it.
struct Field {
  std::string_view uniqueName;
  IndexRange usb{kNoUsb, kNoUsb};
  IndexRange rows{1, 1};
  /// The highest sub-area of its form, for a field of a form that has them.
  int lastUsb = kNoUsb;

  /// In the current sub-area, of a form whose sub-areas go up to `lastUsb`.
  static constexpr Field ofCurrentUsb(std::string_view uniqueName, int lastUsb) {
    return {.uniqueName = uniqueName, .usb = kCurrent, .lastUsb = lastUsb};
  }

  constexpr Field operator[](IndexRange range) const { return {uniqueName, usb, range, lastUsb}; }
  constexpr Field operator[](int row) const { return (*this)[IndexRange{row, row}]; }

  /// In every sub-area.
  constexpr Field everywhere() const { return {uniqueName, {1, lastUsb}, rows, lastUsb}; }

  /// Under USB 1, declared or not: the place for findings on the sub-areas as a whole.
  constexpr Field atUsb1() const { return {uniqueName, {1, 1}, rows, lastUsb}; }

  constexpr bool followsState() const { return usb == kCurrent || rows == kCurrent; }
};

}  // namespace velmorrules_45_0
