/*
 * Gives the rows of a block new numbers that follow the order of their index fields. `Kontexte`
 * walks the container tree once and ranks the index values of each container that has an index
 * field. Then missing index values are filled in with defaults, and last all values are copied
 * under identifiers with the new row numbers. The order matters, as the ranks come from the block
 * before the defaults are added and the copy looks up index values by the old numbers.
 */
#include "comp/varnqel2/print/row_renumbering.h"

#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "base/text.h"
#include "comp/varnqel2/logging/logger.h"
#include "ruleruntime/values/meta_keys.h"
#include "util/convert.h"

namespace varn::qel2 {
namespace {

namespace vr = velmorrules_45_0;
namespace keys = vr::keys;

/// A container whose rows are ordered by an index field.
struct KontextInfo {
  std::string indexPath;
  // Slashes in the container's path, which is also how many indices lead to one of its rows. For
  // "/A/B" it is 2, and the row number is index 1 of the list.
  std::size_t levels = 0;
  /// By index value, from 1.
  std::map<std::string, int> ranks;
  int highestRank = 0;
  std::string defaultValue;

  QELIdentifier indexFieldOf(const QELIdentifier& id) const {
    return indexFieldInstance(indexPath, id.getIndizes(), levels);
  }

  int rankOf(const std::string& indexValue, int row) const {
    const auto found = ranks.find(indexValue);
    // A value without a rank goes behind the ranked ones and keeps its distance by row: with a
    // highest rank of 3, row 2 becomes 5.
    return found != ranks.end() ? found->second : highestRank + row;
  }
};

/// The index values in print order; none for an enumeration that lists no values.
std::optional<std::vector<std::string>> orderedValues(const vr::IMetaFeld& indexFeld,
                                                      const QELDaten& block) {
  const std::string& feldtyp = getProperty(indexFeld, keys::kFeldtyp);
  if (feldtyp == "Enumeration") {
    const auto* listed = findProperty(indexFeld, keys::kEnumerationWerte);
    return listed != nullptr ? std::optional(*listed) : std::nullopt;
  }
  const std::string& path = getProperty(indexFeld, keys::kPfadName);
  // For a text all numbers are 0, which leaves the order to the text itself.
  const bool isNumeric = feldtyp == "Zahl";
  std::vector<std::pair<int, std::string>> entries;
  for (const auto& [id, wert] : block.getWerte()) {
    if (id.getName() == path) entries.emplace_back(isNumeric ? util::toInt(wert) : 0, wert);
  }
  // Numbers compare as numbers, so "9" comes before "10"; as text it would be the other way round.
  // Equal numbers keep the block's order.
  std::ranges::stable_sort(entries, [isNumeric](const auto& a, const auto& b) {
    return isNumeric ? a.first < b.first : a.second < b.second;
  });
  std::vector<std::string> values;
  values.reserve(entries.size());
  for (auto& entry : entries) values.push_back(std::move(entry.second));
  return values;
}

/// The containers of a data type that have an index field, with the ranks of one block's rows.
class Kontexte {
 public:
  Kontexte(const vr::IMetaDatenartVZApp& meta, const QELDaten& block) : meta_(meta), block_(block) {
    int position = 0;
    for (const vr::IMetaContainer* container : getProperty(meta, keys::kContainerListe)) {
      visit(container, "MetaContainer[" + std::to_string(position++) + "]");
    }
  }

  bool empty() const { return byPath_.empty(); }

  /// Those that enclose a field, outermost first.
  std::vector<const KontextInfo*> around(std::string_view path) const {
    std::vector<const KontextInfo*> enclosing;
    // The search starts behind the leading slash and stops before the field's own name: "/A/B/C"
    // tries "/A" and then "/A/B".
    for (std::size_t end = path.find('/', 1); end != path.npos; end = path.find('/', end + 1)) {
      const auto found = byPath_.find(path.substr(0, end));
      if (found != byPath_.end()) enclosing.push_back(&found->second);
    }
    return enclosing;
  }

 private:
  static void reportNull(const std::string& subject) {
    logError("Unerwarteter Fehler: " + subject + " ist NULL.");
  }

  void visit(const vr::IMetaContainer* listed, const std::string& subject) {
    if (listed == nullptr) return reportNull(subject);
    const std::string& path = getProperty(*listed, keys::kPfadName);
    // The listed entry serves only for its path; index fields and inner containers are read from
    // the object found under that path.
    const vr::IMetaContainer* container = findMetaObject(meta_, keys::kMetaContainer, path);
    if (container == nullptr) return reportNull("MetaContainer für Kontext " + path);

    const vr::MetaFeldListe& indexFelder = *getProperty(*container, keys::kIndexFields);
    // Where a container has several index fields, the first alone decides the order.
    if (!indexFelder.empty()) add(path, *indexFelder.front());
    for (const vr::IMetaContainer* inner : getProperty(*container, keys::kContainerListe)) {
      visit(inner, "MetaContainer in Kontext " + path);
    }
  }

