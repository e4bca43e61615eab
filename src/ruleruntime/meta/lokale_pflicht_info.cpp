/*
 * Works out which fields become mandatory because others of their group are filled in. The
 * constructor collects the positions of all wildcards; for each of them `findInstanz` then derives
 * one number from the fields present. `addPflichtfelder` puts these numbers into the group's
 * patterns, checks the fields present against them, and puts the same numbers into the mandatory
 * patterns.
 */
#include "ruleruntime/meta/lokale_pflicht_info.h"

#include <algorithm>
#include <string>
#include <utility>

#include "ruleruntime/values/text.h"

namespace velmorrules_45_0 {
namespace {

/// What a wildcard stands for when no field says so; it equals no real index.
constexpr int kUnbestimmt = -9;

}  // namespace

PflichtIndexBereich parseIndexBereich(std::string_view text) {
  if (text.empty()) return {};
  const std::vector<std::string> teile = split(text, '-');
  // A missing upper bound reads as an empty text, which is no number either.
  return {parseIndex(teile.front()), parseIndex(teile.size() > 1 ? teile[1] : std::string())};
}

MetaLokalePflichtInfo::MetaLokalePflichtInfo(const IMetaDataValidierung& meta,
                                             std::vector<IdentifierPattern> gruppe,
                                             std::vector<IdentifierPattern> pflicht,
                                             std::string_view ersterBereich,
                                             std::string_view letzterBereich)
    : meta_(&meta),
      gruppe_(std::move(gruppe)),
      pflicht_(std::move(pflicht)),
      ersterBereich_(parseIndexBereich(ersterBereich)),
      letzterBereich_(parseIndexBereich(letzterBereich)) {
  // Both lists count, so a wildcard that only a mandatory pattern has gets a number too.
  for (const auto* liste : {&gruppe_, &pflicht_}) {
    for (const IdentifierPattern& muster : *liste) {
      wildcardPositionen_.merge(muster.getWildcardPositionen());
    }
  }
}

void MetaLokalePflichtInfo::addPflichtfelder(const std::set<RtInternalIdentifier>& vorhanden,
                                             int usb,
                                             std::set<RtInternalIdentifier>& ergebnis) const {
  const std::vector<int> instanz = findInstanz(vorhanden);
  const auto isInGruppe = [&](const RtInternalIdentifier& identifier) {
    return std::ranges::any_of(gruppe_, [&](const IdentifierPattern& muster) {
      return muster.instantiate(instanz, usb).passtLokal(identifier, *meta_);
    });
  };
  // One field outside the group's instance is enough to add nothing. The test also holds for an
  // empty `vorhanden`, so it is for the caller to pass the fields that are filled in.
  if (!std::ranges::all_of(vorhanden, isInGruppe)) return;
  for (const IdentifierPattern& muster : pflicht_) {
    ergebnis.insert(muster.instantiate(instanz, usb));
  }
}

std::vector<int> MetaLokalePflichtInfo::findInstanz(
    const std::set<RtInternalIdentifier>& vorhanden) const {
  std::vector<int> instanz;
  for (const int position : wildcardPositionen_) {
    int kleinster = kUnbestimmt;
    for (const RtInternalIdentifier& identifier : vorhanden) {
      // This check also guards the unchecked subscript below: past position 0 it is false for an
      // identifier with too few indices.
      if (!isIndexImBereich(position, identifier)) continue;
      const int index = identifier.getIndizes()[position];
      // The first index replaces the placeholder, since `std::min` alone would stay at -9: the
      // indices 3 and then 2 give 3, then 2.
      kleinster = kleinster == kUnbestimmt ? index : std::min(kleinster, index);
    }
    // Relies on the ascending order of the set, as `resize` would otherwise cut off numbers
    // already found. Positions without a wildcard get 1: for the positions 0 and 2 with the
    // indices 4 and 7 the result is 4, 1, 7.
    instanz.resize(position, 1);
    instanz.push_back(kleinster);
  }
  return instanz;
}

bool MetaLokalePflichtInfo::isIndexImBereich(std::size_t position,
                                             const RtInternalIdentifier& identifier) const {
  const IndexVector indizes = identifier.getIndizes();
  // Comes before the test for the last position, so a sole index is held against the first range
  // only. Positions between the first and the last have no limit.
  if (position == 0) return ersterBereich_.contains(indizes.at(0));
  if (position + 1 == indizes.size()) return letzterBereich_.contains(indizes.back());
  return position < indizes.size();
}

}  // namespace velmorrules_45_0
