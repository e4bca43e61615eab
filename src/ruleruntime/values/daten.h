#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "ruleruntime/values/identifier.h"

namespace velmorrules_45_0 {

/// A forward walk over the values of an `IDaten`, which must outlive it and stay unchanged.
class IDatenIterator {
 public:
  virtual ~IDatenIterator() = default;

  /// Whether the iterator stands on a value. It does not look ahead.
  virtual bool hasNext() const = 0;

  /// Moves to the following value.
  virtual void next() = 0;

  /// The current value's address, valid until the iterator moves. Requires `hasNext()`.
  virtual const IIdentifier* getIdentifier() const = 0;

  /// The current value's text, valid until the data changes. Requires `hasNext()`.
  virtual std::string_view getWert() const = 0;
};

/// The values of one data block, keyed by name, USB and indices. The runtime only borrows it.
class IDaten {
 public:
  virtual ~IDaten() = default;

  /// The text stored under `id`; empty when there is none.
  virtual std::string getWert(const IIdentifier* id) const = 0;

  /// The text by which messages and log lines name the field instance.
  virtual std::string getIdentifierText(const IIdentifier* id) const = 0;

  /// An iterator that stands on the first value and walks all values in key order.
  virtual std::unique_ptr<IDatenIterator> createDatenIterator() const = 0;

  /// Stores a value. Data that cannot be added to ignores it.
  // NOLINTNEXTLINE(performance-unnecessary-value-param): overrides keep the text.
  virtual void addWert(const IIdentifier& /*id*/, std::string /*wert*/) {}
};

}  // namespace velmorrules_45_0
