#pragma once

#include <string>

#include "ruleruntime/engine/iteration/identifier_template.h"

namespace velmorrules_45_0 {

/// Builds an `IdentifierTemplate`:
///
///     RuleFieldAccess().feld("4101003").usb(kIndexFromState).index(1).indexBereich(1, 5).build()
///
/// A builder for one template, used where the rules are made; not thread-safe.
class RuleFieldAccess {
 public:
  RuleFieldAccess();

  /// A field's unique name, or a path.
  RuleFieldAccess& feld(FieldName name);

  RuleFieldAccess& usb(int wert) { return usbBereich(wert, wert); }
  RuleFieldAccess& usbBereich(int von, int bis);

  /// Each call adds one level.
  RuleFieldAccess& index(int wert) { return indexBereich(wert, wert); }
  RuleFieldAccess& indexBereich(int von, int bis);

  /// Whether the last level is a field's row.
  RuleFieldAccess& kontextbezogen(bool flag);
  RuleFieldAccess& kategorie(std::string key);

  RuleFieldAccess& semantischerIndex(SemanticIndexTemplate semantik);
  RuleFieldAccess& semantischerIndexText(std::string text);
  RuleFieldAccess& semantischerIndexVerweis(IdentifierTemplate vorlage);

  /// The filter is borrowed and must outlive the templates.
  RuleFieldAccess& zusatzWert(const IIterationFilter* filter);
  RuleFieldAccess& aeussererKontext(bool flag);

  /// Fixes every index that would be taken from the state.
  RuleFieldAccess& setzeOffeneIndizes(int wert);

  /// Takes everything from `vorlage` but its semantic part and its filter.
  RuleFieldAccess& uebernimm(const IdentifierTemplate& vorlage);

  IdentifierTemplate build() const;

 private:
  IdentifierTemplate draft_;
};

}  // namespace velmorrules_45_0
