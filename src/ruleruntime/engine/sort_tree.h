#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "ruleruntime/values/daten.h"
#include "ruleruntime/values/meta_data_validierung.h"

namespace velmorrules_45_0 {

/// One instance of a container, with everything that it holds.
/// Owned by the node above it, or by the `SortTree` at the root.
struct DataGroupNode {
  /// The instances of one container by their number.
  using Gruppen = std::map<int, std::unique_ptr<DataGroupNode>>;

  /// A value that is given for the container itself; usually empty.
  std::string wert;
  /// The values of its fields, by path.
  std::map<std::string, std::string> felder;
  /// The containers directly below it, by path.
  std::map<std::string, Gruppen> untergruppen;
};

/// The values of a data set, nested as their containers are. It knows neither USBs nor rows.
/// Belongs to one sort; not thread-safe.
class SortTree {
 public:
  explicit SortTree(const IMetaDataValidierung& meta) : meta_(meta) {}

  /// False when the tree has no place for the value, which would be lost. Throws
  /// `std::runtime_error` for a name that is neither field nor container.
  [[nodiscard]] bool insert(const IIdentifier& id, std::string_view wert);

  /// Renumbers from 1, in their new order, the instances of every container that has sort keys.
  void sort() { sortBelow(root_); }

  std::unique_ptr<IDaten> toDaten() const;

 private:
  void sortBelow(DataGroupNode& node) const;

  const IMetaDataValidierung& meta_;
  DataGroupNode root_;
};

}  // namespace velmorrules_45_0
