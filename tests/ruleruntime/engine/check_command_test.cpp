/*
 * Runs the check command on hand-filled data and a small fake catalogue of fields, then looks at
 * the reported findings, the log lines and what the rules were handed. The fixture owns data,
 * mode, catalogue and recorders. A test changes these first and then calls checkAll or checkTeil,
 * which clear the recorders and build a new command. That command stays alive after the run,
 * because the spy standing in for the rules keeps a pointer to its context. The tests go from
 * faulty addresses and values, through the handing over of good values and the influence of the
 * mode, to partial checks of changed fields.
 */
#include "ruleruntime/engine/check_command.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <gmock/gmock.h>

#include "ruleruntime/engine/daten_impl.h"
#include "ruleruntime/engine/main_validator_controller.h"
#include "ruleruntime/values/formats/number_format.h"
#include "ruleruntime/values/formats/string_format.h"
#include "ruleruntime/verifiers/format_vordefiniert.h"
#include "support/fake_meta_data.h"
#include "support/recording_ergebnis.h"
#include "support/recording_logger.h"

namespace velmorrules_45_0 {
namespace {

using Id = RtExternalIdentifier;
using Intern = RtInternalIdentifier;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Pair;
using ::testing::StartsWith;

/// Has no rules, but remembers what it was handed, which lives as long as the command.
class SpyDispatcher : public IValidatorIntern {
 public:
  void initialisiere(MainValidatorController& /*controller*/) const override {}
  // The interface makes this const, which is why the recorded members are mutable.
  void validiere(MainValidatorController& controller,
                 const ValidierungsModus& modus) const override {
    kontext = &controller.getKontext();
    regelart = modus.regelart;
  }
  // Records the same as a full run and also copies the table, which stays empty after a full run.
  void validiereTeil(MainValidatorController& controller, const ValidierungsModus& modus,
                     const RelevanzTabelle& relevanzTabelle) const override {
    validiere(controller, modus);
    tabelle = relevanzTabelle;
  }

  mutable const ValidationContext* kontext = nullptr;  ///< Null when no rule would have run.
  mutable std::optional<Regelart> regelart;
  mutable RelevanzTabelle tabelle;
};

class CheckCommandTest : public ::testing::Test {
 protected:
  CheckCommandTest() {
    // Tab, carriage return and question mark are missing from the set on purpose: the tests of bad
    // characters use them.
    for (const char16_t c : std::u16string_view(u"0123456789abä \n"))
      meta.erlaubteZeichen.insert(c);
    // /A sets no maxUsb, so its values must carry no USB, while /U takes USBs up to 9. /A/G may
    // occur twice within /A and holds the fields Eins and Zwei, which matters for the container
    // tests at the end.
    meta.container["/A"] = {.maxIndices = {1}};
    meta.container["/A/G"] = {.maxIndices = {1, 2}};
    meta.container["/U"] = {.maxIndices = {1}, .maxUsb = 9};
    meta.felder["Text"] = {.pfad = "/A/Text", .maxIndices = {1, 3}, .format = &text};
    meta.felder["Frei"] = {.pfad = "/A/Frei", .format = &ungeprueft};
    meta.felder["IdNr"] = {.pfad = "/A/IdNr", .format = &idNr};
    meta.felder["Eins"] = {.pfad = "/A/G/Eins", .maxIndices = {1, 2, 1}, .format = &text};
    meta.felder["Zwei"] = {.pfad = "/A/G/Zwei", .maxIndices = {1, 2, 1}, .format = &text};
    meta.felder["Zahl"] = {.pfad = "/U/Zahl", .maxIndices = {1, 3}, .maxUsb = 9, .format = &zahl};
  }

  void checkAll() { newCommand().checkAll(daten, {}, ergebnis); }

  // The command wants pointers to the changed addresses. They point into geaendert, which outlives
  // the call.
  void checkTeil(const std::vector<Id>& geaendert) {
    std::vector<const IIdentifier*> zeiger;
    for (const Id& id : geaendert) zeiger.push_back(&id);
    newCommand().checkTeil(daten, zeiger, {}, ergebnis);
  }

  CheckCommand& newCommand() {
    ergebnis.findings.clear();
    logger.lines.clear();
    // Resetting the spy drops its pointer before the old command, and the context with it, is
    // destroyed. A run that stops ahead of the rules leaves the pointer null, and tests use that
    // to tell whether the rules ran.
    regeln = {};
    command = std::make_unique<CheckCommand>(regeln, modus, meta, logger);
    return *command;
  }

