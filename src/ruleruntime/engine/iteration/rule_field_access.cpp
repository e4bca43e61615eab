/*
 * Collects the parts of a template in a draft through chained setters and hands out a copy on
 * build. Most setters overwrite their part, so the last call wins, while index levels are appended
 * in call order. Whether the template can repeat is worked out only at the end, from the final
 * ranges.
 */
#include "ruleruntime/engine/iteration/rule_field_access.h"

#include <span>
#include <utility>

namespace velmorrules_45_0 {

RuleFieldAccess::RuleFieldAccess() {
  kontextbezogen(false);
}

RuleFieldAccess& RuleFieldAccess::feld(FieldName name) {
  draft_.name_ = std::move(name);
  return *this;
}

// Overwrites the first level instead of adding one, so it may be called before or after the index
// levels.
RuleFieldAccess& RuleFieldAccess::usbBereich(int von, int bis) {
  draft_.layers_.front() = {von, bis};
  return *this;
}

RuleFieldAccess& RuleFieldAccess::indexBereich(int von, int bis) {
  draft_.layers_.push_back({von, bis});
  return *this;
}

RuleFieldAccess& RuleFieldAccess::kontextbezogen(bool flag) {
  using KontextArt = IdentifierTemplate::KontextArt;
  draft_.kontextArt_ = flag ? KontextArt::kBezogen : KontextArt::kNichtBezogen;
  return *this;
}

RuleFieldAccess& RuleFieldAccess::kategorie(std::string key) {
  draft_.text_ = std::move(key);
  return *this;
}

RuleFieldAccess& RuleFieldAccess::semantischerIndex(SemanticIndexTemplate semantik) {
  draft_.semantik_ = std::move(semantik);
  return *this;
}

RuleFieldAccess& RuleFieldAccess::semantischerIndexText(std::string text) {
  return semantischerIndex(SemanticIndexTemplate(SemanticIndexSpec(std::move(text))));
}

RuleFieldAccess& RuleFieldAccess::semantischerIndexVerweis(IdentifierTemplate vorlage) {
  return semantischerIndex(SemanticIndexTemplate(std::move(vorlage)));
}

RuleFieldAccess& RuleFieldAccess::zusatzWert(const IIterationFilter* filter) {
  draft_.zusatz_ = filter;
  return *this;
}

RuleFieldAccess& RuleFieldAccess::aeussererKontext(bool flag) {
  draft_.aeussererZustand_ = flag;
  return *this;
}

// Skips the USB, which stays open if it was. Only levels already added are changed:
// index(kIndexFromState) called afterwards remains open.
RuleFieldAccess& RuleFieldAccess::setzeOffeneIndizes(int wert) {
  for (IndexRange& range : std::span(draft_.layers_).subspan(1)) {
    if (range.start == kIndexFromState) range = {wert, wert};
  }
  return *this;
}

// Replaces all levels collected so far, USB included; later index calls append to the ones taken
// over. A semantic part or filter already in the draft is kept.
RuleFieldAccess& RuleFieldAccess::uebernimm(const IdentifierTemplate& vorlage) {
  draft_.layers_ = vorlage.layerSpecs();
  return feld(vorlage.getFieldName())
      .kontextbezogen(vorlage.isKontextbezogen())
      .kategorie(vorlage.getText())
      .aeussererKontext(vorlage.isAeussererZustand());
}

IdentifierTemplate RuleFieldAccess::build() const {
  IdentifierTemplate vorlage = draft_;
  // One true range is enough: a fixed USB with an index range 1 to 5 is repeatable, whereas a
  // fixed USB with index 1 is not. A level taken from the state has equal ends and counts as
  // fixed.
  vorlage.wiederholbar_ = !vorlage.getUsbBereich().isFixed() || vorlage.hatIndexBereich();
  return vorlage;
}

}  // namespace velmorrules_45_0
