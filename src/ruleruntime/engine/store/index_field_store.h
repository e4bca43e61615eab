#pragma once

#include <functional>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "ruleruntime/engine/addresses/identifiers.h"
#include "ruleruntime/values/meta_data_validierung.h"

namespace velmorrules_45_0 {

/// Knows which repetition of a container each value of its index fields stands for. A prefix is
/// the indices above that container. Belongs to one run; not thread-safe.
class IndexFieldStore {
 public:
  /// The repetition per normalised value.
  using IndexWerte = std::map<std::string, int, std::less<>>;

  explicit IndexFieldStore(const IMetaDataValidierung& meta) : meta_(meta) {}

  /// Notes a stored value, of an index field or of any other.
  void erfasseWert(const RtInternalIdentifier& id, std::string_view wert);

  /// Marks the index field as erroneous under the prefix of `id`.
  void registriereIndexFeld(const RtInternalIdentifier& id);

  /// Whether it was marked so.
  bool isIndexFeldGegeben(const RtInternalIdentifier& id) const;

  /// Null when no index field of the container has a value under the prefix.
  const IndexWerte* getIndexWerte(std::string_view pfad, std::span<const int> praefix) const;

  /// The repetition that `wert` stands for, or `kUnknownIndex`.
  int findeIndex(std::string_view pfad, std::span<const int> praefix, std::string_view wert) const;

  /// The index fields that take their standard value: those of a container that occurs once and
  /// has none given, unless they are mandatory. Forgets which containers occur.
  std::set<RtInternalIdentifier> ermittleStandardIndexFelder();

  /// For a number field, the one spelling of all that are equal: "007,50" gives "7,5".
  std::string normalisiereWert(std::string_view name, std::string_view text) const;

 private:
  /// A path or name with a prefix.
  using Place = std::pair<std::string, IndexVector>;

  const std::set<std::string>& getIndexFeldPfade(std::string_view pfad);

  const IMetaDataValidierung& meta_;
  std::map<Place, IndexWerte> indexWerte_;            ///< By the container's path.
  std::map<Place, std::set<int>> genutzteInstanzen_;  ///< By the index field's path.
  std::set<Place> gegebeneIndexFelder_;               ///< By the index field's unique name.
  std::map<std::string, std::set<std::string>, std::less<>> indexFelderCache_;
};

}  // namespace velmorrules_45_0
