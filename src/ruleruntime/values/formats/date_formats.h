#pragma once

#include <string>
#include <string_view>

#include "ruleruntime/values/dates/date_kinds.h"
#include "ruleruntime/values/formats/format_definition_base.h"
#include "ruleruntime/values/formats/format_parameters.h"

namespace velmorrules_45_0 {

/// A date in a pattern such as dd.MM.yyyy. A day and month without year are checked as a day of the
/// assessment year. The attribute "Format" holds the pattern in German letters: TT.MM.JJJJ.
/// Owned by its field's meta object; immutable, so any thread may use it.
class FormatDefinitionDatum : public FormatDefinitionBase {
 public:
  explicit FormatDefinitionDatum(const DatumParameter& parameter);

  PruefErgebnis validiere(const FormatPruefKontext& kontext,
                          const IMetaDataValidierung& meta) const override;
  /// Requires a value that is empty or has passed `validiere`.
  std::string konvertiere(std::string_view wert, const DarstellungsKonfiguration& darstellung,
                          bool zurDarstellung,
                          const IDefdatenSteuernummer* defdaten) const override;
  /// A date with open parts comes after the known dates of its period.
  int vergleiche(std::string_view a, std::string_view b) const override;

  /// The stored pattern of one date.
  const std::string& getFormat() const { return format_; }

  /// What stands for the pattern in this format's message templates.
  virtual std::string_view getFormatPlatzhalter() const { return "<dateFormat>"; }

  bool isTeilbekanntErlaubt() const { return teilBekanntArt_ != TeilBekanntArt::Bekannt; }

 protected:
  /// Leaves all attributes but "Feldtyp" to the caller.
  FormatDefinitionDatum(FormatTyp typ, std::string_view feldtypName,
                        const DatumParameter& parameter);

  void setMusterAttribute(std::string_view muster, int laenge);

  bool isJahrZuFrueh(int jahr) const;

  /// Files a message that tells the user to write the value in `anzeigeMuster`.
  PruefErgebnis reportMitMuster(std::string_view errorKey, int fehlerId,
                                std::string_view anzeigeMuster,
                                const FormatPruefKontext& kontext) const;

 private:
  std::string format_;
  bool jahrPruefen_;
  TeilBekanntArt teilBekanntArt_;
};

/// Two fully known dates in one pattern, joined by a separator. The attribute "Format" covers the
/// whole range: TT.MM.JJJJ-TT.MM.JJJJ.
/// Owned by its field's meta object; immutable, so any thread may use it.
class FormatDefinitionDatumBereich final : public FormatDefinitionDatum {
 public:
  explicit FormatDefinitionDatumBereich(const DatumBereichParameter& parameter);

  PruefErgebnis validiere(const FormatPruefKontext& kontext,
                          const IMetaDataValidierung& meta) const override;
  std::string konvertiere(std::string_view wert, const DarstellungsKonfiguration& darstellung,
                          bool zurDarstellung,
                          const IDefdatenSteuernummer* defdaten) const override;
  /// Ranges order by their start alone.
  int vergleiche(std::string_view a, std::string_view b) const override;

  std::string_view getFormatPlatzhalter() const override { return "<timeIntervalFormat>"; }

  const std::string& getBereichTrenner() const { return bereichTrenner_; }
  Jahreswechsel getJahreswechsel() const { return jahreswechsel_; }

 private:
  std::string bereichTrenner_;
  Jahreswechsel jahreswechsel_;
};

}  // namespace velmorrules_45_0
