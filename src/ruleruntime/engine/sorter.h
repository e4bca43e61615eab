#pragma once

#include <memory>

#include "ruleruntime/values/daten.h"
#include "ruleruntime/values/ergebnis.h"
#include "ruleruntime/values/logger.h"
#include "ruleruntime/values/meta_data_validierung.h"

namespace velmorrules_45_0 {

/// Reorders the repeated instances of the containers of a data set.
class ISorter {
 public:
  virtual ~ISorter() = default;

  /// A sorted copy of `daten`; null when nothing is sorted and the caller goes on with `daten`.
  /// `logger` may be null.
  virtual std::unique_ptr<IDaten> sort(const IDaten& daten, IErgebnis& ergebnis,
                                       ILogger* logger) const = 0;
};

/// Sorts as the meta data's `SortInfo` prescribes and renumbers the sorted instances from 1. In the
/// copy no value has a USB, and every field's last index is 1.
///
/// It sorts nothing when `SortInfo` is empty, when `ergebnis` holds a finding after the formal
/// check of the data, or when two values would fall on one address.
/// Made for one sort, on that call's thread; it keeps nothing between sorts.
class StandardSorter final : public ISorter {
 public:
  explicit StandardSorter(const IMetaDataValidierung& metaDaten) : metaDaten_(metaDaten) {}

  /// Throws `std::runtime_error` for a name that is neither field nor container.
  std::unique_ptr<IDaten> sort(const IDaten& daten, IErgebnis& ergebnis,
                               ILogger* logger) const override;

 private:
  bool isSortierbar(const IDaten& daten, IErgebnis& ergebnis, ILogger* logger) const;

  const IMetaDataValidierung& metaDaten_;
};

}  // namespace velmorrules_45_0
