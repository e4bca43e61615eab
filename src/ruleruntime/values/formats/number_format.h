#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ruleruntime/values/formats/format_definition_base.h"
#include "ruleruntime/values/formats/format_parameters.h"
#include "ruleruntime/values/rational_number.h"

namespace velmorrules_45_0 {

/// A plain number or an amount of money: an optional minus, at most 15 digits and, where the field
/// has decimal places, one decimal separator.
/// Owned by its field's meta object; immutable, so any thread may use it.
class FormatDefinitionZahl final : public FormatDefinitionBase {
 public:
  explicit FormatDefinitionZahl(const ZahlParameter& parameter);

  PruefErgebnis validiere(const FormatPruefKontext& kontext,
                          const IMetaDataValidierung& meta) const override;
  std::string getNullwert(const IMetaDataValidierung& meta,
                          const DarstellungsInformation& info) const override;
  std::string konvertiere(std::string_view wert, const DarstellungsKonfiguration& darstellung,
                          bool zurDarstellung,
                          const IDefdatenSteuernummer* defdaten) const override;
  int vergleiche(std::string_view a, std::string_view b) const override;

  /// Whether negative values are allowed.
  bool hasVorzeichen() const { return vorzeichen_; }

 private:
  enum class Fault;
  struct Numeral;

  /// A smallest or greatest value; none when its text is empty.
  struct Limit {
    explicit Limit(std::string_view decimal) : text(decimal), wert(decimal) {}

    std::string text;
    RationalNumber wert;
  };

  std::optional<Fault> findFault(std::string_view wert, char separator) const;
  std::optional<Fault> findSignFault(const Numeral& numeral) const;
  std::optional<Fault> findDigitFault(const Numeral& numeral) const;
  std::optional<Fault> findLimitFault(std::string_view wert) const;

  PruefErgebnis report(Fault fault, const FormatPruefKontext& kontext) const;
  int messageId(Fault fault) const;
  bool isWhole() const { return nachkommastellen_ == 0 && maxNachkommastellen_ <= 0; }
  /// The decimals of zero where their number is fixed, else nothing.
  std::string nullen() const;

  bool vorzeichen_;
  bool nullErlaubt_;
  bool fuehrendeNullen_;
  bool geldBetrag_;
  int vorkommastellen_;
  int nachkommastellen_;
  int maxNachkommastellen_;
  int minLaenge_;
  int maxLaenge_;
  Limit minWert_;
  Limit maxWert_;
};

/// False just for a number format without a sign. `format` may be null.
bool mayBeNegative(const IFormatDefinition* format);

}  // namespace velmorrules_45_0
