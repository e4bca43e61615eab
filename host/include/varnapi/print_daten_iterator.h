#pragma once

#include <string_view>

#include "varnapi/print_identifier.h"

namespace varn::plugin2::iface {

/// A forward walk over the values of a data block, ordered by path, USB and indices. The plug-in
/// implements it. The block must outlive it.
class IPrintDatenIterator {
 public:
  virtual ~IPrintDatenIterator() = default;

  /// Whether the iterator stands on a value. It does not look ahead.
  virtual bool hasNext() const = 0;

  /// Moves to the following value. Requires `hasNext()`.
  virtual void next() = 0;

  /// The current value's address. The block owns it, so it may be kept until the print ends.
  /// Requires `hasNext()`.
  virtual const IPrintIdentifier* getIdentifier() const = 0;

  /// The current value's text, which may be kept likewise. Requires `hasNext()`.
  virtual std::string_view getWert() const = 0;
};

}  // namespace varn::plugin2::iface
