#pragma once

#include <cstddef>
#include <set>
#include <string_view>
#include <vector>

#include "ruleruntime/engine/addresses/identifier_pattern.h"
#include "ruleruntime/engine/addresses/identifiers.h"
#include "ruleruntime/values/meta_data_validierung.h"

namespace velmorrules_45_0 {

/// The indices from `von` to `bis`, both included.
/// A plain value.
struct PflichtIndexBereich {
  int von = 0;
  int bis = 0;

  bool contains(int index) const { return von <= index && index <= bis; }
};

/// Reads "1-5"; the empty text is 0-0. Throws `boost::bad_lexical_cast` for what is no number,
/// also for a missing bound, as in "5" or "1-".
PflichtIndexBereich parseIndexBereich(std::string_view text);

/// A group of fields of which some become mandatory once the group is filled in: a house number
/// suffix needs a house number. Immutable; the meta data must outlive it.
class MetaLokalePflichtInfo {
 public:
  /// The ranges limit what a wildcard stands for as the first and as the last index.
  MetaLokalePflichtInfo(const IMetaDataValidierung& meta, std::vector<IdentifierPattern> gruppe,
                        std::vector<IdentifierPattern> pflicht, std::string_view ersterBereich,
                        std::string_view letzterBereich);

  /// Adds the mandatory fields to `ergebnis` if all of `vorhanden` lie in one instance of the
  /// group. Throws `std::out_of_range` when a wildcard asks for a first index that is not there.
  void addPflichtfelder(const std::set<RtInternalIdentifier>& vorhanden, int usb,
                        std::set<RtInternalIdentifier>& ergebnis) const;

 private:
  /// What the wildcards stand for in the only instance that can hold all of `vorhanden`.
  std::vector<int> findInstanz(const std::set<RtInternalIdentifier>& vorhanden) const;
  bool isIndexImBereich(std::size_t position, const RtInternalIdentifier& identifier) const;

  const IMetaDataValidierung* meta_;
  std::vector<IdentifierPattern> gruppe_;
  std::vector<IdentifierPattern> pflicht_;
  PflichtIndexBereich ersterBereich_;
  PflichtIndexBereich letzterBereich_;
  std::set<int> wildcardPositionen_;
};

}  // namespace velmorrules_45_0
