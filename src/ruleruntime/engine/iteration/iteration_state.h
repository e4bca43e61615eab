#pragma once

#include <cstddef>
#include <string>
#include <utility>

#include "ruleruntime/engine/addresses/identifiers.h"

namespace velmorrules_45_0 {

/// Where an iteration stands: the USB, one value per index level and, when a level runs over
/// semantic texts, the current text. The state of an enclosing iteration is borrowed.
/// A plain value.
class IterationState {
 public:
  IterationState() = default;
  explicit IterationState(IndexVector indizes, std::string text = {},
                          const IterationState* aeusserer = nullptr)
      : indizes_(std::move(indizes)), text_(std::move(text)), aeusserer_(aeusserer) {}

  /// The state outside any iteration.
  static const IterationState& leer();

  /// The USB first.
  const IndexVector& getIndizes() const { return indizes_; }
  const std::string& getText() const { return text_; }
  const IterationState* getAeusserer() const { return aeusserer_; }
  bool isLeer() const { return indizes_.empty() && aeusserer_ == nullptr; }

  /// Level 0 is the USB. Both throw `std::out_of_range` when there is no such level.
  int get(std::size_t ebene) const { return indizes_.at(ebene); }
  int letzterWert() const { return indizes_.back(); }

  /// The enclosing state; the empty one when there is none.
  const IterationState& aeussererOderLeer() const { return aeusserer_ ? *aeusserer_ : leer(); }

 private:
  friend class IterationSpaceIterator;

  IndexVector indizes_;
  std::string text_;
  const IterationState* aeusserer_ = nullptr;
};

/// Decides which states of a space take part.
class IIterationFilter {
 public:
  virtual ~IIterationFilter() = default;

  virtual bool accepts(const IterationState& state) const = 0;
};

/// The instance of a field at a state. A semantic level becomes a semantic index, named by `spec`
/// or else by the state's text. Throws `std::invalid_argument` for a state without levels.
RtInternalIdentifier identifierAmZustand(FieldName name, const IterationState& zustand,
                                         std::string text = {}, SemanticIndexSpec spec = {});

}  // namespace velmorrules_45_0
