#pragma once

#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "ruleruntime/meta/takeover/meta_zuordnung.h"

namespace velmorrules_45_0 {

/// Gathers the assignments of one expansion in numbered groups, merges their sums and hands them
/// out. What it still holds goes with it. Not thread-safe.
class ZuordnungsSammler {
 public:
  /// `zielMeta` must outlive the collector.
  explicit ZuordnungsSammler(const IMetaDatenartVZApp& zielMeta) : zielMeta_(zielMeta) {}

  void fuegeHinzu(int gruppe, std::unique_ptr<const MetaZuordnung> zuordnung);

  /// Where several assignments lead from one of the named source fields to the same single target
  /// field, their sum takes the place of the first. Then every group without a value is dropped.
  /// Throws `std::runtime_error` for a sum that the target field refuses.
  void fasseSummenZusammen(std::span<const std::string> namen);

  /// By ascending group, and within a group in the order of arrival.
  Zuordnungen gibAus() &&;

 private:
  using Gruppen = std::multimap<int, std::unique_ptr<const MetaZuordnung>>;
  using Summanden = std::vector<Gruppen::iterator>;

  void fasseSummeZusammen(const std::string& name);
  std::unique_ptr<const MetaZuordnung> erzeugeSummenZuordnung(const Summanden& summanden) const;
  void entferneLeereGruppen();

  Gruppen gruppen_;
  const IMetaDatenartVZApp& zielMeta_;
};

}  // namespace velmorrules_45_0
