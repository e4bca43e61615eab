#pragma once

#include <cstddef>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "ruleruntime/engine/addresses/identifiers.h"

namespace velmorrules_45_0 {

/// A field instance as the meta data writes it down, with `kIndexFromState` for the levels that
/// are filled in later.
/// A plain value.
struct IdentifierPattern {
  std::string name;
  IndexVector indizes;
  int usb = 1;

  bool isWildcard(std::size_t position) const;
  std::set<int> getWildcardPositionen() const;

  /// The instance with each wildcard that `werte` reaches filled in. It has `usbWert` when the
  /// pattern's USB is a wildcard and `usbWert` is not `kAnyIndex`, otherwise no USB.
  RtInternalIdentifier instantiate(std::span<const int> werte, int usbWert) const;
};

/// Reads "name[1,2]" or, with a USB, "name[3][1,2]". Throws `std::invalid_argument` without a
/// bracket and `boost::bad_lexical_cast` for what is no number.
IdentifierPattern parseIdentifierPattern(std::string_view text);

}  // namespace velmorrules_45_0
