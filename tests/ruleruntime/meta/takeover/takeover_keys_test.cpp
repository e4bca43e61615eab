/*
 * Checks the keys by which values are taken over from one declaration into another, all of them
 * asked through `getWertParams`. The two keys that copy within one data type run on the generated
 * varn_21_2017, the assignment keys on a SampleSource. Parameters travel as std::any, which
 * remembers the exact type put in, so the tests take care to pass pointers of the interface type.
 * The last test fixes which fault is named when a list has several.
 */
#include "ruleruntime/meta/takeover/takeover_keys.h"

#include <gmock/gmock.h>

#include "generated/varn_21_2017/validator.h"
#include "ruleruntime/engine/daten_impl.h"
#include "ruleruntime/meta/takeover/sample_source.h"
#include "ruleruntime/values/dates/zeitpunkt.h"
#include "support/fake_defdaten.h"
#include "support/recording_ergebnis.h"
#include "support/recording_logger.h"

namespace velmorrules_45_0 {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;
using Felder = std::set<const IIdentifier*>;

// Null pointers that keep their type. A bare nullptr in a std::any would be a std::nullptr_t,
// which no cast to the pointer type finds.
constexpr IDefdatenSteuernummer* kOhneDefdaten = nullptr;
constexpr WerteMap* kOhneMap = nullptr;

// A data type that is not a source: it serves the two copying keys and refuses the assignment
// keys.
const IMetaDatenartVZApp& datenart() {
  return varn_21_2017::getValidator().getMeta();
}

// Throws std::bad_any_cast if there is no value, so a passing check for an empty list also proves
// that a set was returned. The set is ordered by address, not by name; results of more than one
// field have to be compared in any order.
Texte describeAll(const std::any& felder) {
  Texte texte;
  for (const IIdentifier* feld : std::any_cast<const Felder&>(felder))
    texte.push_back(describe({feld}));
  return texte;
}

TEST(Quelldatenart, AnswersFromItsDescriptorAndItsTarget) {
  const SampleSource source;
  const MetaDatenartVZApp& root = source.quelle;
  EXPECT_EQ(root.getName(), "");
  EXPECT_EQ(root.getSchluessel().size(), 47);
  EXPECT_EQ(getProperty<const IMetaDatenartVZApp*>(root, "ZielDatenart"), &source.ziel);
  EXPECT_TRUE(getProperty<bool>(root, "PfadDV"));
  // "8" and "2019" come from the descriptor in SampleSource, the year there being a number and
  // here a text. The other three are not set there.
  for (const auto& [key, text] : TextMap{{"Datenart", "8"},
                                         {"BaseYear", "2019"},
                                         {"AppVersion", ""},
                                         {"Anwendung", "app"},
                                         {"VRVersion", "1.0"}}) {
    EXPECT_EQ(getProperty<std::string>(root, key), text) << key;
  }
  // These keys are answered with an empty std::any, not with an exception.
  for (const char* key : {"VZFuerDatumsErgaenzung", "IndexFields", "SortInfo", "ContainerListe",
                          "ApplikationsBedingungen", "MaxAnzahlUSB", "QuellDatenarten"}) {
    EXPECT_FALSE(root.getWert(key).has_value()) << key;
  }
  // Not taken from the descriptor's year 2019, and present although the key of the same name above
  // has no value.
  EXPECT_EQ(root.getMetaDataValidierung().getVZFuerDatumsErgaenzung(),
            Zeitpunkt(Kalenderdatum(2000, 1, 1)));
  EXPECT_THAT(describeAll(root.getWert("ZuordnungReferenzierteQuellfelder")),
              ElementsAre("s[1,-1]"));

  // Its fields lie in no form.
  const RtExternalIdentifier feld("/Q/s", 1, 1, kNoUsb);
  // A field is found by its unique name and still knows its full path, while the path's container
  // is unknown to the data type.
  EXPECT_EQ(root.findMetaFeld("s")->getPfadName(), "/Q/s");
  EXPECT_EQ(root.findMetaContainer("/Q"), nullptr);
  EXPECT_EQ(root.getVordruckName(alsIntern(feld)), "");
  EXPECT_FALSE(root.getWertParams("PflichtFelder", {Felder{&feld}}).has_value());
}

// Without a provider the source data type refuses just as an ordinary one does. The parameter list
// is empty here, yet the message is about the data type: for the two keys that require parameters,
// this is settled before they are counted.
TEST(Quelldatenart, NeedsAProviderForItsKeys) {
  const MetaDatenartVZApp ohneProvider({}, datenart(), nullptr, SampleSource::kQuellfelder);
  for (const std::string key : {"ZuordnungEinfuelldaten", "ZuordnungBenoetigteZielFelder",
                                "ZuordnungReferenzierteQuellfelder"}) {
    const auto refused = failsWith("Der Schluessel '" + key +
                                   "' darf nur fuer Quelldatenarten und nur auf den "
                                   "Quelldatenartmetadaten aufgerufen werden.");
    EXPECT_THAT([&] { ohneProvider.getWertParams(key, {}); }, refused);
    EXPECT_THAT([&] { datenart().getWertParams(key, {}); }, refused);
    EXPECT_TRUE(isDatenuebernahmeSchluessel(key));
  }
  // The predicate does not cover this key, although it takes values over too: it is asked of the
  // ordinary data type, as the next test does.
  EXPECT_FALSE(isDatenuebernahmeSchluessel("EinfuelldatenAusVorjahr"));
}

// The first three values added fit, the rest do not. 4101601 takes the second index 5 but not 6 or
// 0, needs two indices and allows no USB. 4101009 must have a USB: 99999 is accepted, while 0,
// 100000 and none at all are refused. Most refused values are worded as their own reason, so a
// failure names the case.
TEST(Datenuebernahme, AssignsEachValueThatFitsAndListsTheOthers) {
  DatenImpl daten;
  const auto add = [&](const char* name, const IndexVector& indizes, int usb, const char* wert) {
    daten.addWert(RtExternalIdentifier(name, indizes, usb), wert);
  };
  add("/GewSt1D/Allgemeine_Angaben/4100301", {1, 1}, kNoUsb, "A");
  add("4101009", {1, 1}, 99999, "80331");
  add("4101601", {1, 5}, kNoUsb, "B");
  add("unbekannt", {1, 1}, kNoUsb, "unknown field");
  add("4100810", {1, 1}, kNoUsb, "30");
  add("4101601", {1, 6}, kNoUsb, "index above");
  add("4101601", {0, 1}, kNoUsb, "index 0");
  add("4101601", {1}, kNoUsb, "one index");
  add("4101601", {1, 1}, 1, "stray USB");
  add("4101009", {1, 1}, kNoUsb, "10001");
  add("4101009", {1, 1}, 0, "10002");
  add("4101009", {1, 1}, 100000, "10003");

  // Typed as the interface before it goes into a std::any: `&daten` itself would be stored as a
  // DatenImpl*, and the key looks for an IDaten*.
  IDaten* quelle = &daten;
  WerteMap abgelehnt;
  // Both keys must give the same result. They differ in their lists: the second has one more map
  // in second place, which may be null.
  for (const auto& [key, parameter] : std::map<std::string, ParameterListe>{
           {"DatenuebernahmeInnerhalbVonVZ", {quelle, kOhneDefdaten, &abgelehnt}},
           {"EinfuelldatenAusVorjahr", {quelle, kOhneMap, kOhneDefdaten, &abgelehnt}}}) {
    EXPECT_THAT(consume(datenart().getWertParams(key, parameter)),
                ElementsAre(ElementsAre("1: 4100301[1,1] -> 4100301[1,1]=A"),
                            ElementsAre("1: 4101009[1,1] -> 4101009[1,1]=80331"),
                            ElementsAre("1: 4101601[1,5] -> 4101601[1,5]=B")));
    Texte werte;
    // Empties the map for the next key, whose refused values would otherwise mix with those of
    // this one.
    for (const auto& [feld, wert] : std::exchange(abgelehnt, {})) {
      // The identifiers listed as refused still lead to their value in the source.
      EXPECT_EQ(daten.getWert(feld), wert);
      werte.push_back(wert);
    }
    EXPECT_THAT(werte, UnorderedElementsAre("unknown field", "30", "index above", "index 0",
                                            "one index", "stray USB", "10001", "10002", "10003"));
  }
}

// The same "123" is assigned when the pointer is null, since nothing is there to check it against,
// and left out once the data is given.
TEST(Datenuebernahme, ChecksATaxNumberOnlyWithTheTaxOfficeData) {
  DatenImpl daten;
  daten.addWert(RtExternalIdentifier("StNr", 1, 1, kNoUsb), "123");
  const auto uebernimm = [&](IDefdatenSteuernummer* defdaten) {
    WerteMap abgelehnt;
    return consume(datenart().getWertParams("DatenuebernahmeInnerhalbVonVZ",
                                            {static_cast<IDaten*>(&daten), defdaten, &abgelehnt}));
  };
  test_support::FakeDefdaten defdaten;
  EXPECT_THAT(uebernimm(nullptr), ElementsAre(ElementsAre("1: StNr[1,1] -> StNr[1,1]=123")));
  EXPECT_THAT(uebernimm(&defdaten), IsEmpty());
}

TEST(ZuordnungEinfuelldaten, GivesAGroupPerBlockThatHasAssignments) {
  SampleSource source;
  int id = 0;
  // The ids follow this order: t is 0, a is 1, b is 2 and s is 3. Groups come out in the same
  // order, t before s, although the declaration below names s first.
  for (const char* muster : {"/Q/t[1,-1]", "/Q/a[1,-1]", "/Q/b[1,-1]", "/Q/s[1,-1]"}) {
    source.deskriptoren.push_back({.id = id++,
                                   .quellEinheiten = {einheit(muster, 1)},
                                   .zeilenTabellen = {{nach("y[1,-1]")}}});
  }
  // The block of the absent field is not even asked for.
  source.auswahl = {{0, {1, {{0, {1}}}}}, {1, {}}, {3, {2, {{0, {1}}}}}};
  // Block 1 has a value in /Q/a but an empty selection, so it gives no group. Block 2 has no entry
  // in `auswahl`, and asking for it would throw. Blocks 0 and 3 are selected with 1 and 2 and fill
  // y[1,1] and y[1,2].
  EXPECT_THAT(
      source.einfuelldaten({{"/Q/s[1,1]", "5"}, {"/Q/t[1,1]", "6"}, {"/Q/a[1,1]", "x"}}),
      ElementsAre(ElementsAre("1: t[1,1] -> y[1,1]=6"), ElementsAre("1: s[1,1] -> y[1,2]=5")));

  // A later block that fails takes the earlier ones with it.
  EXPECT_THAT(
      [&] {
        // "500" has three digits and y takes two. The block of t runs first and its "6" would fit,
        // but the exception leaves the caller with no groups at all.
        source.einfuelldaten({{"/Q/s[1,1]", "500"}, {"/Q/t[1,1]", "6"}});
      },
      failsWith("Der Wert '500' ist fuer das Zielfeld '/H/y' nicht gueltig."));
}

// No descriptors are set, so each message stems from the check of the values and not from a block.
TEST(ZuordnungEinfuelldaten, ChecksTheValuesOfBothDeclarationsFirst) {
  const SampleSource source;
  struct Case {
    SampleSource::Werte quelle;
    SampleSource::Werte ziel;
    std::string text;
  };
  // The order of the checks shows in cases with two faults. A blank value is reported before the
  // unknown field x that holds it, the source before the target, and a wrong number of indices
  // before the value 'x' that is no number.
  for (const Case& c : std::vector<Case>{
           {{{"/Q/x[1,1]", " "}},
            {},
            "Fuer das Feld /Q/x wurde ein ungueltiger Wert uebergeben. Der Leerstring und nur aus "
            "Leerzeichen bestehende Werte sind nicht erlaubt."},
           {{{"/Q/x[1,1]", "1"}}, {{"x[1,1]", "1"}}, "Feld /Q/x unbekannt."},
           {{{"s[1,1]", "1"}}, {}, "Anzahl der Indizes fuer Feld s muss 0 sein."},
           {{{"/Q/s[1,1]", "x"}}, {}, "Der Wert 'x' ist fuer das Feld '/Q/s' nicht gueltig."},
           {{}, {{"y[1,1,1]", "x"}}, "Anzahl der Indizes fuer Feld y muss 2 sein."}}) {
    EXPECT_THAT([&] { source.einfuelldaten(c.quelle, c.ziel); }, failsWith(c.text));
  }
}

// Three blocks over one source. The mocked `checkAll` does nothing unless a test says otherwise,
// so the source counts as valid by default.
class BenoetigteZielFelder : public testing::Test {
 protected:
  BenoetigteZielFelder() {
    // Sets neither ids nor selections: this key works from the source units and the two lists of
    // target fields alone.
    const auto add = [&](const char* quellen, const char* a, const char* b) {
      source_.deskriptoren.push_back({.quellEinheiten = {einheit(quellen, 1)},
                                      .zielfelderA = parseIdentifierListe(a),
                                      .zielfelderB = parseIdentifierListe(b)});
    };
    // The lists overlap: y[1,1] stands twice in this block, and z[1,1] is in the next one as well.
    add("/Q/t[1,-1];/Q/s[1,-1]", "y[1,1];y[1,2]", "z[1,1];y[1,1]");
    add("/Q/s[1,-1]", "z[1,1];z[1,2]", "");
    add("/Q/a[1,-1]", "n[1,1]", "");
  }

