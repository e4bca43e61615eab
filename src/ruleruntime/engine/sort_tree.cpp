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

/// Orders the instances of one container by its sort keys. A missing value comes last, whichever
/// the direction.
class DataGroupNodeComparator {
 public:
  DataGroupNodeComparator(const std::string& containerPfad, const SortInfo::mapped_type& sortierung,
                          const IMetaDataValidierung& meta)
      : meta_(meta) {
    for (const auto& [feld, order] : sortierung)
      keys_.emplace_back(containerPfad + "/" + feld, order);
  }

  bool isBefore(const DataGroupNode& a, const DataGroupNode& b) const {
    for (const auto& [pfad, order] : keys_) {
      const auto inA = a.felder.find(pfad);
      const auto inB = b.felder.find(pfad);
      const bool hasA = inA != a.felder.end();
      if (hasA != (inB != b.felder.end())) return hasA;
      if (!hasA) continue;

      const IFormatDefinition& format = *meta_.getFormatDefinition(meta_.getUniqueName(pfad));
      const int result = order == SortOrder::kAscending
                             ? format.vergleiche(inA->second, inB->second)
                             : format.vergleiche(inB->second, inA->second);
      if (result != 0) return result < 0;
    }
    return false;
  }

 private:
  SortInfo::mapped_type keys_;  ///< With the fields' paths in place of their names.
  const IMetaDataValidierung& meta_;
};

void renumber(DataGroupNode::Gruppen& gruppen, const DataGroupNodeComparator& comparator) {
  std::vector<std::unique_ptr<DataGroupNode>> nodes;
  for (auto& entry : gruppen) nodes.push_back(std::move(entry.second));
  std::ranges::stable_sort(
      nodes, [&](const auto& a, const auto& b) { return comparator.isBefore(*a, *b); });

  gruppen.clear();
  int nummer = 0;
  for (auto& node : nodes) gruppen.emplace(++nummer, std::move(node));
}

DataGroupNode& getGruppe(DataGroupNode& parent, std::string_view pfad, int nummer) {
  auto& gruppe = parent.untergruppen[std::string(pfad)][nummer];
  if (!gruppe) gruppe = std::make_unique<DataGroupNode>();
  return *gruppe;
}

IndexVector extended(IndexVector indizes, int index) {
  indizes.push_back(index);
  return indizes;
}

void emit(const DataGroupNode& node, const IndexVector& indizes, IDaten& daten) {
  for (const auto& [pfad, wert] : node.felder) {
    daten.addWert(RtExternalIdentifier(pfad, extended(indizes, 1), kNoUsb), wert);
  }
  for (const auto& [pfad, gruppen] : node.untergruppen) {
    for (const auto& [nummer, gruppe] : gruppen) {
      const IndexVector instanz = extended(indizes, nummer);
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
  if (indizes.size() < 2) return false;

  DataGroupNode* parent = &root_;
  for (std::size_t level = 0; level + 1 < indizes.size(); ++level) {
    parent = &getGruppe(*parent, pfadPraefix(name, level), indizes[level]);
  }
  if (isFeld) return parent->felder.try_emplace(name, wert).second;

  DataGroupNode& gruppe = getGruppe(*parent, name, indizes.back());
  if (!gruppe.wert.empty()) return false;
  gruppe.wert = wert;
  return true;
}

std::unique_ptr<IDaten> SortTree::toDaten() const {
  auto daten = std::make_unique<DatenImpl>();
  emit(root_, {}, *daten);
  return daten;
}

void SortTree::sortBelow(DataGroupNode& node) const {
  const SortInfo& sortInfo = meta_.getSortInfo();
  for (auto& [pfad, gruppen] : node.untergruppen) {
    const auto sortierung = sortInfo.find(pfad);
    if (sortierung != sortInfo.end() && !sortierung->second.empty()) {
      renumber(gruppen, DataGroupNodeComparator(pfad, sortierung->second, meta_));
    }
    for (auto& entry : gruppen) sortBelow(*entry.second);
  }
}

}  // namespace velmorrules_45_0
