#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "ruleruntime/values/daten.h"
#include "ruleruntime/values/dates/display_settings.h"
#include "ruleruntime/values/formats/format_definition.h"
#include "ruleruntime/values/validation_logger.h"
#include "support/fake_meta_data.h"
#include "support/recording_ergebnis.h"
#include "support/recording_logger.h"

namespace test_support {

/// A field called "F".
class FieldF final : public velmorrules_45_0::IIdentifier {
 public:
  const std::string& getName() const override { return name_; }
  std::span<const int> getIndizes() const override { return {}; }
  int getUsb() const override { return velmorrules_45_0::kNoUsb; }
  std::unique_ptr<IIdentifier> clone() const override { return std::make_unique<FieldF>(); }

 private:
  std::string name_ = "F";
};

/// Data that can only name a field, and does so by its bare name.
class NamingDaten final : public velmorrules_45_0::IDaten {
 public:
  std::string getWert(const velmorrules_45_0::IIdentifier* /*id*/) const override { return {}; }
  std::string getIdentifierText(const velmorrules_45_0::IIdentifier* id) const override {
    return id->getName();
  }
  std::unique_ptr<velmorrules_45_0::IDatenIterator> createDatenIterator() const override {
    return nullptr;
  }
};

/// Puts values of the field "F" through a format, under the settings in its public members.
class FormatHarness {
 public:
  using IFormatDefinition = velmorrules_45_0::IFormatDefinition;
  using PruefErgebnis = velmorrules_45_0::PruefErgebnis;

  /// The answer of a formal check, with the key and message of its finding if it filed one.
  struct Outcome {
    PruefErgebnis result;
    std::string key;
    std::string meldung;
  };

  /// Fails the test unless a bad value gets exactly one finding and a good one none.
  Outcome check(const IFormatDefinition& format, std::string_view wert) {
    const FieldF feld;
    const NamingDaten daten;
    RecordingErgebnis ergebnis;
    const PruefErgebnis result =
        format.validiere({wert, feld, ergebnis, nurPruefen, konfiguration(), defdaten,
                          velmorrules_45_0::ValidationLogger(logger), daten, quonTexte},
                         meta);

    const bool files = result != PruefErgebnis::kGueltig && !nurPruefen;
    EXPECT_EQ(ergebnis.findings.size(), files ? 1U : 0U) << wert;
    if (ergebnis.findings.empty()) return {.result = result};
    const Finding& finding = ergebnis.findings.front();
    EXPECT_EQ(finding.regelName, "formalePruefung");
    EXPECT_EQ(finding.fehlerkategorie, velmorrules_45_0::Fehlerkategorie::WERT_FEHLER);
    return {.result = result, .key = finding.regelId, .meldung = finding.meldung};
  }

  std::string toDisplay(const IFormatDefinition& format, std::string_view wert) const {
    return format.konvertiere(wert, konfiguration(), /*zurDarstellung=*/true, defdaten);
  }

  std::string toStored(const IFormatDefinition& format, std::string_view wert) const {
    return format.konvertiere(wert, konfiguration(), /*zurDarstellung=*/false, defdaten);
  }

  velmorrules_45_0::DarstellungsKonfiguration konfiguration() const {
    return {meta.dezimaltrenner, darstellung, meta.veranlagungsjahr};
  }

  FakeMetaData meta;
  velmorrules_45_0::DarstellungsInformation darstellung;
  const velmorrules_45_0::IDefdatenSteuernummer* defdaten = nullptr;
  RecordingLogger logger;
  bool nurPruefen = false;
  bool quonTexte = false;
};

}  // namespace test_support
