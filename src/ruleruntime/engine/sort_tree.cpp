/*
 * Turns a flat list of values into a tree of container instances, sorts the instances and writes
 * the tree out as a new data set. Inserting follows a value's indices down from the root and
 * creates the instances it passes. Sorting works from the outside in and may renumber instances
 * through a callback. Writing builds each index anew from the numbers on the way down, so a
 * changed number moves everything below it. All inserts belong before the sort.
 */
#include "ruleruntime/engine/sort_tree.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

#include "ruleruntime/engine/addresses/paths.h"
#include "ruleruntime/engine/daten_impl.h"
#include "ruleruntime/values/formats/format_definition.h"

namespace velmorrules_45_0 {
namespace {

/// Orders the instances of one container by its sort keys, and then by their numbers. A missing
/// value comes last, whichever the direction.
class DataGroupNodeComparator {
 public:
  DataGroupNodeComparator(const std::string& containerPfad, const SortInfo::mapped_type& sortierung,
                          const IMetaDataValidierung& meta)
      : meta_(meta) {
    for (const auto& [feld, order] : sortierung)
      keys_.emplace_back(containerPfad + "/" + feld, order);
  }

  // Keys are tried in turn until one differs. With one ascending key and instances 1 (value 5), 2
  // (no value) and 3 (value 2), the order is 3, 1, 2; descending it is 1, 3, 2. The number settles
  // ties, which keeps the outcome fixed although the sort is not stable.
  bool isBefore(const DataGroupNode& a, const DataGroupNode& b) const {
    for (const auto& [pfad, order] : keys_) {
      const auto inA = a.felder.find(pfad);
      const auto inB = b.felder.find(pfad);
      const bool hasA = inA != a.felder.end();
      if (hasA != (inB != b.felder.end())) return hasA;
      if (!hasA) continue;

      // The pointer is dereferenced at once, so each sort key has to name a field for which
      // `meta_` has a format.
      const IFormatDefinition& format = *meta_.getFormatDefinition(meta_.getUniqueName(pfad));
      const int result = order == SortOrder::kAscending
                             ? format.vergleiche(inA->second, inB->second)
                             : format.vergleiche(inB->second, inA->second);
      if (result != 0) return result < 0;
    }
    return a.nummer < b.nummer;
  }

 private:
  SortInfo::mapped_type keys_;  ///< With the fields' paths in place of their names.
  const IMetaDataValidierung& meta_;
};

// Takes the vector by value, so that siblings can each extend the same parent indices.
IndexVector extended(IndexVector indizes, int index) {
  indizes.push_back(index);
  return indizes;
}

// The tree does not keep a field's own last index, so 1 is written for it.
void emit(const DataGroupNode& node, const IndexVector& indizes, IDaten& daten) {
  for (const auto& [pfad, wert] : node.felder) {
    daten.addWert(RtExternalIdentifier(pfad, extended(indizes, 1), kNoUsb), wert);
  }
  for (const auto& [pfad, gruppen] : node.untergruppen) {
    for (const auto& gruppe : gruppen) {
      const IndexVector instanz = extended(indizes, gruppe->nummer);
      if (!gruppe->wert.empty()) {
        daten.addWert(RtExternalIdentifier(pfad, instanz, kNoUsb), gruppe->wert);
      }
      emit(*gruppe, instanz, daten);
    }
  }
}

}  // namespace

bool SortTree::insert(const IIdentifier& id, std::string_view wert) {
  const std::string& name = id.getName();
  const bool isFeld = meta_.hasMetaFeld(name);
  if (!isFeld && !meta_.hasMetaContainer(name)) {
    throw std::runtime_error("Entity '" + name + "' was not found in the generated code.");
  }
  const auto indizes = id.getIndizes();
  // With fewer than two indices the loop below would not run, and a field would end up in the
  // root, which stands for no instance.
  if (indizes.size() < 2) return false;

  DataGroupNode* parent = &root_;
  // The last index is left out, as it belongs to the entity itself: a field with indices 1, 2, 1
  // goes into instance 2 within instance 1.
  for (std::size_t level = 0; level + 1 < indizes.size(); ++level) {
    parent = &getGruppe(*parent, pfadPraefix(name, level), indizes[level]);
  }
  if (isFeld) return parent->felder.try_emplace(name, wert).second;

  DataGroupNode& gruppe = getGruppe(*parent, name, indizes.back());
  // Empty means that no value was given yet, as when the instance was created for a field inside
  // it. Only an earlier non-empty value makes this fail.
  if (!gruppe.wert.empty()) return false;
  gruppe.wert = wert;
  return true;
}

std::unique_ptr<IDaten> SortTree::toDaten() const {
  auto daten = std::make_unique<DatenImpl>();
  emit(root_, {}, *daten);
  return daten;
}

DataGroupNode& SortTree::getGruppe(DataGroupNode& parent, std::string_view pfad, int nummer) {
  DataGroupNode::Gruppen& gruppen = parent.untergruppen[std::string(pfad)];
  // The address of the list can serve as a key because map entries stay where they are, and the
  // instances are held by pointer, so a growing vector does not move them. Renumbering does not
  // update these keys.
  DataGroupNode*& gruppe = gefunden_[{&gruppen, nummer}];
  if (gruppe == nullptr) {
    gruppe = gruppen.emplace_back(std::make_unique<DataGroupNode>()).get();
    gruppe->nummer = nummer;
  }
  return *gruppe;
}

// The callback runs before the descent, so the recursion visits the instances as the callback left
// them. Containers without sort keys keep their order and get no callback, but those below them
// are still visited.
void SortTree::sortBelow(DataGroupNode& node, const SortInfo& sortInfo,
                         const NachSortierung& nachSortierung) const {
  for (auto& [pfad, gruppen] : node.untergruppen) {
    const auto sortierung = sortInfo.find(pfad);
    if (sortierung != sortInfo.end() && !sortierung->second.empty()) {
      const DataGroupNodeComparator comparator(pfad, sortierung->second, meta_);
      std::ranges::sort(gruppen,
                        [&](const auto& a, const auto& b) { return comparator.isBefore(*a, *b); });
      nachSortierung(pfad, gruppen);
    }
    for (const auto& gruppe : gruppen) sortBelow(*gruppe, sortInfo, nachSortierung);
  }
}

}  // namespace velmorrules_45_0
