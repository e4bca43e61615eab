/*
 * Links the values of index fields to the repetitions of their container, and finds a repetition
 * by its value. Each stored value also leaves a note of which repetitions it uses, for the index
 * fields of its container and of those above. Once the values are in,
 * `ermittleStandardIndexFelder` reads these notes to find the index fields that were left out, and
 * then drops them.
 */
#include "ruleruntime/engine/store/index_field_store.h"

#include "base/text.h"
#include "ruleruntime/engine/addresses/meta_queries.h"
#include "ruleruntime/engine/addresses/paths.h"
#include "ruleruntime/values/meta_keys.h"

namespace velmorrules_45_0 {
namespace {

/// The last two indices of a field are its container's repetition and its own row.
constexpr std::size_t kOwnLevels = 2;

// Indices (3, 2, 1) give (3); two or fewer give an empty prefix.
std::span<const int> outerPrefix(std::span<const int> indizes) {
  return indizes.first(indizes.size() - std::min(indizes.size(), kOwnLevels));
}

}  // namespace

void IndexFieldStore::erfasseWert(const RtInternalIdentifier& id, std::string_view wert) {
  const std::span<const int> indizes = id.getIndizes();
  const std::string_view pfad = meta_.getPfadName(id.getName());
  if (meta_.isIndexField(id.getName()) && indizes.size() >= kOwnLevels) {
    const std::span<const int> praefix = outerPrefix(indizes);
    // For indices (3, 2, 1) the prefix is (3) and the value stands for repetition 2. If the same
    // value comes again under this prefix, the later repetition replaces the earlier one.
    indexWerte_[Place(parentPfad(pfad), praefix)][normalisiereWert(id.getName(), wert)] =
        indizes[praefix.size()];
  }
  if (!meta_.hasIndexFields()) return;

  const std::string_view container = meta_.hasMetaContainer(pfad) ? pfad : parentPfad(pfad);
  for (const std::string& indexFeld : getIndexFeldPfade(container)) {
    // An index field of depth 2 and a value with indices (3, 2, 5) note repetition 2 under prefix
    // (3). An index field further up has a smaller depth and so reads fewer of the same indices.
    const auto tiefe = static_cast<std::size_t>(pfadTiefe(indexFeld));
    if (tiefe == 0 || tiefe > indizes.size()) continue;
    genutzteInstanzen_[Place(indexFeld, indizes.first(tiefe - 1))].insert(indizes[tiefe - 1]);
  }
}

// Collects the index fields of the container and, by recursion, of all above it, until a path is
// its own parent. The reference points into the cache and ends when `ermittleStandardIndexFelder`
// clears it.
const std::set<std::string>& IndexFieldStore::getIndexFeldPfade(std::string_view pfad) {
  if (const auto found = indexFelderCache_.find(pfad); found != indexFelderCache_.end()) {
    return found->second;
  }
  std::set<std::string> pfade;
  if (const std::string_view parent = parentPfad(pfad); parent != pfad) {
    pfade = getIndexFeldPfade(parent);
  }
  if (!pfad.empty()) {
    for (const IMetaFeld* feld : meta_.getIndexFields(pfad)) {
      pfade.insert(getProperty(*feld, keys::kPfadName));
    }
  }
  return indexFelderCache_.emplace(pfad, std::move(pfade)).first->second;
}

void IndexFieldStore::registriereIndexFeld(const RtInternalIdentifier& id) {
  // Repetition and row are cut off, so a mark for (3, 2, 1) also answers for (3, 5, 1).
  gegebeneIndexFelder_.emplace(id.getName(), outerPrefix(id.getIndizes()));
}

bool IndexFieldStore::isIndexFeldGegeben(const RtInternalIdentifier& id) const {
  return gegebeneIndexFelder_.contains(Place(id.getName(), outerPrefix(id.getIndizes())));
}

const IndexFieldStore::IndexWerte* IndexFieldStore::getIndexWerte(
    std::string_view pfad, std::span<const int> praefix) const {
  const auto found = indexWerte_.find(Place(pfad, praefix));
  return found == indexWerte_.end() ? nullptr : &found->second;
}

int IndexFieldStore::findeIndex(std::string_view pfad, std::span<const int> praefix,
                                std::string_view wert) const {
  const IndexWerte* werte = getIndexWerte(pfad, praefix);
  if (werte == nullptr) return kUnknownIndex;

  const std::vector<const IMetaFeld*>& felder = meta_.getIndexFields(pfad);
  // With a single index field its type decides the spelling. With several it is open which field
  // `wert` belongs to, so it must already be spelled as stored.
  const auto found =
      felder.size() == 1
          ? werte->find(normalisiereWert(getProperty(*felder.front(), keys::kUniqueName), wert))
          : werte->find(wert);
  return found == werte->end() ? kUnknownIndex : found->second;
}

std::set<RtInternalIdentifier> IndexFieldStore::ermittleStandardIndexFelder() {
  std::set<RtInternalIdentifier> result;
  for (const auto& [place, repetitions] : genutzteInstanzen_) {
    const auto& [pfad, praefix] = place;
    // With two or more repetitions in use, one standard value could not tell them apart.
    if (repetitions.size() != 1 || getIndexWerte(parentPfad(pfad), praefix) != nullptr) continue;
    const std::string& name = meta_.getUniqueName(pfad);
    if (getStandardwert(name, meta_).empty() || meta_.isExplicitlyMandatory(name)) continue;

    // Prefix (3) and repetition 2 give the address (3, 2, 1), with 1 as the row.
    IndexVector indizes = praefix;
    indizes.push_back(*repetitions.begin());
    indizes.push_back(1);
    result.emplace(name, indizes, kNoUsb);
  }
  // A second call finds nothing unless values were noted in between.
  indexFelderCache_.clear();
  genutzteInstanzen_.clear();
  return result;
}

std::string IndexFieldStore::normalisiereWert(std::string_view name, std::string_view text) const {
  if (text.empty() || !istZahlenfeld(name, meta_)) return std::string(text);

  const bool negativ = text.starts_with('-');
  std::string_view betrag = base::trimLeft(text.substr(negativ ? 1 : 0), "0");
  // Trailing zeros count for nothing only behind a decimal separator: "100" stays as it is, while
  // with ',' as separator "0,50" becomes ",5".
  if (const char trenner = meta_.getDezimaltrenner();
      betrag.find(trenner) != std::string_view::npos) {
    while (betrag.ends_with('0')) betrag.remove_suffix(1);
    while (betrag.ends_with(trenner)) betrag.remove_suffix(1);
  }
  // "0", "-0" and "000" have no digits left and share one spelling without a sign.
  if (betrag.empty()) return "0";
  return (negativ ? "-" : "") + std::string(betrag);
}

}  // namespace velmorrules_45_0