  /// A container that is met again keeps what it was given first.
  void add(const std::string& path, const vr::IMetaFeld& indexFeld) {
    const std::optional<std::vector<std::string>> values = orderedValues(indexFeld, block_);
    // Without an order the container is left out, and its rows keep their numbers.
    if (!values) return;
    KontextInfo kontext{.indexPath = getProperty(indexFeld, keys::kPfadName),
                        .levels = base::countChar(path, '/')};
    if (const auto* wert = findProperty(indexFeld, keys::kSValue)) kontext.defaultValue = *wert;
    int position = 0;
    for (const std::string& value : *values) {
      // The position advances for duplicates too, which leaves gaps: "3", "3", "7" gives "3" rank
      // 1 and "7" rank 3, and the highest rank is 3.
      if (kontext.ranks.try_emplace(value, ++position).second) kontext.highestRank = position;
    }
    byPath_.try_emplace(path, std::move(kontext));
  }

  const vr::IMetaDatenartVZApp& meta_;
  const QELDaten& block_;
  std::map<std::string, KontextInfo, std::less<>> byPath_;
};

void insertDefaults(QELDaten& block, const Kontexte& kontexte) {
  // Collected apart, so that the block does not change while its values are being walked through.
  ValueMap defaults;
  for (const auto& [id, wert] : block.getWerte()) {
    for (const KontextInfo* kontext : kontexte.around(id.getName())) {
      const QELIdentifier indexId = kontext->indexFieldOf(id);
      // A missing index value and an empty one are treated alike.
      if (!kontext->defaultValue.empty() && block.getWert(&indexId).empty()) {
        defaults.insert(indexId, kontext->defaultValue);
      }
    }
  }
  for (const auto& [id, wert] : defaults) block.insertWert(id, wert);
}

// Yields `kNoUsb` for a field without a mapping or with a negative level. Otherwise the index
// value supplies the number, and only where it is empty does the row at that level, already
// renumbered, take its place.
int usbOf(const vr::IMetaFeld* feld, const std::vector<int>& indizes,
          const std::string& indexValue) {
  const int* level =
      feld != nullptr ? findProperty(*feld, keys::kHierarchyLevel4UsbMapping) : nullptr;
  if (level == nullptr || *level < 0) return kNoUsb;
  return indexValue.empty() ? indizes.at(*level) : util::toInt(indexValue, kNoUsb);
}

ValueMap convertWerte(const QELDaten& block, const Kontexte& kontexte,
                      const MetaFeldFinder& findMetaFeld) {
  ValueMap renumbered;
  for (const auto& [id, wert] : block.getWerte()) {
    std::vector<int> indizes(id.getIndizes().begin(), id.getIndizes().end());
    std::string indexValue;
    for (const KontextInfo* kontext : kontexte.around(id.getName())) {
      // Uses the untouched `id`, since the block still holds the old numbers. After the loop
      // `indexValue` is that of the innermost container, which `usbOf` then gets.
      indexValue = block.getWerte().get(kontext->indexFieldOf(id));
      int& row = indizes.at(kontext->levels - 1);
      row = kontext->rankOf(indexValue, row);
    }
    const int usb = usbOf(findMetaFeld(id.getName()), indizes, indexValue);
    renumbered.insert(id.sibling(indizes, usb), wert);
  }
  return renumbered;
}

}  // namespace

void renumberRows(QELDaten& block, const vr::IMetaDatenartVZApp& meta,
                  const MetaFeldFinder& findMetaFeld) {
  const Kontexte kontexte(meta, block);
  // With no ordered container the block stays as it is, and no USB numbers are assigned either.
  if (kontexte.empty()) return;
  insertDefaults(block, kontexte);
  block.setWerte(convertWerte(block, kontexte, findMetaFeld));
}

QELIdentifier indexFieldInstance(const std::string& indexPath, std::span<const int> indizes,
                                 std::size_t levels) {
  if (indizes.size() < levels) throw std::out_of_range("Zu wenige Indizes fuer " + indexPath);
  const std::span<const int> shared = indizes.first(levels);
  std::vector<int> instance(shared.begin(), shared.end());
  // Levels below the shared ones start at 1: for "/A/B/C" with two levels, the indices 4, 2, 7
  // give 4, 2, 1.
  instance.resize(std::max(levels, base::countChar(indexPath, '/')), 1);
  return {indexPath, instance};
}

}  // namespace varn::qel2
