#pragma once

#include <memory>
#include <string>

#include "ruleruntime/engine/sort_tree.h"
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

/// Sorts by `getSortInfo` once `isSortierbar` agrees, and lets a subclass look at the data before
/// and at each container after its instances are put in order. Nothing is sorted when two values
/// would fall on one address. It borrows the meta data.
/// Made for one sort at a time, on that call's thread; it keeps nothing between sorts.
class AbstractSorter : public ISorter {
 public:
  /// Throws `std::runtime_error` for a name that is neither field nor container.
  std::unique_ptr<IDaten> sort(const IDaten& daten, IErgebnis& ergebnis,
                               ILogger* logger) const final;

 protected:
  explicit AbstractSorter(const IMetaDataValidierung& metaDaten) : metaDaten_(metaDaten) {}

  virtual const SortInfo& getSortInfo() const = 0;
  virtual bool isSortierbar(const SortInfo& sortInfo, const IDaten& daten, IErgebnis& ergebnis,
                            ILogger* logger) const = 0;
  /// Sees all of the data before anything is put in order. Does nothing.
  virtual void vorSortierung(GroupMap& /*wurzel*/) const {}
  /// Sees the instances of a container that were just put in order, which keep their numbers.
  virtual void nachGruppenSortierung(const std::string& pfad,
                                     DataGroupNode::Gruppen& gruppen) const = 0;

  const IMetaDataValidierung& metaDaten_;
};

/// Sorts as the meta data's `SortInfo` prescribes and renumbers the sorted instances from 1. In the
/// copy no value has a USB, and every field's last index is 1.
///
/// It sorts nothing when `SortInfo` is empty or when `ergebnis` holds a finding after the formal
/// check of the data.
/// Made for one sort at a time, on that call's thread; it keeps nothing between sorts.
class StandardSorter final : public AbstractSorter {
 public:
  explicit StandardSorter(const IMetaDataValidierung& metaDaten) : AbstractSorter(metaDaten) {}

 private:
  const SortInfo& getSortInfo() const override { return metaDaten_.getSortInfo(); }
  bool isSortierbar(const SortInfo& sortInfo, const IDaten& daten, IErgebnis& ergebnis,
                    ILogger* logger) const override;
  void nachGruppenSortierung(const std::string& pfad,
                             DataGroupNode::Gruppen& gruppen) const override;
};

}  // namespace velmorrules_45_0
