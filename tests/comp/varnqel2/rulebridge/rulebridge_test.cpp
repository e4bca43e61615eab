/*
 * Checks the layer between a declaration's data and the rule engine, with a fake validator whose
 * rules the tests set. QelErgebnisAdapter turns findings into messages in ergebnis and counts
 * them; QelValidator runs the rules with a sink for their findings and answers with the ResultCode
 * of the gravest one. The last tests cover the wrapper around the data and the tax office data
 * that the rules ask for. Options and meta data are shared through the fixture and are set before
 * the adapter is made or the step is run.
 */
#include <stdexcept>

#include "comp/varnqel2/rulebridge/defdaten_steuernummer_impl.h"
#include "comp/varnqel2/rulebridge/qel_daten_wrapper.h"
#include "comp/varnqel2/rulebridge/qel_ergebnis_adapter.h"
#include "comp/varnqel2/rulebridge/qel_validator.h"
#include "ruleruntime/engine/validator_exception.h"
#include "ruleruntime/values/dates/zeitpunkt.h"
#include "support/fake_validator.h"
#include "support/step_fixture.h"
#include "support/table.h"

namespace varn::qel2 {
namespace {

using enum ResultCode;
using test_support::Table;
using testing::ElementsAre;
using testing::StartsWith;
using velmorrules_45_0::Befund;
using velmorrules_45_0::Fehlerkategorie;
using velmorrules_45_0::IErgebnis;
using velmorrules_45_0::Regelart;

namespace keys = velmorrules_45_0::keys;

Befund befund(const IIdentifier& id, std::string_view regelId = "41",
              Fehlerkategorie kategorie = Fehlerkategorie::WERT_FEHLER) {
  return {"/F/Regel", regelId, id, "Meldung", kategorie};
}

// ResultAdapter and ValidationStep further down are aliases of this fixture: gtest names a suite
// after the word in TEST_F, so they share the set-up but report as separate suites.
class RuleBridge : public test_support::StepFixture {
 protected:
  RuleBridge() { meta.addFeld("/F/B/21").set(keys::kVordruckZeilennummer, "7"); }

  // Empties ergebnis, so messages of an earlier adapter are gone, and hands over a copy of the
  // options as they are now; a test has to change them before this call.
  QelErgebnisAdapter makeAdapter() {
    ergebnis = {};
    return {RequestOptions(options), erklaerung, erklaerung, meta, ergebnis};
  }

  ErgebnisMeldung meldungAt(const QELIdentifier& at) {
    makeAdapter().addFehler(befund(at));
    return ergebnis.getFehler(0);
  }

  ResultCode validate() { return run(QelValidator(validator)); }

