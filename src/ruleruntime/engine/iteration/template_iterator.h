#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <set>
#include <string>

#include "ruleruntime/engine/iteration/ebenen_bit_vektor.h"
#include "ruleruntime/engine/iteration/identifier_template.h"
#include "ruleruntime/engine/iteration/iteration_space.h"

namespace velmorrules_45_0 {

class TemplateInstanceIterator;
class ValidationContext;

/// A position among the instances of a `TemplateInstanceIterator`, which must outlive it and must
/// not change meanwhile.
/// Belongs to one walk; not thread-safe.
class TemplateInstanceCursor {
 public:
  explicit TemplateInstanceCursor(const TemplateInstanceIterator& instanzen);

  bool hasNext() const { return position_.hasNext(); }

  /// The instance it stands on, and moves on. Throws `std::runtime_error` at the end.
  RtInternalIdentifier next();

  /// The instance it stands on, valid until it moves. Throws like `next`.
  const RtInternalIdentifier& operator*();

  /// Requires `hasNext()`.
  TemplateInstanceCursor& operator++() {
    ++position_;
    return *this;
  }

  bool operator==(std::default_sentinel_t /*end*/) const { return !hasNext(); }

 private:
  const TemplateInstanceIterator* instanzen_;
  IterationSpaceIterator position_;
  RtInternalIdentifier instanz_;
};

/// The instances that a template names at a state, in ascending order. Its bounds can be narrowed
/// before the walk. It borrows the state. Construction throws `std::invalid_argument` when the
/// state lacks a level that the template takes from it.
///
///     for (const RtInternalIdentifier& id : TemplateInstanceIterator(vorlage, state)) ...
///
/// Belongs to one evaluation of a rule; not thread-safe.
class TemplateInstanceIterator {
 public:
  explicit TemplateInstanceIterator(const IdentifierTemplate& vorlage,
                                    const IterationState& state = IterationState::leer());
  TemplateInstanceIterator(const RtInternalIdentifier& identifier, const IterationState& state);
  TemplateInstanceIterator(const IdentifierTemplate&, IterationState&&) = delete;
  TemplateInstanceIterator(const RtInternalIdentifier&, IterationState&&) = delete;

  TemplateInstanceCursor start() const { return TemplateInstanceCursor(*this); }
  TemplateInstanceCursor begin() const { return start(); }
  std::default_sentinel_t end() const { return {}; }

  /// Throws `std::runtime_error` "NoSuchElement" when there is none.
  RtInternalIdentifier erstesElement() const;

  const std::string& getName() const { return name_.text(); }
  const FieldName& getFieldName() const { return name_; }

  /// Whether the last level is a field's row.
  bool istKontextbezogen() const { return kontextbezogen_; }

  /// The number of combinations that the bounds span now.
  std::int64_t anzahlInstanzen() const { return raum_.anzahlZustaende(); }
  std::size_t anzahlEbenen() const { return raum_.anzahlEbenen(); }
  bool istEbeneBereich(std::size_t ebene) const { return raum_.istEbeneBereich(ebene); }
  bool istUsbBereich() const { return istEbeneBereich(0); }

  /// Whether a number of `identifier` lies outside the bounds; codes lie nowhere.
  bool liegtAusserhalb(const RtInternalIdentifier& identifier) const;

  // These lower the ends of ranges, to `max` or to the highest value in the run, and tell whether
  // any changed.

  bool begrenzeEbene(std::size_t ebene, int max) { return raum_.kappeObergrenze(ebene, max); }
  bool begrenzeUsb(const ValidationContext& kontext);
  bool begrenzeLetzteEbene(const ValidationContext& kontext);

  /// The levels from `ab` on that `bits` calls iterated, without a field's row.
  bool begrenzeGruppenEbenen(const ValidationContext& kontext, const EbenenBitVektor& bits,
                             std::size_t ab);

  /// The same, and a field's row when that is iterated.
  bool begrenzeIterierteEbenen(const ValidationContext& kontext, const EbenenBitVektor& bits,
                               std::size_t ab);

  /// Sets both bounds, whatever they were. Throws `std::out_of_range` when there is no such level.
  void fixiereEbene(std::size_t ebene, int wert);

  /// Makes a large walk skip what holds no value.
  void pruefeGroesse(ValidationContext& kontext);

  /// Whether a partial validation covers too few of the instances to aggregate over them.
  bool istUnvollstaendig(const ValidationContext& kontext, bool streng) const;

 private:
  friend class TemplateInstanceCursor;

  bool liegtAusserhalb(InstanceKey key) const;
  /// Whether a relevant instance within the bounds fixes a level that is a range here.
  bool pinsRange(InstanceKey pattern) const;
  bool anyPinsRange(const std::set<IndexVector>& patterns) const;

  FieldName name_;
  IterationSpace raum_;
  SemanticIndexTemplate semantik_;
  std::string kategorie_;
  const IterationState* state_;
  bool kontextbezogen_;
  bool aeussererKontext_ = false;
};

}  // namespace velmorrules_45_0
