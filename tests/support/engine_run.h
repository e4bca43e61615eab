#pragma once

#include <array>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "ruleruntime/engine/daten_impl.h"
#include "ruleruntime/engine/iteration/rule_field_access.h"
#include "ruleruntime/engine/main_validator_controller.h"
#include "ruleruntime/values/formats/date_formats.h"
#include "ruleruntime/values/formats/number_format.h"
#include "ruleruntime/values/formats/string_format.h"
#include "support/fake_meta_data.h"
#include "support/fake_meta_root.h"
#include "support/recording_ergebnis.h"
#include "support/recording_logger.h"

namespace velmorrules_45_0 {

inline void PrintTo(const RtInternalIdentifier& id, std::ostream* out) {
  *out << id.getName();
  for (const int level : id.usbUndIndizes()) *out << '@' << level;
  if (!id.getSpec().isLeer()) *out << '#' << id.getSpec().getText();
}

}  // namespace velmorrules_45_0

namespace test_support {

/// A small data type that has one of everything:
///
///     /A              once, without USB
///       Text, Zahl    5 rows each; the number has no sign and up to two decimals
///       Datum         dd.MM.yyyy, the day may be open
///       Zeitraum      two such dates with "-" between them
///       /A/P          up to 9 times
///         Person      its index field: "A" (the standard value) or "B", with the category "Rolle"
///         Lohn        a number
///     /U              up to 3 times under each of 99,999 USBs
///       UText, UZahl  5 rows each
class SampleMetaData : public FakeMetaData {
 public:
  using Identifiers = std::vector<velmorrules_45_0::RtInternalIdentifier>;

  SampleMetaData() {
    namespace keys = velmorrules_45_0::keys;
    constexpr int kMaxUsb = 99'999;
    personFeld.set(keys::kUniqueName, "Person")
        .set(keys::kPfadName, "/A/P/Person")
        .set(keys::kMaxIndices, {1, 9, 1});

    container["/A"] = {.maxIndices = {1}};
    felder["Text"] = {.pfad = "/A/Text", .maxIndices = {1, 5}, .format = &text};
    felder["Zahl"] = {.pfad = "/A/Zahl", .maxIndices = {1, 5}, .format = &zahl};
    felder["Datum"] = {.pfad = "/A/Datum", .maxIndices = {1, 5}, .format = &datum};
    felder["Zeitraum"] = {.pfad = "/A/Zeitraum", .maxIndices = {1, 5}, .format = &zeitraum};

    container["/A/P"] = {.maxIndices = {1, 9}, .indexFields = {&personFeld}};
    felder["Person"] = {.pfad = "/A/P/Person",
                        .maxIndices = {1, 9, 1},
                        .format = &person,
                        .metaFeld = &personFeld,
                        .indexField = true};
    felder["Lohn"] = {.pfad = "/A/P/Lohn", .maxIndices = {1, 9, 1}, .format = &zahl};

    container["/U"] = {.maxIndices = {3}, .maxUsb = kMaxUsb};
    felder["UText"] = {
        .pfad = "/U/UText", .maxIndices = {3, 5}, .maxUsb = kMaxUsb, .format = &text};
    felder["UZahl"] = {
        .pfad = "/U/UZahl", .maxIndices = {3, 5}, .maxUsb = kMaxUsb, .format = &zahl};
  }

  SampleMetaData(const SampleMetaData&) = delete;
  SampleMetaData& operator=(const SampleMetaData&) = delete;

  const Identifiers& getReferenzierteFeldIdentifier(std::string_view regelPfad) const override {
    static const Identifiers kNone;
    const auto found = referenzen.find(regelPfad);
    return found == referenzen.end() ? kNone : found->second;
  }

  std::map<std::string, Identifiers, std::less<>> referenzen;  ///< By the path of a rule.
  FakeMetaFeld personFeld;

  const velmorrules_45_0::FormatDefinitionString text{velmorrules_45_0::StringParameter{}};
  const velmorrules_45_0::FormatDefinitionZahl zahl{{.maxNachkommastellen = 2}};
  const velmorrules_45_0::FormatDefinitionDatum datum{
      {.format = "dd.MM.yyyy", .teilBekanntArt = velmorrules_45_0::TeilBekanntArt::TagOptional}};
  const velmorrules_45_0::FormatDefinitionDatumBereich zeitraum{
      {.format = "dd.MM.yyyy", .bereichTrenner = "-"}};
  const velmorrules_45_0::FormatDefinitionString person{
      velmorrules_45_0::EnumerationParameter{.enumerationWerte = kPersonen,
                                             .enumerationOberflaechenwerte = kPersonen,
                                             .kategorien = kKategorien,
                                             .kategorieWerte = kRollen,
                                             .sValue = "A"}};

