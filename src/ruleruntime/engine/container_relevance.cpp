/*
 * Finds the container instances that are relevant as a whole, starting from single relevant
 * instances. Each instance is filed under its parent in a work list keyed by container path. For
 * each container taken from the list, the code keeps the parent instances whose required children
 * are covered, alone or in combination, and merges complete sets of rows into one pattern. Results
 * that stand for all rows are filed under their own parent in turn, which can put further
 * containers on the list. When the list is empty, the collected instances become the returned
 * patterns.
 */
#include "ruleruntime/engine/container_relevance.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ruleruntime/engine/addresses/meta_queries.h"

namespace velmorrules_45_0 {
namespace {

using Instanzen = std::set<RtInternalIdentifier>;
using InstanzenJeName = std::map<std::string, Instanzen>;
/// Per instance of one container, the relevant instances directly below it.
using KinderJeInstanz = std::map<RtInternalIdentifier, Instanzen>;
/// The containers that are still to be looked at, by path.
using ElternMap = std::map<std::string, KinderJeInstanz>;

// Files the instance by its parent's name and then by the parent instance. An instance without a
// parent, such as a form, adds nothing, and this is what lets the work list run empty.
void addToParent(const RtInternalIdentifier& kind, const IMetaDataValidierung& meta,
                 ElternMap& eltern) {
  if (const auto parent = parentOf(kind, meta)) eltern[parent->getName()][*parent].insert(kind);
}

// Takes `namen` by value because it strikes out the names it finds; what is left is missing.
// Several instances of the same child count once.
bool coversAll(const Instanzen& kinder, std::set<std::string> namen) {
  for (const RtInternalIdentifier& kind : kinder) namen.erase(kind.getName());
  return namen.empty();
}

/// Two keys unify when they agree on the levels that neither leaves open, so a pattern looks its
/// children up by those levels, in place of trying them all.
void addVerengte(const Instanzen& container, const IndexVector& shape, const Instanzen& kinder,
                 Instanzen& vereinigt) {
  std::map<IndexVector, std::vector<const RtInternalIdentifier*>> kinderJeKey;
  std::set<IndexVector> gemeinsameShapes;
  for (const RtInternalIdentifier& kind : kinder) {
    // A child with fewer levels than the container pattern cannot be compared on all of them.
    if (kind.usbUndIndizes().size() < shape.size()) continue;
    // The levels that the container patterns leave open are opened in the child's key too, so that
    // children differing only there share an entry.
    const IndexVector key = openedLike(kind.usbUndIndizes(), shape);
    kinderJeKey[key].push_back(&kind);
    gemeinsameShapes.insert(shapeOf(key));
  }
  for (const RtInternalIdentifier& muster : container) {
    // Children may leave further levels open. The pattern is therefore looked up once per shape
    // that occurs among the keys, opened in the same way.
    for (const IndexVector& gemeinsam : gemeinsameShapes) {
      for (const auto* kind : kinderJeKey[openedLike(muster.usbUndIndizes(), gemeinsam)]) {
        // The key only preselects candidates; `verenge` yields the narrowed instance, or nothing
        // if the two do not fit.
        if (auto instanz = muster.verenge(*kind)) vereinigt.insert(std::move(*instanz));
      }
    }
  }
}

// Sorts the patterns by shape first, because `addVerengte` builds its child keys for one shape at
// a time.
Instanzen vereinigeInstanzen(const Instanzen& container, const Instanzen& kinder) {
  std::map<IndexVector, Instanzen> containerJeShape;
  for (const RtInternalIdentifier& muster : container) {
    containerJeShape[shapeOf(muster.usbUndIndizes())].insert(muster);
  }
  Instanzen vereinigt;
  for (const auto& [shape, muster] : containerJeShape)
    addVerengte(muster, shape, kinder, vereinigt);
  return vereinigt;
}

// Works in two stages: instances that have all children by themselves are taken at once, and the
// rest are then combined with each other through their children.
Instanzen vollstaendigeElternInstanzen(const std::set<std::string>& namen,
                                       const KinderJeInstanz& kinderJeInstanz) {
  Instanzen vollstaendige;
  Instanzen unvollstaendige;
  InstanzenJeName uebrigeKinder;
  for (const auto& [instanz, kinder] : kinderJeInstanz) {
    if (coversAll(kinder, namen)) {
      vollstaendige.insert(instanz);
      continue;
    }
    unvollstaendige.insert(instanz);
    for (const RtInternalIdentifier& kind : kinder) uebrigeKinder[kind.getName()].insert(kind);
  }

  // Patterns may complete each other: one field in every row, and the other in row 2.
  const auto isVertreten = [&](const std::string& name) { return uebrigeKinder.contains(name); };
  // If a required name is absent from the remaining children, no combination of them can be
  // complete, so the work is skipped.
  if (std::ranges::all_of(namen, isVertreten)) {
    for (const auto& entry : uebrigeKinder) {
      // Each pass keeps only what fits a child of this name. With A in every row and B in row 2,
      // the candidates are "any row" and row 2; the pass for A keeps both, and the pass for B
      // narrows both to row 2.
      unvollstaendige = vereinigeInstanzen(unvollstaendige, entry.second);
    }
    vollstaendige.merge(unvollstaendige);
  }
  return vollstaendige;
}

/// Replaces the instances that make up all rows of the container by one pattern.
Instanzen fasseZeilenZusammen(const Instanzen& instanzen, int maxZeile) {
  // A container with a single row needs no pattern, since `isOffeneZeile` accepts row 1 as all of
  // it.
  if (instanzen.size() <= 1 || maxZeile == 1) return instanzen;

  Instanzen zusammengefasst;
  std::map<IndexVector, std::vector<RtInternalIdentifier>> zeilenJePraefix;
  for (const RtInternalIdentifier& instanz : instanzen) {
    const int zeile = letzterIndex(instanz);
    if (zeile == kAnyIndex) {
      zusammengefasst.insert(instanz);
    } else if (zeile <= maxZeile) {
      const auto indizes = instanz.getIndizes();
      // Groups the rows that agree on all indices but the last, as only these can merge.
      zeilenJePraefix[indizes.first(indizes.size() - 1)].push_back(instanz);
    }
  }
  for (const auto& [praefix, zeilen] : zeilenJePraefix) {
    // With `maxZeile` 3, two rows under a prefix stay separate, while three are replaced by the
    // prefix followed by `kAnyIndex`.
    if (std::ssize(zeilen) < maxZeile) {
      zusammengefasst.insert(zeilen.begin(), zeilen.end());
    } else {
      IndexVector alleZeilen = praefix;
      alleZeilen.push_back(kAnyIndex);
      zusammengefasst.emplace(zeilen.front().getFieldName(), alleZeilen, kNoUsb);
    }
  }
  return zusammengefasst;
}

/// Whether the instance stands for all rows of its container.
bool isOffeneZeile(const RtInternalIdentifier& instanz, int maxZeile) {
  const int zeile = letzterIndex(instanz);
  return zeile == kAnyIndex || (zeile == 1 && maxZeile == 1);
}

int getMaxZeileContainer(const std::string& pfad, const IMetaDataValidierung& meta) {
  const std::vector<int>& maxIndizes = meta.getMaxIndicesContainer(pfad);
  // The last level is the container's own row; those before it belong to the enclosing levels. For
  // an empty list the position wraps and `at` throws `std::out_of_range`.
  return maxIndizes.at(maxIndizes.size() - 1);
}

}  // namespace

InstancePatterns bildeContainerRelevanz(const Instanzen& instanzen,
                                        const IMetaDataValidierung& meta) {
  ElternMap eltern;
  for (const RtInternalIdentifier& instanz : instanzen) addToParent(instanz, meta, eltern);

  InstanzenJeName relevante;
  while (!eltern.empty()) {
    // `extract` takes the entry off the list but keeps it alive in `container`, so `pfad` stays
    // valid while `addToParent` inserts into `eltern`.
    const auto container = eltern.extract(eltern.begin());
    const std::string& pfad = container.key();
    const int maxZeile = getMaxZeileContainer(pfad, meta);

    Instanzen vollstaendige = fasseZeilenZusammen(
        vollstaendigeElternInstanzen(meta.getFelderUndUntercontainer(pfad), container.mapped()),
        maxZeile);
    for (const RtInternalIdentifier& instanz : vollstaendige) {
      // A single row out of several does not cover the container for its parent, so it counts here
      // but is not passed upwards.
      if (isOffeneZeile(instanz, maxZeile)) addToParent(instanz, meta, eltern);
    }
    if (!vollstaendige.empty()) relevante[pfad] = std::move(vollstaendige);
  }

  InstancePatterns patterns;
  for (const auto& entry : relevante) {
    for (const RtInternalIdentifier& instanz : entry.second) patterns.insert(instanz);
  }
  return patterns;
}

}  // namespace velmorrules_45_0
