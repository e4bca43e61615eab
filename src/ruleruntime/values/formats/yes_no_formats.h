#pragma once

#include <string>
#include <string_view>

#include "ruleruntime/values/formats/format_definition_base.h"
#include "ruleruntime/values/formats/format_parameters.h"

// Check boxes. Where the display settings name texts for yes and no, the formal check expects those
// in place of the stored ones.

namespace velmorrules_45_0 {

/// A field that is either empty or marked with one fixed text.
/// Owned by its field's meta object; immutable, so any thread may use it.
class FormatDefinitionJa final : public FormatDefinitionBase {
 public:
  explicit FormatDefinitionJa(const JaParameter& parameter);

  PruefErgebnis validiere(const FormatPruefKontext& kontext,
                          const IMetaDataValidierung& meta) const override;
  /// Once a display text is set, every value that is not empty counts as yes.
  std::string konvertiere(std::string_view wert, const DarstellungsKonfiguration& darstellung,
                          bool zurDarstellung,
                          const IDefdatenSteuernummer* defdaten) const override;
  int vergleiche(std::string_view /*a*/, std::string_view /*b*/) const override { return 0; }

 private:
  std::string wertWahr_;
};

/// A field that holds one of two fixed texts.
/// Owned by its field's meta object; immutable, so any thread may use it.
class FormatDefinitionJaNein final : public FormatDefinitionBase {
 public:
  explicit FormatDefinitionJaNein(const JaNeinParameter& parameter);

  PruefErgebnis validiere(const FormatPruefKontext& kontext,
                          const IMetaDataValidierung& meta) const override;
  std::string konvertiere(std::string_view wert, const DarstellungsKonfiguration& darstellung,
                          bool zurDarstellung,
                          const IDefdatenSteuernummer* defdaten) const override;
  /// Yes comes before everything else.
  int vergleiche(std::string_view a, std::string_view b) const override;

 private:
  std::string wertWahr_;
  std::string wertFalsch_;
};

}  // namespace velmorrules_45_0
