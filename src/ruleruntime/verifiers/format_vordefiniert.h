#pragma once

#include <string>
#include <string_view>

#include "ruleruntime/values/formats/format_definition_base.h"
#include "ruleruntime/values/formats/format_parameters.h"
#include "ruleruntime/verifiers/vordefinierter_feldtyp.h"

namespace velmorrules_45_0 {

/// A field of a predefined type, such as "Steuernummer" or "IBAN". The type's verifier alone judges
/// a value; the lengths count only for valid e-mail addresses. An unknown type name is taken, and
/// throws `std::runtime_error` at the first check.
/// Owned by its field's meta object; immutable, so any thread may use it.
class FormatDefinitionVordefiniert final : public FormatDefinitionBase {
 public:
  explicit FormatDefinitionVordefiniert(const VordefiniertParameter& parameter)
      : FormatDefinitionVordefiniert(parameter.minLaenge, parameter.maxLaenge, parameter.feldtyp) {}
  FormatDefinitionVordefiniert(int minLaenge, int maxLaenge, std::string_view typName);

  PruefErgebnis validiere(const FormatPruefKontext& kontext,
                          const IMetaDataValidierung& meta) const override;
  /// A value that cannot be converted comes back unchanged.
  std::string konvertiere(std::string_view wert, const DarstellungsKonfiguration& darstellung,
                          bool zurDarstellung,
                          const IDefdatenSteuernummer* defdaten) const override;
  /// Without regard to case.
  int vergleiche(std::string_view a, std::string_view b) const override;

  /// The verifier's verdict on a stored value, reported nowhere. A test identification number is
  /// `kFehler` here.
  PruefErgebnis checkWert(std::string_view wert, const IDefdatenSteuernummer* defdaten) const;

 private:
  int minLaenge_;
  int maxLaenge_;
  VordefinierterFeldtyp feldtyp_;
};

}  // namespace velmorrules_45_0
