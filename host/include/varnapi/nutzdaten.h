#pragma once

#include <string>

// The plug-in's data as far as the host looks into it. The plug-in implements both interfaces.

namespace varn::plugin2::iface {

/// The data blocks of one delivery. The request owns them.
class INutzdaten {
 public:
  virtual ~INutzdaten() = default;

  /// Writes an outline, without any values, to the host's log.
  virtual void dump() const = 0;
};

/// One data block of a delivery.
class INutzdatenblock {
 public:
  virtual ~INutzdatenblock() = default;

  /// The name by which the sender tells the blocks of a delivery apart.
  virtual const std::string& getNutzdatenTicket() const = 0;
};

}  // namespace varn::plugin2::iface