 private:
  static constexpr std::array<std::string_view, 2> kPersonen{"A", "B"};
  static constexpr std::array<std::string_view, 1> kKategorien{"Rolle"};
  static constexpr std::array<std::string_view, 2> kRollen{"Erste", "Zweite"};
};

/// One run over `SampleMetaData`, filled by the test as the formal check would fill it. Instances
/// and templates are written as template texts: "Text@-2@1@3", "UZahl@1-99999@1@1-5".
class SampleRun {
 public:
  using Id = velmorrules_45_0::RtInternalIdentifier;
  using Texts = std::vector<std::string_view>;

  SampleRun() { kontext.setDaten(daten); }

  /// A reference as the rules build it: the last level of a field is its row.
  static velmorrules_45_0::IdentifierTemplate vorlage(
      std::string_view text, const velmorrules_45_0::IIterationFilter* filter = nullptr) {
    const auto parsed = velmorrules_45_0::parseIdentifierTemplate(text);
    return velmorrules_45_0::RuleFieldAccess()
        .uebernimm(parsed)
        .semantischerIndex(parsed.getSemantik())
        .kontextbezogen(!text.starts_with('/'))
        .zusatzWert(filter)
        .build();
  }

  static std::vector<velmorrules_45_0::IdentifierTemplate> vorlagen(
      const Texts& texts, const velmorrules_45_0::IIterationFilter* filter = nullptr) {
    std::vector<velmorrules_45_0::IdentifierTemplate> result;
    for (const std::string_view text : texts) result.push_back(vorlage(text, filter));
    return result;
  }

  static Id id(std::string_view text) {
    return vorlage(text).resolve(velmorrules_45_0::IterationState({velmorrules_45_0::kNoUsb}));
  }

  /// Stores a value that is given under its declared USB.
  void put(std::string_view instanz, const std::string& wert = "1") {
    Id stored = id(instanz);
    stored.setUsb(kontext.getFieldIndexRegistry().toInternalUsb(stored));
    kontext.registriereWert(stored, wert, wert);
  }

  /// Makes an instance one whose value failed the formal check.
  void spoil(std::string_view instanz) { kontext.markiereFehlerhaft(id(instanz)); }

  /// Turns the run into a partial validation of these instances; 0 stands for any.
  void restrictTo(const Texts& instanzen) {
    std::set<Id> relevante;
    for (const std::string_view text : instanzen) {
      relevante.insert(id(text));
      kontext.registriereRelevanteInstanz(id(text));
      kontext.registriereRelevanteVorfahren(id(text), meta.nichtPfadDV);
    }
    kontext.setRelevanteInstanzen(relevante);
    controller().berechneIterierteEbenen();
  }

  /// Made on first use, so that a test can change the meta data and the mode before.
  velmorrules_45_0::MainValidatorController& controller() {
    if (!controller_) controller_.emplace(ergebnis, kontext, logger_, modus, meta);
    return *controller_;
  }

  SampleMetaData meta;
  velmorrules_45_0::ValidierungsModus modus;
  velmorrules_45_0::DarstellungsKonfiguration darstellung{',', modus.darstellungsInformation, 2017};
  velmorrules_45_0::DatenImpl daten;
  RecordingErgebnis ergebnis;
  RecordingLogger log;
  velmorrules_45_0::ValidationContext kontext{meta, modus, darstellung};

 private:
  velmorrules_45_0::ValidationLogger logger_{log};
  std::optional<velmorrules_45_0::MainValidatorController> controller_;
};

/// The fixture of a test that needs just one run.
class EngineRun : public ::testing::Test, public SampleRun {};

/// A filter that lets every state take part.
class AcceptAll : public velmorrules_45_0::IIterationFilter {
 public:
  bool accepts(const velmorrules_45_0::IterationState& /*state*/) const override { return true; }
};

}  // namespace test_support