  // `daten` is gone when this returns, while the callers still read the identifiers in the result.
  // These must therefore belong to the descriptors and not to the declaration.
  std::any ask(const char* feld) {
    DatenImpl daten;
    daten.addWert(RtExternalIdentifier(feld, 1, 1, kNoUsb), "1");
    return source_.quelle.getWertParams(
        "ZuordnungBenoetigteZielFelder",
        {static_cast<IDaten*>(&daten), static_cast<IErgebnis*>(&ergebnis_),
         static_cast<ILogger*>(&logger_)});
  }

  void reportFehler(const char* regelId) {
    // Argument 2 of `checkAll` is the result object. A later ON_CALL takes precedence over an
    // earlier one, so a second call of this helper replaces the first finding.
    ON_CALL(source_, checkAll).WillByDefault(testing::WithArg<2>([regelId](IErgebnis& ergebnis) {
      ergebnis.addFehler({.regelId = regelId, .feld = RtExternalIdentifier("/Q/s", 1, 1, kNoUsb)});
    }));
  }

  testing::NiceMock<SampleSource> source_;
  test_support::RecordingErgebnis ergebnis_;
  test_support::RecordingLogger logger_;
};

// /Q/s is in the first two blocks, and one filled field is enough for the first although /Q/t is
// empty. Of the six targets listed there, four different ones remain. /Q/b is in no block, which
// gives no value at all instead of an empty set.
TEST_F(BenoetigteZielFelder, AreThoseOfTheBlocksThatHaveAValueEachOnce) {
  EXPECT_THAT(describeAll(ask("/Q/s")),
              UnorderedElementsAre("y[1,1]", "y[1,2]", "z[1,1]", "z[1,2]"));
  EXPECT_FALSE(ask("/Q/b").has_value());
}

// Not every finding counts: "testIDNummer" neither stops the answer nor reaches the caller's
// result. "zahlZuLang" does both, and the answer is then an empty set, not a missing value.
TEST_F(BenoetigteZielFelder, AreNoneWhenTheSourceHasWrongValues) {
  reportFehler("testIDNummer");
  EXPECT_THAT(describeAll(ask("/Q/a")), ElementsAre("n[1,1]"));
  reportFehler("zahlZuLang");
  EXPECT_THAT(describeAll(ask("/Q/a")), IsEmpty());
  EXPECT_THAT(ergebnis_.regelIds(), ElementsAre("zahlZuLang"));
}

// The first call is there so that a date kept from it would lie before `vorher` and be noticed in
// the second. The line written by the mock shows that the check gets the caller's logger.
TEST_F(BenoetigteZielFelder, FollowACheckAsOfTheTimeOfTheCall) {
  ask("/Q/a");
  const Zeitpunkt vorher = getJetztDeutscheZeit();
  EXPECT_CALL(source_, checkAll)
      .WillOnce(testing::WithArgs<3, 4>([&](const ValidierungsModus& modus, ILogger& logger) {
        EXPECT_GE(modus.aktuellesDatumFuerTest, vorher);
        logger.info("geprueft");
      }));
  ask("/Q/a");
  EXPECT_THAT(logger_.lines, ElementsAre("info: geprueft"));
}

// Each list breaks off at the first fault, and the cases are built to show the order: the count
// first, then missing values, then the types from left to right. Plain numbers stand for
// parameters that are present but of a wrong type.
TEST(TakeoverKeys, NameTheFirstFaultOfTheirParameters) {
  DatenImpl eigeneDaten;
  test_support::RecordingErgebnis eigenesErgebnis;
  WerteMap map;
  IDaten* const daten = &eigeneDaten;
  IDaten* const ohneDaten = nullptr;
  IErgebnis* const ergebnis = &eigenesErgebnis;
  IErgebnis* const ohneErgebnis = nullptr;
  const std::any leer;

  const std::string anzahl = "Anzahl der zusaetzlich zum Schluessel uebergebenen Parameter muss ";
  const std::string muss = " zusaetzlich zum Schluessel uebergebene Parameter muss ";
  const std::string keineQuelle =
      "Der erste" + muss + "die Quellfelder enthalten und darf nicht empty sein.";
  const std::string keineDaten = "Der erste" + muss + "vom Typ IDaten* sein.";
  const std::string keineMap = muss + "vom Typ std::map<PIIdentifier, std::string>* sein.";
  const std::string null = "Die zum Schluessel uebergebenen Parameter duerfen nicht null sein.";
  const std::string keineMaps =
      "Die zusaetzlich zum Schluessel uebergebenen Parameter muessen vom Typ "
      "std::map<PIIdentifier, std::string> sein.";

  const SampleSource source;
  const auto expectFailures =
      [&](const char* key, const std::vector<std::pair<ParameterListe, std::string>>& cases) {
        for (const auto& c : cases)
          EXPECT_THAT([&] { source.quelle.getWertParams(key, c.first); }, failsWith(c.second))
              << key;
      };
  // In {1, ohneErgebnis} the first type is wrong too, but the null pointer is named. The third
  // parameter may be left out, yet if it is given it must have the right type: an empty std::any
  // is refused.
  expectFailures(
      "ZuordnungBenoetigteZielFelder",
      {{{daten}, anzahl + "zwei oder drei sein."},
       {{leer, leer}, keineQuelle},
       {{ohneDaten, ergebnis}, keineQuelle},
       {{1, ohneErgebnis},
        "Der zweite" + muss + "eine Instanz von IErgebnis enthalten und darf nicht null sein."},
       {{1, 2}, keineDaten},
       {{daten, 2}, "Der zweite" + muss + "vom Typ IErgebnis* sein."},
       {{daten, ergebnis, leer}, "Der dritte" + muss + "vom Typ const ILogger* sein."}});
  // This key takes the maps by value, so a pointer to one is a wrong type. In the last case the
  // identifier is null, and its name is the empty space between the two blanks.
  expectFailures(
      "ZuordnungEinfuelldaten",
      {{{map}, anzahl + "2 sein"},
       {{leer, leer}, keineQuelle},
       {{1, leer}, "Der zweite" + muss + "die Zielfelder enthalten und darf nicht empty sein."},
       {{map, &map}, keineMaps},
       // Both types are checked before the first map is read.
       {{WerteMap{{nullptr, "1"}}, &map}, keineMaps},
       {{WerteMap{{nullptr, "1"}}, map}, "Feld  unbekannt."}});
  // The third parameter may be a null pointer of the right type, as in the last case, but not an
  // empty std::any. The fourth may be neither, and that is found before the wrong types in front
  // of it.
  expectFailures(
      "EinfuelldatenAusVorjahr",
      {{{daten}, anzahl + "4 sein"},
       {{1, 2, leer, 4}, null},
       {{1, 2, 3, kOhneMap}, null},
       {{1, 2, 3, 4}, keineDaten},
       {{daten, 2, 3, 4}, "Der zweite" + keineMap},
       {{daten, &map, 3, 4}, "Der dritte" + muss + "vom Typ IDefdatenSteuernummer* sein."},
       {{daten, &map, kOhneDefdaten, map}, "Der vierte" + keineMap}});
  // The same order with one parameter fewer: null data is reported first, whereas null tax office
  // data passes and the fault after it is named.
  expectFailures("DatenuebernahmeInnerhalbVonVZ",
                 {{{daten, &map}, anzahl + "3 sein."},
                  {{ohneDaten, kOhneDefdaten, &map}, null},
                  {{1, 2, 3}, keineDaten},
                  {{daten, 2, 3}, "Der zweite" + muss + "vom Typ IDefdatenSteuernummer sein."},
                  {{daten, kOhneDefdaten, 3}, "Der dritte" + keineMap}});
}

}  // namespace
}  // namespace velmorrules_45_0