  test_support::FakeValidator validator;
  test_support::FakeMetaRoot& meta = validator.meta;
  const QELIdentifier id{"/F/B/21", {2, 3}, 4};
};

using ResultAdapter = RuleBridge;

TEST_F(ResultAdapter, LocatesAFindingOnTheForm) {
  erklaerung.addPrivateKennnummer(id, "alias");
  // The first index, 2, is the lfdNrVordruck and the second, 3, the mehrfachzeilenindex, which
  // stands before it in the message; the USB 4 becomes the untersachbereich.
  EXPECT_EQ(
      meldungAt(id),
      (ErgebnisMeldung{"T1", "21", "3", "2", "7", {}, "4", "alias", "/F/Regel", "41", "Meldung"}));

  const auto place = [&](const QELIdentifier& at) {
    const ErgebnisMeldung m = meldungAt(at);
    return Texts{m.feldidentifikator, m.lfdNrVordruck, m.mehrfachzeilenindex, m.untersachbereich,
                 m.vordruckZeilennummer};
  };
  // The first index -5 is reported as "0", the same number as second index stays "-5". Without a
  // USB the untersachbereich is empty, and so is the line number of "99", which has no meta data.
  EXPECT_THAT(place({"/F/B/21", {-5, 4}}), ElementsAre("21", "0", "4", "", "7"));
  EXPECT_THAT(place({"99", {3, -5}, kUsbMinusTwo}), ElementsAre("99", "3", "-5", "-2", ""));
  meta.set(keys::kPfadDV, true);
  meta.feld("21").set(keys::kVordruckZeilennummer, "0");
  // With kPfadDV the identifier is the whole path. Two indices for three levels go to the first
  // and the last, and "*" marks the one between. The line number "0" counts as none.
  EXPECT_THAT(place(id), ElementsAre("/F[2]/B[*]/21[3]", "2", "3", "4", ""));
}

TEST_F(ResultAdapter, NamesTheIndexFieldsAlongThePath) {
  const velmorrules_45_0::MetaFeldListe outer{&meta.addFeld("/F/Jahr")};
  const velmorrules_45_0::MetaFeldListe inner{&meta.addFeld("/F/B/Leer"), &meta.addFeld("/F/B/Art"),
                                              &meta.addFeld("/F/B/C/Tief")};
  meta.container("/F").set(keys::kIndexFields, &outer);
  meta.container("/F/B").set(keys::kIndexFields, &inner);
  meta.feld("Art").set(keys::kSValue, "Vorgabe");
  erklaerung.addWert(QELIdentifier("/F/Jahr", {2, 1}), "2017");
  erklaerung.addWert(QELIdentifier("/F/B/Art", {2, 3, 1}), "Lohn");
  erklaerung.addWert(QELIdentifier("/F/B/C/Tief", {2, 3, 1, 1}), "unten");

  using Index = ErgebnisMeldung::SemantischerIndex;
  // The index fields are gathered container by container from the outside in. "Leer" has neither a
  // value nor a default and is left out.
  EXPECT_EQ(meldungAt(id).semantischerIndex,
            (Index{{"Jahr", "2017"}, {"Art", "Lohn"}, {"Tief", "unten"}}));
  // With only the first index the row in "/F/B" is unknown: Art falls back on its default, and
  // Tief, which has none, drops out.
  EXPECT_EQ(meldungAt({"/F/B/21", {2}}).semantischerIndex,
            (Index{{"Jahr", "2017"}, {"Art", "Vorgabe"}}));
  EXPECT_EQ(meldungAt({"/F/B", {2, 3}}).semantischerIndex, (Index{{"Jahr", "2017"}}));
  EXPECT_EQ(meldungAt({"/G/B/21", {2, 3}}).semantischerIndex, Index{});
}

TEST_F(ResultAdapter, CountsWhatItFilesAndAsksTheMetaDataOncePerField) {
  for (const bool testfall : {false, true}) {
    options.testfall = testfall;
    meta.queries = 0;
    QelErgebnisAdapter adapter = makeAdapter();
    adapter.addInfo(befund(id));
    adapter.addHinweis(befund(id, "testIDNummer"));
    adapter.addFehler(befund(id, "testIDNummer"));
    adapter.addFehler(befund(id, "a", Fehlerkategorie::AUSLASSUNGS_FEHLER));
    adapter.addFehler(befund(id, "b", static_cast<Fehlerkategorie>(2)));

    // In a test case an error of the rule "testIDNummer" is dropped, neither filed nor counted; a
    // hint of the same rule stays.
    EXPECT_EQ(fehlerIds(), (testfall ? Texts{"a", "b"} : Texts{"testIDNummer", "a", "b"}));
    EXPECT_EQ(adapter.getAnzahl(Fehlerkategorie::WERT_FEHLER), testfall ? 0 : 1);
    EXPECT_EQ(adapter.getAnzahl(Fehlerkategorie::AUSLASSUNGS_FEHLER), 1);
    // This category has no counter: its finding is filed, as "b" above shows, but adds to no
    // number.
    EXPECT_EQ(adapter.getAnzahl(static_cast<Fehlerkategorie>(2)), 0);
    EXPECT_EQ(adapter.getAnzahlHinweise(), 1);
    EXPECT_EQ(ergebnis.getAnzahlHinweise(), 1U);
    // Findings on one field share one query, as the adapter keeps the answer. The new adapter of
    // the next round asks again, which is why the counter is reset.
    EXPECT_EQ(meta.queries, 1);
  }
}

TEST_F(ResultAdapter, LetsAllFindingsShareTheTicketOfTheBlock) {
  QelErgebnisAdapter adapter = makeAdapter();
  adapter.addFehler(befund(id));
  adapter.addHinweis(befund(id));
  // Compares addresses, since a copy of the ticket would pass a comparison of texts.
  EXPECT_EQ(&ergebnis.getFehler(0).nutzdatenticket.str(), &erklaerung.getNutzdatenTicket());
  EXPECT_EQ(&ergebnis.getHinweis(0).nutzdatenticket.str(), &erklaerung.getNutzdatenTicket());
}

TEST_F(ResultAdapter, FilesAFindingWithAFurtherTextAsWithoutIt) {
  options.testfall = true;
  QelErgebnisAdapter adapter = makeAdapter();
  adapter.addHinweis(befund(id, "h"), "Zusatz");
  adapter.addFehler(befund(id, "testIDNummer"), "Zusatz");
  adapter.addFehler(befund(id, "a", Fehlerkategorie::AUSLASSUNGS_FEHLER), "Zusatz");
  adapter.addFehler(befund(id), "Zusatz");

  EXPECT_EQ(fehlerIds(), (Texts{"a", "41"}));
  EXPECT_EQ(ergebnis.getHinweis(0).regelId, "h");
  EXPECT_EQ(adapter.getAnzahl(Fehlerkategorie::WERT_FEHLER), 1);
  EXPECT_EQ(adapter.getAnzahl(Fehlerkategorie::AUSLASSUNGS_FEHLER), 1);
  EXPECT_EQ(adapter.getAnzahlHinweise(), 1);
  // The copy is needed: meldungAt empties ergebnis before it files the same finding without the
  // further text.
  const ErgebnisMeldung filed = ergebnis.getFehler(1);
  EXPECT_EQ(filed, meldungAt(id));
}

using ValidationStep = RuleBridge;

TEST_F(ValidationStep, AnswersTheGravestFinding) {
  EXPECT_EQ(validate(), kOk);
  EXPECT_EQ(validator.last->daten, &erklaerung);
  EXPECT_FALSE(validator.last->geaendert);

  validator.rules = [&](IErgebnis& sink) { sink.addHinweis(befund(id)); };
  EXPECT_EQ(validate(), kHintsFound);
  EXPECT_EQ(host.lines.back().text, "Es wurden 1 Hinweise gefunden");

  validator.rules = [&](IErgebnis& sink) {
    sink.addHinweis(befund(id));
    sink.addFehler(befund(id));
    sink.addFehler(befund(id, "42", Fehlerkategorie::AUSLASSUNGS_FEHLER));
  };
  // Errors outrank hints, and the logged count adds up both categories of error but not the hint.
  EXPECT_EQ(validate(), kErrorsFound);
  EXPECT_EQ(host.lines.back().text, "Es wurden 2 Plausibilisierungsfehler gefunden");
}

TEST_F(ValidationStep, CatchesOnlyTheValidatorsOwnFailure) {
  validator.rules = [&](IErgebnis& sink) {
    sink.addFehler(befund(id));
    throw velmorrules_45_0::ValidatorException("", "", "", "kaputt");
  };
  EXPECT_EQ(validate(), kInternalError);
  EXPECT_THAT(errorLog(), ElementsAre("Aufruf des Validators scheiterte: kaputt"));
  EXPECT_THAT(fehlerIds(), ElementsAre("41"));

  validator.rules = [](IErgebnis&) { throw std::runtime_error("anders"); };
  EXPECT_THROW(validate(), std::runtime_error);
}

TEST_F(ValidationStep, RunsTheRulesThatAreAskedFor) {
  for (const auto& [fehler, hinweise, regelart] : std::vector<std::tuple<bool, bool, Regelart>>{
           {true, true, Regelart::ALLE},
           {false, true, Regelart::HINWEIS},
           {true, false, Regelart::FEHLER},
           {false, false, Regelart::FEHLER},
       }) {
    options = {.fehler = fehler, .hinweise = hinweise};
    validate();
    EXPECT_EQ(validator.last->modus.regelart, regelart);
  }
}

TEST_F(ValidationStep, TakesATestDateInATestCaseOnly) {
  validate();
  EXPECT_THAT(host.linesAt(LogLevel::kInfo),
              ElementsAre("Die Einstellung 'test.datum' ist unbekannt."));
  host.set(setting::kTestDate, std::string());
  EXPECT_EQ(validate(), kOk);
  // An empty setting counts as none: the rules get the present time.
  EXPECT_GT(validator.last->modus.aktuellesDatumFuerTest.toPtime().date().year(), 2017);

  // Cleared so that the check below can tell that the validator was not called at all.
  validator.last.reset();
  host.set(setting::kTestDate, std::string("20170315123456"));
  EXPECT_EQ(validate(), kTestDateInRealCase);
  EXPECT_FALSE(validator.last);

  options.testfall = true;
  EXPECT_EQ(validate(), kOk);
  EXPECT_TRUE(validator.last->modus.aktuellesDatumFuerTest ==
              boost::posix_time::ptime({2017, 3, 15}, {12, 34, 56}));

  // Accepted are fourteen digits that name a real time. These fail by their length, by a day or an
  // hour that does not exist, or by a character among the digits that is none, though the length
  // is right.
  for (const std::string text : {"2017", "20170315", "20170229120000", "20170315240000",
                                 "201703151200000", "20170315T12000", "2017+315120000"}) {
    host.set(setting::kTestDate, text);
    EXPECT_EQ(validate(), kTestDateUnreadable) << text;
    EXPECT_THAT(errorLog(),
                ElementsAre(StartsWith("Fehler beim Auswerten des Test-Datums '" + text + "': ")));
  }
}

TEST_F(ValidationStep, ReportsEmptyContextsBySchemaVersion) {
  erklaerung.addWert(id, "x");
  erklaerung.addWert(QELIdentifier("/F/B", {2, 1}), "");
  EXPECT_EQ(validate(), kOk);
  // The context "/F/B" at {2, 1} is empty, as the only field value sits at {2, 3}. The flag true
  // forces the check and false, at the end, turns it off. Without the flag the schema version
  // decides, and of those listed below "1.3" alone goes without the check.
  EXPECT_EQ(run(QelValidator(validator, true)), kErrorsFound);

  for (const auto& [version, code] : Table<ResultCode>{
           {"1.3", kOk}, {"1", kErrorsFound}, {"x.1", kErrorsFound}, {"", kErrorsFound}}) {
    meta.set(keys::kEXMLSchemaSpecificationVersion, version);
    EXPECT_EQ(validate(), code) << version;
  }
  ASSERT_EQ(ergebnis.getAnzahlFehler(), 1U);
  EXPECT_EQ(ergebnis.getFehler(0), (ErgebnisMeldung{.nutzdatenticket = "T1",
                                                    .feldidentifikator = "B/2.1",
                                                    .lfdNrVordruck = "2",
                                                    .regelName = "formalePruefung",
                                                    .regelId = "kontextLeer",
                                                    .text = "Der Kontext 'B/2.1' ist leer."}));
  EXPECT_EQ(run(QelValidator(validator, false)), kOk);
}

TEST_F(ValidationStep, ChecksOnlyTheFirstPageForItsPrint) {
  options.ersteSeiteDruck = true;
  validate();
  EXPECT_THAT(errorLog(),
              ElementsAre("Unerwarteter Fehler: MetaContainer für Kontext /ESt1A ist NULL."));

  // Three fields are marked for the first page, but "/F/B/21" lies outside "/ESt1A" and is not
  // selected. The selected ones are passed with index 0 on both levels.
  meta.feld("21").set(keys::kErsteSeiteFeld, true);
  meta.addFeld("/ESt1A/A/1").set(keys::kErsteSeiteFeld, true);
  meta.addFeld("/ESt1A/A/2").set(keys::kErsteSeiteFeld, false);
  meta.addFeld("/ESt1A/3").set(keys::kErsteSeiteFeld, true);
  validate();
  EXPECT_TRUE(validator.last->geaendert ==
              (std::vector<QELIdentifier>{{"/ESt1A/3", {0, 0}}, {"/ESt1A/A/1", {0, 0}}}));
}

TEST_F(ValidationStep, TellsEveryConditionAboutTheRun) {
  struct Bedingung : QelApplikationsbedingung {
    bool isErfuellt(const velmorrules_45_0::IDaten&, const IIdentifier&,
                    velmorrules_45_0::IdentifierMenge, velmorrules_45_0::IdentifierMenge,
                    velmorrules_45_0::ILogger&) override {
      return true;
    }
  };
  // One step has to carry both conditions into the run, so validate(), which makes its own, will
  // not do. The step takes ownership; the raw pointers in added are for looking only.
  QelValidator step(validator);
  std::vector<Bedingung*> added;
  for (int i = 0; i < 2; ++i) {
    auto bedingung = std::make_unique<Bedingung>();
    added.push_back(bedingung.get());
    step.addApplikationsbedingung("gleich", std::move(bedingung));
  }
  validator.rules = [&](IErgebnis& sink) {
    for (const Bedingung* bedingung : added) {
      EXPECT_EQ(bedingung->getDaten(), &erklaerung);
      EXPECT_EQ(bedingung->getErgebnis(), &sink);
    }
  };
  run(step);
  // Both conditions bear the same name: the validator gets the later one, though both were told of
  // the run.
  EXPECT_THAT(validator.last->bedingungen, ElementsAre(testing::Pair("gleich", added[1])));
}

TEST_F(RuleBridge, WrapperGivesContainersAValueAndRefusesChanges) {
  QELDatenWrapper wrapper(erklaerung, meta);
  erklaerung.addWert(id, "wert");
  const auto container = QELIdentifier::first("/F/B");
  EXPECT_EQ(wrapper.getWert(&id), "wert");
  // No value is stored for the container, yet the wrapper answers "x" for it.
  EXPECT_EQ(wrapper.getWert(&container), "x");
  EXPECT_THROW(wrapper.addWert(id, "neu"), std::runtime_error);
}

TEST_F(RuleBridge, PassesOnTheTaxOfficeData) {
  const DefdatenSteuernummerImpl defdaten(finanzamtsdaten);
  const auto& format = defdaten.getFormatierung(28);
  // This second call changes what the first reference shows: format was asked for 28 and gives 91
  // below. Read what is needed from one answer before asking for the next.
  defdaten.getFormatierung(91);
  EXPECT_THAT((std::vector{format.getStellenBezirk(), format.getStellenFinanzamt(),
                           format.getZahl3(), format.getStellenUnterscheidung()}),
              ElementsAre(91, 2, 3, 4));
  EXPECT_EQ(
      format.getPraefix() + format.getTrenner1() + format.getTrenner2() + format.getTrenner3(),
      "pabc");
  const auto& verfahren = defdaten.getPruefziffernverfahren(11, 1121, 200);
  EXPECT_EQ(verfahren.getVerfahrensname(), "Verfahren 11");
  EXPECT_THAT(verfahren.getFaktoren(), ElementsAre(1121));
  EXPECT_THAT(verfahren.getSummanden(), ElementsAre(200));
  EXPECT_EQ(defdaten.getText(28, 1), "Land 28 Text 1");
  EXPECT_EQ(defdaten.getNegativmuster(28).at(0).first, "28");
}

TEST_F(RuleBridge, TakesEveryOfficeForATestOfficeWithAnOldHost) {
  finanzamtsdaten.testnummern = {9198};
  const DefdatenSteuernummerImpl current(finanzamtsdaten);
  EXPECT_TRUE(current.existsEWAzTestBundesfinanzamtnummer(9198));
  EXPECT_FALSE(current.existsEWAzTestBundesfinanzamtnummer(9197));

  // This older host cannot answer the query, so even 9197, refused above, is taken for a test
  // office, and an error is logged.
  const test_support::BasicFakeFinanzamtsdaten<> old;
  EXPECT_TRUE(DefdatenSteuernummerImpl(old).existsEWAzTestBundesfinanzamtnummer(9197));
  EXPECT_THAT(errorLog(), ElementsAre(testing::EndsWith("eine zu alte Version eingesetzt.")));
}

}  // namespace
}  // namespace varn::qel2
