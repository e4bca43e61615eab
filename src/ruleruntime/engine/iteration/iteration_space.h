#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "ruleruntime/engine/iteration/ebenen_bit_vektor.h"
#include "ruleruntime/engine/iteration/identifier_template.h"
#include "ruleruntime/engine/iteration/iteration_state.h"
#include "ruleruntime/engine/iteration/layer_spec.h"

namespace velmorrules_45_0 {

class InstancePrefixTable;
class IterationSpace;
class ValidationContext;

/// Walks the states of a space, the last level fastest. It borrows the space, which must not
/// change meanwhile.
/// Belongs to one walk; not thread-safe.
class IterationSpaceIterator {
 public:
  explicit IterationSpaceIterator(const IterationSpace& raum);

  bool hasNext() const { return gueltig_; }

  /// The state it stands on, and moves on. Throws `std::runtime_error` "NoSuchElement" at the end.
  IterationState next();

  /// The state it stands on, valid until it moves. Throws like `next`.
  const IterationState& operator*() const {
    if (!gueltig_) throwExhausted();
    return aktuell_;
  }

  /// Requires `hasNext()`.
  IterationSpaceIterator& operator++();

  bool operator==(std::default_sentinel_t /*end*/) const { return !gueltig_; }

 private:
  [[noreturn]] static void throwExhausted();

  bool search(std::size_t ebene, bool frisch);
  bool stepLevel(std::size_t ebene, bool frisch, bool prune);
  bool stepSemanticLevel(bool frisch);
  bool pruefeInstanz(std::size_t ebene) const;
  bool passesFilter() const;

  const IterationSpace* raum_;
  IterationState aktuell_;
  std::vector<std::string> kandidaten_;
  std::size_t naechsterKandidat_ = 0;
  /// The innermost range, where nothing is skipped: most steps only count it on.
  std::optional<std::size_t> zaehlEbene_;
  bool gueltig_;
};

/// The states that a rule or a template visits: a lower and an upper bound per level, level 0 being
/// the USB. A level whose lower bound is `kSemanticLevel` runs over texts instead of numbers.
/// Whatever it is given by pointer or reference, it borrows.
///
///     for (const IterationState& state : IterationSpace({1, 1, 1}, {anzahl, 1, 1})) ...
///
/// Belongs to one evaluation of a rule; not thread-safe.
class IterationSpace {
 public:
  /// All constructors throw `std::invalid_argument` when the bounds differ in size.
  IterationSpace(IndexVector untere, IndexVector obere);

  /// Skips what holds no value, whatever the index at position `ebene` (-1: none).
  IterationSpace(IndexVector untere, IndexVector obere, InstancePrefixTable* instanzRegister,
                 int ebene);

  /// The semantic level runs over the values of the index fields of the containers `namen`.
  IterationSpace(IndexVector untere, IndexVector obere, std::vector<std::string> namen,
                 const ValidationContext& kontext);
  IterationSpace(IndexVector untere, IndexVector obere, InstancePrefixTable* instanzRegister,
                 std::vector<std::string> namen, const ValidationContext& kontext);

  /// Yields what `filter` accepts, which sees `aeussererZustand` as the enclosing state.
  IterationSpace(IndexVector untere, IndexVector obere, const IIterationFilter* filter,
                 const IterationState* aeussererZustand);

  IterationSpaceIterator begin() const { return IterationSpaceIterator(*this); }
  std::default_sentinel_t end() const { return {}; }

  /// Where to report what concerns the whole walk: the first state, or else the lower bounds.
  IterationState stateFuerMeldung() const;

  std::size_t anzahlEbenen() const { return untere_.size(); }

  /// The number of combinations that the bounds span; it saturates.
  std::int64_t anzahlZustaende() const;

  const IndexVector& getUntereGrenzen() const { return untere_; }
  const IndexVector& getObereGrenzen() const { return obere_; }
  int getUsbUntergrenze() const { return untere_.at(0); }
  int getUsbObergrenze() const { return obere_.at(0); }
  bool hatFreieEbene() const { return freieEbene_ >= 0; }

  /// False for a level that it does not have.
  bool istEbeneBereich(std::size_t ebene) const {
    return ebene < anzahlEbenen() && untere_[ebene] < obere_[ebene];
  }

  /// When not empty, the only text of the semantic level.
  void setText(std::string text) { text_ = std::move(text); }

  /// Both throw `std::out_of_range` for a level that it does not have.
  void setUntergrenze(std::size_t ebene, int wert) { untere_.at(ebene) = wert; }
  void setObergrenze(std::size_t ebene, int wert) { obere_.at(ebene) = wert; }

  /// Lowers the end of a range to `wert`, but not below its start. Tells whether it did.
  bool kappeObergrenze(std::size_t ebene, int wert);

  /// `kappeObergrenze` to the run's highest value, for the levels from `von` up to `bis` (excluded)
  /// that `bits` calls iterated. Tells whether any changed.
  bool kappeAufDaten(const ValidationContext& kontext, const EbenenBitVektor& bits, std::size_t von,
                     std::size_t bis);

  /// Narrows a level to `wert`; `kAnyIndex` leaves it open. False when the space lacks that value.
  bool fixiereEbene(std::size_t ebene, int wert);

  /// `fixiereEbene` for the levels behind the USB, up to the first that fails.
  bool fixiereIndizes(std::span<const int> indizes);

  /// Whether it spans more than 100 combinations.
  bool istGross() const;

  /// Makes a large space skip what holds no value. The first value of a level is never skipped.
  void registerFallsGross(InstancePrefixTable& instanzRegister);

 private:
  friend class IterationSpaceIterator;

  std::int64_t width(std::size_t ebene) const;
  bool hasEmptyLevel() const;

  IndexVector untere_;
  IndexVector obere_;
  int freieEbene_;
  int ebene_ = -1;
  InstancePrefixTable* instanzRegister_ = nullptr;
  const IIterationFilter* filter_ = nullptr;
  const IterationState* aeussererZustand_ = nullptr;
  const ValidationContext* kontext_ = nullptr;
  std::vector<std::string> namen_;
  std::string text_;
};

/// The space of `specs`, whose levels coded `kIndexFromState` take the values of `zustand`. It
/// borrows the state only when there is a filter. Throws `std::invalid_argument` when the state
/// lacks such a level.
IterationSpace raumAusLayerSpecs(std::span<const IndexRange> specs, const IIterationFilter* filter,
                                 const IterationState& zustand);
IterationSpace raumAusTemplate(const IdentifierTemplate& vorlage, const IterationState& zustand);
IterationSpace raumAusIdentifier(const RtInternalIdentifier& identifier,
                                 const IterationState& zustand);

}  // namespace velmorrules_45_0
