// The instances of a field: how many there can be, and the numbers printed beside each.

#include <algorithm>
#include <cstddef>

#include "ruleruntime/engine/addresses/paths.h"
#include "ruleruntime/meta/meta_datenart.h"
#include "ruleruntime/meta/meta_feld.h"

namespace velmorrules_45_0 {
namespace {

// Gives an entry one index per level. A level whose maximum is below 2 gets a fixed 1 and takes
// nothing from the entry, so the entry lists indexes for repeating levels alone: maxima {3, 1, 5}
// and indexes {2, 4} give {2, 1, 4}. Too few indexes throw std::out_of_range.
std::vector<int> instanzOf(const SbKzDeskriptor& eintrag, const std::vector<int>& maxIndices) {
  std::vector<int> instanz;
  instanz.reserve(maxIndices.size());
  std::size_t next = 0;
  for (const int maxIndex : maxIndices) {
    instanz.push_back(maxIndex < 2 ? 1 : eintrag.indizes.at(next++));
  }
  return instanz;
}

/// Counted from 1; 0 when it is not one of the field's values.
int enumerationsPosition(const IMetaFeld& feld, std::string_view wert) {
  const auto* werte = findProperty(feld, keys::kEnumerationWerte);
  if (werte == nullptr || wert.empty()) return 0;
  const auto found = std::ranges::find(*werte, wert);
  return found == werte->end() ? 0 : static_cast<int>(found - werte->begin()) + 1;
}

}  // namespace

void MetaFeld::initMaxIndicesUndSbKz(const MetaContainer& container,
                                     std::span<const SbKzDeskriptor> sbKz) {
  std::vector<int> maxIndices = container.getMaxIndices();
  // Levels with maximum 0 drop out and the field's own line count becomes the innermost level: {2,
  // 0, 3} with kMaxZeile 4 gives {2, 3, 4}. Every instance of this field must have that many
  // indexes.
  std::erase(maxIndices, 0);
  maxIndices.push_back(static_cast<int>(getProperty(*this, keys::kMaxZeile)));

  SbKzTabelle tabelle;
  for (const SbKzDeskriptor& eintrag : sbKz) {
    // Of two entries for the same instance, the later one stays.
    tabelle[instanzOf(eintrag, maxIndices)] = {std::string(eintrag.sachbereich),
                                               std::string(eintrag.kennzahl)};
  }
  // Must follow the loop, which still reads the maxima that are moved away here.
  setProperty(keys::kMaxIndices, std::move(maxIndices));
  setProperty(keys::kSbKz, std::move(tabelle));
}

void MetaFeld::initSbKzIndexFeld() {
  setProperty(keys::kIndexFieldRequired4SbKzQuery, root_.findMetaFeld(sbKzIndexFeld_));
}

bool MetaFeld::hatInstanz(std::span<const int> indizes) const {
  // Ranges of different length are unequal. With maxima {2, 3, 4}, {2, 3, 1} passes, while {0, 1,
  // 1} and {1, 1} fail.
  return std::ranges::equal(
      indizes, getProperty(*this, keys::kMaxIndices),
      [](int index, int maxIndex) { return index >= 1 && index <= maxIndex; });
}

const std::pair<std::string, std::string>& MetaFeld::findSbKz(
    std::span<const int> indizes, std::string_view indexFeldWert) const {
  // Static, because callers get a reference that must outlive this call.
  static const std::pair<std::string, std::string> none;
  const SbKzTabelle* tabelle = findProperty(*this, keys::kSbKz);
  if (tabelle == nullptr || !hatInstanz(indizes)) return none;

  std::vector<int> instanz(indizes.begin(), indizes.end());
  if (const IMetaFeld* indexFeld = getProperty(*this, keys::kIndexFieldRequired4SbKzQuery)) {
    const int position = enumerationsPosition(*indexFeld, indexFeldWert);
    if (position == 0) return none;
    // The position of the index field's value takes the place of the index at that field's level;
    // the subtraction turns depth 2 into offset 1.
    instanz.at(pfadTiefe(getProperty(*indexFeld, keys::kPfadName)) - 1) = position;
  } else if (!indexFeldWert.empty()) {
    return none;
  }
  if (const auto* ebenen = findProperty(*this, keys::kSbKzRepetition1)) {
    // These levels are offsets from 0. Their repetitions share the entry of the first, so with
    // level 1 listed {2, 3} is looked up as {2, 1}.
    for (const int ebene : *ebenen) instanz.at(ebene) = 1;
  }
  const auto found = tabelle->find(instanz);
  return found == tabelle->end() ? none : found->second;
}

}  // namespace velmorrules_45_0
