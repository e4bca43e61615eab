/*
 * Turns rule texts and identifiers into field templates, and resolves a template at an iteration
 * state to one concrete instance. Parsing collects its pieces in a `RuleFieldAccess` and hands a
 * semantic part after '#' back to the same parser, so templates can nest. Resolving first builds
 * the numeric key level by level and then settles the semantic part. Both steps use the same
 * reference state, which is the enclosing one for templates marked that way.
 */
#include "ruleruntime/engine/iteration/identifier_template.h"

#include <algorithm>
#include <stdexcept>
#include <tuple>
#include <utility>
#include <vector>

#include "ruleruntime/engine/iteration/rule_field_access.h"
#include "ruleruntime/values/text.h"

namespace velmorrules_45_0 {

SemanticIndexTemplate::SemanticIndexTemplate(IdentifierTemplate vorlage)
    : kind_(Kind::kReference),
      vorlage_(std::make_shared<const IdentifierTemplate>(std::move(vorlage))) {}

SemanticIndexTemplate::SemanticIndexTemplate(SemanticIndexSpec spec)
    : kind_(Kind::kFixed), spec_(std::move(spec)) {}

SemanticIndexTemplate SemanticIndexTemplate::ausText(std::string_view text) {
  if (text.empty() || text.starts_with('"')) {
    return SemanticIndexTemplate(SemanticIndexSpec(std::string(stripEnclosing(text))));
  }
  return SemanticIndexTemplate(parseIdentifierTemplate(text));
}

SemanticIndexTemplate SemanticIndexTemplate::ausSpec(const SemanticIndexSpec& spec) {
  if (spec.isLeer()) return {};
  if (spec.isText()) return SemanticIndexTemplate(spec);
  return SemanticIndexTemplate(templateAusIdentifier(spec.getIdentifier()));
}

SemanticIndexSpec SemanticIndexTemplate::instanziiere(const IterationState& state) const {
  // `spec_` stays empty in a reference, so falling through at the empty state yields the empty
  // spec; a fixed part gives its spec at every state.
  if (vorlage_ && !state.isLeer()) return SemanticIndexSpec(vorlage_->resolve(state));
  return spec_;
}

std::strong_ordering SemanticIndexTemplate::operator<=>(const SemanticIndexTemplate& other) const {
  // Two references compare by the templates behind the pointers, so equal ones that were built
  // separately count as equal. In a mixed pair the kinds differ, and `kind_` alone decides.
  if (vorlage_ && other.vorlage_) return *vorlage_ <=> *other.vorlage_;
  return std::tie(kind_, spec_) <=> std::tie(other.kind_, other.spec_);
}

IndexRange IdentifierTemplate::getIndexBereich(std::size_t position) const {
  if (position >= getIndexBereiche().size()) throw std::out_of_range("invalid vector<T> subscript");
  return getIndexBereiche()[position];
}

bool IdentifierTemplate::hatIndexBereich() const {
  return !std::ranges::all_of(getIndexBereiche(), &IndexRange::isFixed);
}

IndexVector IdentifierTemplate::resolveKey(const IterationState& zustand) const {
  // Refuses index ranges only. A template that repeats just over its USB passes, and the loop
  // below takes the start of that range.
  if (wiederholbar_ && hatIndexBereich()) {
    throw std::invalid_argument(
        "Internal error: the method must not be called for repeatable templates!");
  }
  const InstanceKey stateIndizes = bezugsZustand(zustand).getIndizes();
  IndexVector key;
  std::size_t ebene = 0;
  for (const IndexRange range : layers_) {
    const int wert = resolveLayer(range, ebene++, stateIndizes).start;
    // A semantic level has no number of its own. The marker put here is what `resolve` looks for
    // when it decides whether a text is needed.
    key.push_back(wert == kSemanticLevel ? kSemanticIndex : wert);
  }
  return key;
}

RtInternalIdentifier IdentifierTemplate::resolve(const IterationState& zustand) const {
  IndexVector key = resolveKey(zustand);
  const IterationState& bezug = bezugsZustand(zustand);
  SemanticIndexSpec spec = semantik_.instanziiere(bezug);
  // The template's own semantic part wins; the state's text steps in only when there is none and
  // an index, not the USB, carries the marker. This has to be tested before `key` is moved away
  // below.
  if (spec.isLeer() && holdsIndex(InstanceKey(key).subspan(1), kSemanticIndex)) {
    spec = SemanticIndexSpec(bezug.getText());
  }
  return RtInternalIdentifier::ausKey(name_, std::move(key), text_, std::move(spec));
}

std::strong_ordering IdentifierTemplate::operator<=>(const IdentifierTemplate& other) const {
  // The filter is not part of the rank, so templates that differ only in it compare as equal.
  const auto rank = [](const IdentifierTemplate& vorlage) {
    return std::tie(vorlage.getName(), vorlage.layers_, vorlage.semantik_, vorlage.text_,
                    vorlage.kontextArt_, vorlage.aeussererZustand_);
  };
  return rank(*this) <=> rank(other);
}

IdentifierTemplate parseIdentifierTemplate(std::string_view text) {
  constexpr std::string_view kArrow = "->";
  RuleFieldAccess access;
  // The semantic part is cut off first because it may hold "->" and '@' itself. In "A@1@2#B@1->K"
  // the category K belongs to B; searching for the arrow first would give it to A.
  if (const std::size_t hash = text.find('#'); hash != std::string_view::npos) {
    access.semantischerIndex(SemanticIndexTemplate::ausText(text.substr(hash + 1)));
    text = text.substr(0, hash);
  }
  if (const std::size_t arrow = text.find(kArrow); arrow != std::string_view::npos) {
    access.kategorie(std::string(text.substr(arrow + kArrow.size())));
    text = text.substr(0, arrow);
  }
  const std::vector<std::string> tokens = split(trim(text, " "), '@');
  if (tokens.size() < 2) {
    throw std::invalid_argument("Identifier template without USB: " + std::string(text));
  }
  const IndexRange usb = parseBereich(tokens[1]);
  access.feld(tokens[0]).usbBereich(usb.start, usb.end);
  for (const std::string& token : std::span(tokens).subspan(2)) {
    const IndexRange range = parseBereich(token);
    access.indexBereich(range.start, range.end);
  }
  return access.build();
}

IdentifierTemplate templateAusIdentifier(const RtInternalIdentifier& identifier) {
  RuleFieldAccess access;
  access.feld(identifier.getFieldName())
      .kategorie(identifier.getText())
      .kontextbezogen(!isPfadIdentifier(identifier))
      .usb(identifier.getUsb());
  // Appended in order, since an index is known only by its position behind the USB.
  for (const int index : identifier.getIndizes()) access.index(index);
  return access.build();
}

}  // namespace velmorrules_45_0