  // The catalogue holds pointers to these formats, so they have to live as long as the fixture.
  const FormatDefinitionString text{StringParameter{.zeilenumbruch = true}};
  const FormatDefinitionString ungeprueft{StringParameter{.noValueValidation = true}};
  const FormatDefinitionZahl zahl{ZahlParameter{}};
  const FormatDefinitionVordefiniert idNr{VordefiniertParameter{.feldtyp = "IDNr"}};
  test_support::FakeMetaData meta;
  DatenImpl daten;
  ValidierungsModus modus;
  test_support::RecordingErgebnis ergebnis;
  test_support::RecordingLogger logger;
  SpyDispatcher regeln;
  std::unique_ptr<CheckCommand> command;
};

TEST_F(CheckCommandTest, ReportsTheFirstFaultOfAnAddress) {
  struct Case {
    Id id;
    std::string key;
    // Used as a count below: one matching log line or none. In these cases numbers that are too
    // small are reported without a log line, the other faults with one.
    bool logged;
    std::string message;
  };
  const std::vector<Case> cases{
      {Id("/A/Text", {1}, 5), "falscheAnzahlIndices", true,
       "Für das Feld '/A/Text' wurden 1 Indices spezifiziert, aber 2 Indices erwartet."},
      {Id("/A/Text", 0, 0, kNoUsb), "zuKleineLfdNummer", false, "ungültiger Nummer"},
      {Id("/A/Text", 2, 0, kNoUsb), "zuKleineZeile", false, "ungültige Zeilennummer"},
      {Id("/A/Text", 2, 4, kNoUsb), "zuGrosseLfdNummer", true, "Laufende Nummer"},
      {Id("/A/Text", 1, 4, 5), "zuGrosseZeile", true,
       "Zeilenangabe für das Feld '$/[5]/[1]/A[]/Text[4]$' ist größer"},
      {Id("/A/G/Eins", {1, -4, 1}, kNoUsb), "zuKleineKontextnummer", false,
       "Kontext '/A/G' wurde mit -4 spezifiziert"},
      {Id("/A/G/Eins", {1, 3, 1}, kNoUsb), "zuGrosseKontextnummer", true,
       "Kontext '/A/G' wurde mit 3 spezifiziert, es sind aber maximal 2 erlaubt."},
      {Id("/A/Text", 1, 1, 1), "usbAngegebenBeiMaxUsbNull", true, "ohne USB"},
      {Id("/U/Zahl", 1, 1, kNoUsb), "keinUsbAngegeben", true, "kein oder ein ungültiger USB"},
      {Id("/U/Zahl", 1, 1, 0), "zuKleinerUsb", false, "ungültigen USB"},
      {Id("/U/Zahl", 1, 1, 10), "zuGrosserUsb", true, "maximal erlaubte USB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    daten = {};
    daten.addWert(c.id, "");
    checkAll();
    ASSERT_THAT(ergebnis.regelIds(), ElementsAre(c.key));
    EXPECT_EQ(ergebnis.findings[0].regelName, "formalePruefung");
    EXPECT_THAT(ergebnis.findings[0].meldung, HasSubstr(c.message));
    EXPECT_THAT(logger.lines, Contains(HasSubstr("hat formalen Fehler " + c.key)).Times(c.logged));
    // Unlike a faulty value, a faulty address leaves no faulty field in the context.
    EXPECT_THAT(regeln.kontext->getFehlerhafteFelder(), IsEmpty());
  }
}

TEST_F(CheckCommandTest, ReportsTheFirstFaultOfAValueAndKeepsItFromTheRules) {
  // The order of the checks shows in the mixed cases. 100,000 question marks are reported as too
  // long and not for their characters, " a\t" for its tab and not for its leading blank, and a
  // lone blank counts as leading.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"", "feldLeer"},
      {" ", "fuehrendesBlank"},
      {"a ", "nachfolgendesBlank"},
      {" a\t", "ZeichenNichtImZeichensatz"},
      {"a\rb", "ZeichenNichtImZeichensatz"},
      {"a\xC3", "ZeichenNichtImZeichensatz"},
      {"😀", "ZeichenNichtImZeichensatz"},
      {std::string(100'000, '?'), "wertZuLang"},
  };
  for (const auto& [wert, key] : cases) {
    daten = {};
    daten.addWert(Id("/A/Text", 1, 1, kNoUsb), wert);
    checkAll();
    EXPECT_THAT(ergebnis.regelIds(), ElementsAre(key));
    // The context is asked by field name without the path. It holds no value for the field but
    // marks it as faulty, so the rules can tell a faulty field from an empty one.
    EXPECT_FALSE(regeln.kontext->hatWert({"Text", {1, 1}, kNoUsb})) << key;
    EXPECT_TRUE(regeln.kontext->istFehlerhaft({"Text", {1, 1}, kNoUsb}, false)) << key;
  }
}

TEST_F(CheckCommandTest, TakesAWellFormedUffffForACharacterOfTheSet) {
  const auto regelIds = [&](const std::string& wert) {
    daten = {};
    daten.addWert(Id("/A/Text", 1, 1, kNoUsb), wert);
    checkAll();
    return ergebnis.regelIds();
  };
  EXPECT_THAT(regelIds("a\uFFFF"), ElementsAre("ZeichenNichtImZeichensatz"));

  // Now that U+FFFF is allowed, it must not be confused with input that cannot be decoded. The
  // second text below is the first two of the three bytes of U+FFFF; the others are a lead byte
  // without its follower, a stray continuation byte and a character beyond 16 bits.
  meta.erlaubteZeichen.insert(u'\uFFFF');
  EXPECT_THAT(regelIds("a\uFFFF"), IsEmpty());
  EXPECT_EQ(regeln.kontext->getWert({"Text", {1, 1}, kNoUsb}), "a\uFFFF");
  // Only what cannot be decoded stays outside the set.
  for (const std::string wert : {"a\xC3", "\xEF\xBF", "\xBF", "😀"}) {
    EXPECT_THAT(regelIds(wert), ElementsAre("ZeichenNichtImZeichensatz")) << wert;
  }
}

TEST_F(CheckCommandTest, StoresGoodValuesUnderTheRunsOwnUsbs) {
  // The ä takes two bytes, so this is 99,999 characters in 100,000 bytes. It is accepted, so the
  // limit counts characters and not bytes.
  const std::string longest = "ä" + std::string(99'998, 'a');
  daten.addWert(Id("/A/Text", 1, 1, kNoUsb), "a\r\nb");
  daten.addWert(Id("/A/Text", 1, 2, kNoUsb), longest);
  daten.addWert(Id("/A/Frei", 1, 1, kNoUsb), " ?");
  daten.addWert(Id("/U/Zahl", 1, 1, 2), "a");
  daten.addWert(Id("/U/Zahl", 1, 1, 9), "90");
  // Names the same instance as the line above, but without the path. The 90 stored under the full
  // path wins in both passes.
  daten.addWert(Id("Zahl", 1, 1, 9), "91");

  // Container values make the context see the values in another order, to the same effect.
  for (const bool nichtPfadDV : {true, false}) {
    meta.nichtPfadDV = nichtPfadDV;
    checkAll();
    EXPECT_THAT(ergebnis.regelIds(), ElementsAre("zahlHatUngueltigeZeichen"));
    // The line break of two characters has become a single one.
    EXPECT_EQ(regeln.kontext->getWert({"Text", {1, 1}, kNoUsb}), "a\nb");
    EXPECT_EQ(regeln.kontext->getWert({"Text", {1, 2}, kNoUsb}), longest);
    // A field whose format skips the value check is handed on as X and not with its text.
    EXPECT_EQ(regeln.kontext->getWert({"Frei", {1, 1}, kNoUsb}), "X");
    // The run numbers the USBs itself. The 9 with its good value becomes 1, and the 2, whose value
    // is faulty, becomes 2.
    EXPECT_EQ(regeln.kontext->getWert({"Zahl", {1, 1}, 1}), "90");
    EXPECT_TRUE(regeln.kontext->istFehlerhaft({"Zahl", {1, 1}, 2}, false));
    // A container has a value, X, only in the pass with nichtPfadDV off.
    EXPECT_EQ(regeln.kontext->getWert({"/U", {1}, 1}), nichtPfadDV ? "" : "X");
  }
}

TEST_F(CheckCommandTest, ReportsAnUnknownNameOnceAndLast) {
  // Three USBs of one unknown name give one finding, whose text shows 0 for the USB and the
  // indices.
  for (const int usb : {3, 4, 5}) daten.addWert(Id("/A/Fremd", 1, 2, usb), "a");
  daten.addWert(Id("/A/G", 1, 2, kNoUsb), "a");
  daten.addWert(Id("/U/Zahl", 1, 1, 1), "");
  checkAll();

  // /A/Fremd sorts before /U/Zahl and is still reported after it, so unknown names are held back
  // until the values are done. /A/G counts as unknown because it is a container and no field.
  ASSERT_THAT(ergebnis.regelIds(), ElementsAre("feldLeer", "feldUnbekannt", "feldUnbekannt"));
  EXPECT_THAT(ergebnis.findings[1].meldung, HasSubstr("'$/[0]/[0]/A[]/Fremd[0]$'"));
  EXPECT_THAT(ergebnis.findings[2].meldung, HasSubstr("'$/[]/[0]/A[]/G[0]$'"));

  // Containers may now carry values, so /A/G is known and its value reaches the context.
  meta.nichtPfadDV = false;
  checkAll();
  EXPECT_THAT(ergebnis.regelIds(), ElementsAre("feldLeer", "feldUnbekannt"));
  EXPECT_EQ(regeln.kontext->getWert({"/A/G", {1, 2}, kNoUsb}), "a");
}

TEST_F(CheckCommandTest, LeavesTheCharactersOfAScreenValueToItsEnumeration) {
  constexpr std::array<std::string_view, 1> kStored{"1"};
  constexpr std::array<std::string_view, 1> kShown{"€"};
  const FormatDefinitionString auswahl{
      EnumerationParameter{.enumerationWerte = kStored, .enumerationOberflaechenwerte = kShown}};
  meta.felder["Wahl"] = {.pfad = "/A/Wahl", .format = &auswahl};
  daten.addWert(Id("/A/Wahl", 1, 1, kNoUsb), "€");
  checkAll();
  // Without the setting below, € is checked against the character set, which lacks it.
  EXPECT_THAT(ergebnis.regelIds(), ElementsAre("ZeichenNichtImZeichensatz"));

  // From here on the entry is taken for a shown value. € is looked up and becomes the stored 1,
  // and the context keeps both, the entry under getEingabe.
  modus.darstellungsInformation.setWert("KonvertiereEnumerationen", "j");
  checkAll();
  EXPECT_THAT(ergebnis.regelIds(), IsEmpty());
  EXPECT_EQ(regeln.kontext->getWert({"Wahl", {1, 1}, kNoUsb}), "1");
  EXPECT_EQ(regeln.kontext->getEingabe({"Wahl", {1, 1}, kNoUsb}), "€");
}

TEST_F(CheckCommandTest, ReportsAndRunsWhatTheModeAsksForInFullAndInPart) {
  using enum Pruefungsart;
  using enum Regelart;
  struct Case {
    Pruefungsart pruefungsart;
    std::vector<Regelart> regelarten;
    std::string idNr;
    std::vector<std::string> findings;
    std::string stop;  // Empty when the rules run.
  };
  const std::string valid = "36574261809";
  // Differs from the valid number in the last digit alone.
  const std::string wrong = "36574261808";
  const std::string forTests = "01234567888";
  const std::string key = "ungueltigeIDNummer";
  const std::string nurFormal = "info: Ende der Plausibilitaetspruefung, da nur formale Pruefung.";
  const std::string abbruch =
      "info: Ende der Plausibilitaetspruefung, da Fehlern in der formalen Pruefung";
  // kNurFormal ends ahead of the rules even if nothing is reported. kAbbruchBeiFormalenFehlern
  // ends for a wrong number under FEHLER or ALLE, but not under HINWEIS or INFO, where nothing is
  // reported. A test number is reported and still lets the rules run. Pruefungsart{5} behaves like
  // kGesamtPruefung.
  const std::vector<Case> cases{
      {kNurFormal, {FEHLER, ALLE}, wrong, {key}, nurFormal},
      {kNurFormal, {HINWEIS, INFO}, wrong, {}, nurFormal},
      {kAbbruchBeiFormalenFehlern, {FEHLER, ALLE}, valid, {}, ""},
      {kAbbruchBeiFormalenFehlern, {FEHLER, ALLE}, forTests, {"testIDNummer"}, ""},
      {kAbbruchBeiFormalenFehlern, {FEHLER, ALLE}, wrong, {key}, abbruch},
      {kAbbruchBeiFormalenFehlern, {HINWEIS, INFO}, wrong, {}, ""},
      {kGesamtPruefung, {FEHLER, ALLE}, wrong, {key}, ""},
      {kGesamtPruefung, {HINWEIS, INFO}, wrong, {}, ""},
      {Pruefungsart{5}, {ALLE}, wrong, {key}, ""},
  };
  const Id feld("/A/IdNr", 1, 1, kNoUsb);
  for (const Case& c : cases) {
    daten = {};
    daten.addWert(feld, c.idNr);
    modus.pruefungsart = c.pruefungsart;
    for (const Regelart regelart : c.regelarten) {
      modus.regelart = regelart;
      for (const bool partial : {false, true}) {
        SCOPED_TRACE(
            ::testing::PrintToString(std::tuple(c.pruefungsart, regelart, c.idNr, partial)));
        // The one value in the data is also the changed one, so both kinds of check must give the
        // same findings.
        partial ? checkTeil({feld}) : checkAll();
        EXPECT_EQ(ergebnis.regelIds(), c.findings);
        // Has to be an ASSERT, since the pointer is followed below.
        ASSERT_EQ(regeln.kontext != nullptr, c.stop.empty());
        if (c.stop.empty()) {
          EXPECT_EQ(regeln.regelart, regelart);
          EXPECT_EQ(regeln.kontext->isTeilvalidierung(), partial);
          // A wrong number is kept from the rules even where it was not reported.
          EXPECT_EQ(regeln.kontext->hatWert({"IdNr", {1, 1}, kNoUsb}), c.idNr != wrong);
        } else {
          EXPECT_EQ(logger.lines.back(), c.stop);
        }
      }
    }
  }
}

TEST_F(CheckCommandTest, ReportsNoFormalErrorWhenOnlyHintsOrInfosAreAskedFor) {
  daten.addWert(Id("/A/Text", 1, 1, kNoUsb), "");
  daten.addWert(Id("/U/Zahl", 1, 1, 1), "a");
  for (const Regelart regelart :
       {Regelart::FEHLER, Regelart::HINWEIS, Regelart::INFO, Regelart::ALLE}) {
    modus.regelart = regelart;
    checkAll();
    const bool silent = regelart == Regelart::HINWEIS || regelart == Regelart::INFO;
    // Both faults are found in each mode. Under HINWEIS and INFO they are not reported, but the
    // fields are still marked as faulty.
    EXPECT_EQ(ergebnis.findings.size(), silent ? 0U : 2U);
    EXPECT_EQ(regeln.kontext->getFehlerhafteFelder().size(), 2U);
  }
}

TEST_F(CheckCommandTest, TracesEveryStep) {
  logger.debugEnabled = logger.traceEnabled = true;
  daten.addWert(Id("/A/Text", 1, 1, kNoUsb), "");
  checkAll();
  // Lines that go on with something that varies, such as a running time, are compared by their
  // beginning.
  EXPECT_THAT(
      logger.lines,
      ElementsAre("debug: Starte die formale Pruefung",
                  StartsWith("trace: Neuer FeldWerteIteratorWrapper fuer iterator @"),
                  StartsWith("trace: Aktuelles Element des FeldWerteIterators @"),
                  "trace: Field == /[]/[1]/A[]/Text[1]",
                  "info: Feld </[]/[1]/A[]/Text[1]> hat formalen Fehler feldLeer: Der Wert des "
                  "Feldes '$<fieldName>$' darf kein Leerstring sein.",
                  StartsWith("trace: FeldWerteIterator @"),
                  StartsWith("trace: Die formale Pruefung benoetigt : "), "info: Starte alleRegeln",
                  StartsWith("trace: Die Validierung der neuen Schnittstelle benoetigt : ")));

  checkTeil({});
  EXPECT_THAT(logger.lines.back(),
              StartsWith("trace: Die Teilvalidierung der neuen Schnittstelle benoetigt : "));
}

TEST_F(CheckCommandTest, ChecksOnlyTheChangedValuesButEveryAddress) {
  daten.addWert(Id("/A/Text", 1, 1, kNoUsb), "");
  daten.addWert(Id("/A/Text", 1, 4, kNoUsb), "a");
  daten.addWert(Id("/U/Zahl", 1, 2, 4), "a");

  checkTeil({Id("/U/Zahl", 1, 0, 0)});
  EXPECT_THAT(ergebnis.regelIds(), ElementsAre("zuGrosseZeile", "zahlHatUngueltigeZeichen"));
  EXPECT_THAT(logger.lines,
              Contains("info: Ende der formalen Ueberpruefung fuer relevante Felder - "
                       "2 Fehler gefunden."));
  EXPECT_TRUE(regeln.kontext->isFeldMarkiert("Zahl"));
  // The changed address left the USB open, so the run is not limited to some USBs.
  EXPECT_FALSE(regeln.kontext->isUsbTeilmenge());

  // An unknown changed name cannot be tied to a field, so all values are checked, as the added
  // feldLeer shows, and the table of relevant fields is empty. The name is reported although the
  // data holds no value for it.
  checkTeil({Id("/A/Fremd", 1, 1, kNoUsb)});
  EXPECT_THAT(ergebnis.regelIds(), ElementsAre("feldLeer", "zuGrosseZeile",
                                               "zahlHatUngueltigeZeichen", "feldUnbekannt"));
  EXPECT_THAT(regeln.tabelle, IsEmpty());
}

TEST_F(CheckCommandTest, MergesTheChangedInstancesOfAFieldIntoOnePattern) {
  daten.addWert(Id("/U/Zahl", 1, 2, 7), "1");

  // A changed container stands for the field below it. Its indices are cut to the two that Zahl
  // has, and USB 7 becomes the run's own 1.
  checkTeil({Id("/U", {1, 2, 5}, 7)});
  EXPECT_THAT(regeln.tabelle, ElementsAre(Pair("Zahl", Intern("Zahl", {1, 2}, 1))));
  EXPECT_TRUE(regeln.kontext->isUsbTeilmenge());

  checkTeil({Id("/U/Zahl", 1, 2, 7), Id("/U/Zahl", 1, 3, 8), Id("/A/Text", {1}, kNoUsb),
             Id("/A/Text", 2, 2, kNoUsb)});
  EXPECT_THAT(regeln.tabelle, ElementsAre(Pair("Text", Intern("Text", {0}, kNoUsb)),
                                          Pair("Zahl", Intern("Zahl", {1, 0}, 0))));
}

TEST_F(CheckCommandTest, LetsAContainerTakePartWhenAllThatItHoldsDoes) {
  meta.nichtPfadDV = false;
  const auto takesPart = [this](const Intern& container) {
    return regeln.kontext->getRelevanteContainerInstanzen().covers(container);
  };
  const auto changed = [](const char* pfad, const IndexVector& indizes) {
    return Id(pfad, indizes, kNoUsb);
  };

  // Eins has changed in all occurrences of /A/G, Zwei in the second, so only the second is
  // complete. /A also holds fields that did not change.
  checkTeil({changed("/A/G/Eins", {1, 0, 1}), changed("/A/G/Zwei", {1, 2, 1})});
  EXPECT_FALSE(takesPart({"/A/G", {1, 1}, kNoUsb}));
  EXPECT_TRUE(takesPart({"/A/G", {1, 2}, kNoUsb}));
  EXPECT_FALSE(takesPart({"/A", {1}, kNoUsb}));

  // Each pattern closes the level that the other leaves open.
  checkTeil({changed("/A/G/Eins", {0, 2, 1}), changed("/A/G/Zwei", {1, 0, 1}),
             changed("/A/G/Zwei", {2, 1, 1})});
  // {0, 2} of Eins and {1, 0} of Zwei meet at (1, 2). At (1, 1) and (2, 1) Eins is missing, at (2,
  // 2) Zwei.
  EXPECT_TRUE(takesPart({"/A/G", {1, 2}, kNoUsb}));
  EXPECT_FALSE(takesPart({"/A/G", {1, 1}, kNoUsb}));
  EXPECT_FALSE(takesPart({"/A/G", {2, 1}, kNoUsb}));
  EXPECT_FALSE(takesPart({"/A/G", {2, 2}, kNoUsb}));

  // Leaves /A with nothing but its container G.
  meta.felder.erase("Text");
  meta.felder.erase("Frei");
  meta.felder.erase("IdNr");
  checkTeil({changed("/A/G/Eins", {1, 1, 1}), changed("/A/G/Zwei", {1, 1, 1}),
             changed("/A/G/Eins", {1, 2, 1}), changed("/A/G/Zwei", {1, 2, 1})});
  // Both allowed occurrences are complete, so together they cover the open {1, 0}, and with them
  // /A is complete too.
  EXPECT_TRUE(takesPart({"/A/G", {1, 0}, kNoUsb}));
  EXPECT_TRUE(takesPart({"/A", {1}, kNoUsb}));
}

}  // namespace
}  // namespace velmorrules_45_0
