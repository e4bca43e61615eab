#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ruleruntime/values/daten.h"
#include "ruleruntime/values/meta_data_validierung.h"

namespace velmorrules_45_0 {

/// One instance of a container, with everything that it holds.
/// Owned by the node above it, or by the `SortTree` at the root.
struct DataGroupNode {
  /// The instances of one container: in the order in which they were met, and once sorted in
  /// their new order.
  using Gruppen = std::vector<std::unique_ptr<DataGroupNode>>;

  /// The instance's number; the values below it are written with it.
  int nummer = 0;
  /// A value that is given for the container itself; usually empty.
  std::string wert;
  /// The values of its fields, by path.
  std::map<std::string, std::string> felder;
  /// The containers directly below it, by path.
  std::map<std::string, Gruppen> untergruppen;
};

/// The instances of the outermost containers, by path.
using GroupMap = std::map<std::string, DataGroupNode::Gruppen>;

/// The values of a data set, nested as their containers are. It knows neither USBs nor rows.
/// Belongs to one sort; not thread-safe.
class SortTree {
 public:
  /// Receives a container's path and its instances, just put in order.
  using NachSortierung = std::function<void(const std::string&, DataGroupNode::Gruppen&)>;

  explicit SortTree(const IMetaDataValidierung& meta) : meta_(meta) {}

  /// False when the tree has no place for the value, which would be lost. Throws
  /// `std::runtime_error` for a name that is neither field nor container.
  [[nodiscard]] bool insert(const IIdentifier& id, std::string_view wert);

  /// All that it holds, from the outermost containers down.
  GroupMap& getRoot() { return root_.untergruppen; }

  /// Puts in order the instances of every container that `sortInfo` gives keys, ties by their
  /// number, and hands each such container to `nachSortierung`.
  void sort(const SortInfo& sortInfo, const NachSortierung& nachSortierung) {
    sortBelow(root_, sortInfo, nachSortierung);
  }

  std::unique_ptr<IDaten> toDaten() const;

 private:
  DataGroupNode& getGruppe(DataGroupNode& parent, std::string_view pfad, int nummer);
  void sortBelow(DataGroupNode& node, const SortInfo& sortInfo,
                 const NachSortierung& nachSortierung) const;

  const IMetaDataValidierung& meta_;
  DataGroupNode root_;
  /// Finds an instance by its list and number while the tree grows.
  std::map<std::pair<const DataGroupNode::Gruppen*, int>, DataGroupNode*> gefunden_;
};

}  // namespace velmorrules_45_0
