#pragma once

#include <compare>
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "ruleruntime/engine/addresses/identifiers.h"
#include "ruleruntime/engine/iteration/iteration_state.h"
#include "ruleruntime/engine/iteration/layer_spec.h"

namespace velmorrules_45_0 {

class IdentifierTemplate;

/// The semantic part of a template: nothing, a fixed `SemanticIndexSpec`, or a reference to the
/// field whose value at the current state names the repetition.
/// A plain value; immutable within an `IdentifierTemplate`, so threads and runs may share it there.
class SemanticIndexTemplate {
 public:
  SemanticIndexTemplate() = default;
  explicit SemanticIndexTemplate(IdentifierTemplate vorlage);
  explicit SemanticIndexTemplate(SemanticIndexSpec spec);

  /// A text in double quotes, or the empty text, is fixed; anything else is a template text.
  static SemanticIndexTemplate ausText(std::string_view text);

  /// Turns an identifier in `spec` back into a reference.
  static SemanticIndexTemplate ausSpec(const SemanticIndexSpec& spec);

  bool isLeer() const { return kind_ == Kind::kNone; }

  /// Null unless this is a reference.
  const IdentifierTemplate* getVorlage() const { return vorlage_.get(); }

  /// A reference gives nothing at the empty state.
  SemanticIndexSpec instanziiere(const IterationState& state) const;

  bool operator==(const SemanticIndexTemplate& other) const { return std::is_eq(*this <=> other); }
  std::strong_ordering operator<=>(const SemanticIndexTemplate& other) const;

 private:
  enum class Kind { kNone, kReference, kFixed };

  Kind kind_ = Kind::kNone;
  SemanticIndexSpec spec_;
  std::shared_ptr<const IdentifierTemplate> vorlage_;  ///< Immutable, so copies may share it.
};

/// A rule's reference to a field: a range for the USB and for each index. Made by
/// `RuleFieldAccess`. It is immutable and knows no run, so threads and runs may share it.
class IdentifierTemplate {
 public:
  const std::string& getName() const { return name_.text(); }
  const FieldName& getFieldName() const { return name_; }

  /// The USB range, then the index ranges.
  const LayerSpec& layerSpecs() const { return layers_; }
  IndexRange getUsbBereich() const { return layers_.front(); }
  std::span<const IndexRange> getIndexBereiche() const { return std::span(layers_).subspan(1); }

  /// Throws `std::out_of_range`.
  IndexRange getIndexBereich(std::size_t position) const;

  const SemanticIndexTemplate& getSemantik() const { return semantik_; }

  /// The category to read in place of the value itself, if any.
  const std::string& getText() const { return text_; }

  const IIterationFilter* getZusatz() const { return zusatz_; }

  /// Whether it has a filter, which makes what is derived from its instances uncertain.
  bool getZusatzFlag() const { return zusatz_ != nullptr; }

  /// Whether it stands for more than one instance.
  bool isWiederholbar() const { return wiederholbar_; }
  bool hatIndexBereich() const;
  bool isKontextbezogen() const { return kontextArt_ == KontextArt::kBezogen; }
  bool isKontextUnbestimmt() const { return kontextArt_ == KontextArt::kUnbestimmt; }

  /// Whether it is resolved at the enclosing state.
  bool isAeussererZustand() const { return aeussererZustand_; }

  /// The state at which it is resolved while an iteration stands at `zustand`.
  const IterationState& bezugsZustand(const IterationState& zustand) const {
    return aeussererZustand_ ? zustand.aeussererOderLeer() : zustand;
  }

  /// The one instance it names at a state; of a USB range, the first. Throws
  /// `std::invalid_argument` when it has an index range or the state lacks a level.
  RtInternalIdentifier resolve(const IterationState& zustand) const;

  /// The USB and the indices of `resolve`.
  IndexVector resolveKey(const IterationState& zustand) const;

  bool operator==(const IdentifierTemplate& other) const { return std::is_eq(*this <=> other); }
  std::strong_ordering operator<=>(const IdentifierTemplate& other) const;

 private:
  friend class RuleFieldAccess;

  enum class KontextArt { kUnbestimmt, kBezogen, kNichtBezogen };

  FieldName name_;
  LayerSpec layers_{IndexRange{}};
  SemanticIndexTemplate semantik_;
  std::string text_;
  const IIterationFilter* zusatz_ = nullptr;
  KontextArt kontextArt_ = KontextArt::kUnbestimmt;
  bool wiederholbar_ = false;
  bool aeussererZustand_ = false;
};

/// The operands of a predicate, in the order in which the rule names them.
using Templates = std::span<const IdentifierTemplate>;

inline RtInternalIdentifier resolveTemplate(const IdentifierTemplate& vorlage,
                                            const IterationState& state) {
  return vorlage.resolve(state);
}

/// Reads `name@usb@index...[->category][#semantic part]`, such as "4101103@e@1@1". Throws
/// `std::invalid_argument` without a USB and `boost::bad_lexical_cast` for what is no range.
IdentifierTemplate parseIdentifierTemplate(std::string_view text);

/// The template of exactly this instance, without its semantic part.
IdentifierTemplate templateAusIdentifier(const RtInternalIdentifier& identifier);

}  // namespace velmorrules_45_0
