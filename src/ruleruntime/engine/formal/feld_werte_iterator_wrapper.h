#pragma once

#include <memory>
#include <string_view>

#include "ruleruntime/values/daten.h"
#include "ruleruntime/values/logger.h"

namespace velmorrules_45_0 {

/// The formal check's walk over the values, which leaves a trace line at every step.
/// Belongs to one formal check; not thread-safe.
class FeldWerteIteratorWrapper {
 public:
  FeldWerteIteratorWrapper(ILogger& logger, std::unique_ptr<IDatenIterator> iterator);

  bool isGueltig() const { return iterator_->hasNext(); }

  /// Throws `std::runtime_error` unless `isGueltig()`.
  const IIdentifier& getAktuell() const;

  /// Requires `isGueltig()`.
  std::string_view getWert() const { return iterator_->getWert(); }

  void weiter();

 private:
  ILogger& logger_;
  std::unique_ptr<IDatenIterator> iterator_;
  bool traceEnabled_;
};

}  // namespace velmorrules_45_0
