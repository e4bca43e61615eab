#pragma once

#include <cstddef>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "ruleruntime/engine/addresses/identifiers.h"

namespace velmorrules_45_0 {

/// Remembers which repetitions of a group hold the same values, for certain or not, so that a rule
/// compares them only once. A repetition is named by the indices of its state, the USB first.
/// Belongs to one evaluation of one rule; not thread-safe.
class RepetitionNotUniqueErrorCache {
 public:
  using Repetitions = std::unordered_set<IndexVector>;

  /// Links the two with each other, but not with each other's partners.
  void addSicher(const IndexVector& a, const IndexVector& b) { sicher_.link({a, b}); }
  void addUnsicher(const IndexVector& a, const IndexVector& b) { unsicher_.link({a, b}); }

  /// Links every pair among them, in linear time and space.
  void addGruppe(std::vector<IndexVector> gruppe, bool sicher);

  bool isSicher(const IndexVector& indizes) const { return sicher_.contains(indizes); }
  bool isUnsicher(const IndexVector& indizes) const { return unsicher_.contains(indizes); }

  /// The repetition and its partners; empty when it has none.
  Repetitions getSichere(const IndexVector& indizes) const { return sicher_.linkedWith(indizes); }
  Repetitions getUnsichere(const IndexVector& indizes) const {
    return unsicher_.linkedWith(indizes);
  }

  bool isGefuellt() const { return gefuellt_; }
  void setGefuellt() { gefuellt_ = true; }
  void leere() { *this = {}; }

 private:
  class Links {
   public:
    void link(std::vector<IndexVector> gruppe);
    bool contains(const IndexVector& indizes) const { return gruppenVon_.contains(indizes); }
    Repetitions linkedWith(const IndexVector& indizes) const;

   private:
    std::vector<std::vector<IndexVector>> gruppen_;
    std::unordered_map<IndexVector, std::vector<std::size_t>> gruppenVon_;
  };

  Links sicher_;
  Links unsicher_;
  bool gefuellt_ = false;
};

}  // namespace velmorrules_45_0
