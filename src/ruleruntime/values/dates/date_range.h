#pragma once

#include <span>

#include "ruleruntime/values/dates/zeitpunkt_fwd.h"

namespace velmorrules_45_0 {

/// A period that includes both its ends. A plain value.
class DatumBereich {
 public:
  /// Throws `std::runtime_error` when an end is not-a-date.
  DatumBereich(const Zeitpunkt& start, const Zeitpunkt& ende);

  const Zeitpunkt& getStart() const { return start_; }
  const Zeitpunkt& getEnde() const { return ende_; }

  /// A range that is not valid overlaps nothing, not even itself.
  bool isGueltig() const { return start_ <= ende_; }

  bool ueberschneidet(const DatumBereich& other) const;
  bool ueberschneidetEinen(std::span<const DatumBereich> others) const;

 private:
  Zeitpunkt start_;
  Zeitpunkt ende_;
};

}  // namespace velmorrules_45_0
