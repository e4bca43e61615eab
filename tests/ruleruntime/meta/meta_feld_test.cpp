#include "ruleruntime/meta/meta_feld.h"

#include <gmock/gmock.h>

#include "ruleruntime/meta/sample_tables.h"
#include "ruleruntime/values/table_cache.h"
#include "ruleruntime/values/valid_type.h"
#include "support/date_settings.h"
#include "support/fake_defdaten.h"

namespace velmorrules_45_0 {
namespace {

using std::literals::operator""s;
using testing::IsEmpty;

/// The field /H/Notiz in some format, with the root that owns it.
class Notiz {
 public:
  explicit Notiz(const FormatParameter& format) : root_(tablesWith(format).build()) {}

  const MetaFeld& operator*() const { return *root_.findMetaFeld("h1"); }
  const MetaFeld* operator->() const { return &**this; }

 private:
  static SampleTables tablesWith(const FormatParameter& format) {
    SampleTables tables;
    tables.notiz().format = format;
    return tables;
  }

  MetaDatenartVZApp root_;
};

DarstellungsInformation settings(std::string_view key, std::string_view value) {
  DarstellungsInformation information;
  information.setWert(key, value);
  return information;
}

constexpr DatumParameter kDatum{.format = "dd.MM.yyyy"};
constexpr DatumBereichParameter kBereich{.format = "dd.MM.yyyy", .bereichTrenner = "-"};

TEST(MetaFeld, AnswersFromItsRecordItsFormatAndItsRoot) {
  const std::array immer = {1, 0};
  const std::array manchmal = {1, 2};
  SampleTables tables;
  tables.kopf.dezimaltrenner = '.';
  tables.betrag().format = ZahlParameter{.vorkommastellen = 6};
  tables.betrag().pflichtfeld = manchmal;
  tables.betrag().vordruckPflichtfeld = immer;
  const auto root = tables.build();
  const MetaFeld& feld = *root.findMetaFeld("betrag");

  EXPECT_EQ(feld.getSchluessel().size(), 49);
  EXPECT_EQ(root.findMetaFeld("h1")->getName(), "Notiz");
  EXPECT_EQ(feld.getVordruckContainer(), root.findMetaContainer("/F"));
  EXPECT_EQ(getProperty<long>(feld, "MaxZeile"), 4);
  EXPECT_EQ(getProperty<char>(feld, "DezimalTrenner"), '.');
  EXPECT_FALSE(getProperty<bool>(feld, "Pflichtfeld"));
  EXPECT_TRUE(getProperty<bool>(feld, "VordruckPflichtfeld"));
  EXPECT_EQ(getProperty<const IMetaFeld*>(feld, "IndexFieldRequired4SbKzQuery"), nullptr);
  EXPECT_THAT(getProperty(feld, keys::kEnumerationCategoryValues), IsEmpty());
  EXPECT_EQ(std::any_cast<int>(feld.getWertParams("Vorkommastellen", {1, 2})), 6);
  for (const char* key : {"InterneNr", "SbKzRepetition1", "Muster", "Zusatzpruefung"}) {
    EXPECT_FALSE(feld.getWert(key).has_value()) << key;
  }
  EXPECT_FALSE(feld.getSchluessel().contains("Zusatzpruefung"));
  EXPECT_THROW(feld.getWert("Dezimaltrenner"), SchluesselNichtDefiniertException);
}

TEST(MetaFeld, TellsTheTypeAndTheLengthsOfEveryFormat) {
  struct Case {
    FormatParameter format;
    std::string_view feldtyp;
    int min;
    int max;
  };
  for (const Case& c : std::vector<Case>{
           {ZahlParameter{.minLaengeMeta = 1, .maxLaengeMeta = 9}, "Zahl", 1, 9},
           {StringParameter{kNoLimit, 999, 6, 7}, "String", 6, 7},
           {kDatum, "Datum", 10, 10},
           {kBereich, "DatumBereich", 21, 21},
           {JaParameter{"X"}, "Ja", 1, 1},
           {JaNeinParameter{"ja", "nein"}, "JaNein", 2, 4},
           {VordefiniertParameter{8, 11, "BIC"}, "BIC", 8, 11},
           {EnumerationParameter{.enumerationWerte = kPersonen}, "Enumeration", 1, 3},
           {EnumerationParameter{}, "Enumeration", 0, 0},
           {NichtAbgeschlosseneEnumerationParameter{25, kPersonen},
            "NichtAbgeschlosseneEnumeration", 1, 25},
       }) {
    const Notiz feld(c.format);
    EXPECT_EQ(getProperty<std::string>(*feld, "Feldtyp"), c.feldtyp);
    EXPECT_EQ(getProperty<int>(*feld, "MinLaenge"), c.min) << c.feldtyp;
    EXPECT_EQ(std::any_cast<int>(feld->getWertParams("MaxLaenge", {})), c.max) << c.feldtyp;
  }
}

TEST(MetaFeld, GivesAnEnumerationWithoutErrorTextTheGeneralOne) {
  EXPECT_EQ(getProperty(*Notiz(EnumerationParameter{}), keys::kFehlertext),
            "Das Feld '$Feld$' enthält einen ungültigen Wert.");
  EXPECT_EQ(getProperty(*Notiz(EnumerationParameter{"Eigener."}), keys::kFehlertext), "Eigener.");
}

TEST(MetaFeld, TakesAnEnumerationFromATableOutOfTheRootsCache) {
  SampleTables tables;
  tables.notiz().format = TabellenEnumerationParameter{.tabelle = "T"};
  EXPECT_THAT([&] { tables.build(); },
              failsWith("MetaDatenartVZApp::getTableCache() has been called although the generated "
                        "code has not provided any ITableCache. This should not happen."));
  const ITableCache withoutT(std::span<const TabellenEintrag>{});
  EXPECT_THROW(MetaDatenartVZApp(tables.kopf, tables.felder, {}, tables.container, &withoutT),
               std::out_of_range);
}

TEST(MetaFeld, MeasuresDatesAndCheckBoxesAsTheyAreShown) {
  const auto kurz = test_support::dateSettings("TMJ", ".", "/", "j");
  struct Case {
    FormatParameter format;
    DarstellungsInformation darstellung;
    int min;
    int max;
  };
  for (const Case& c : std::vector<Case>{
           {JaParameter{"X"}, {}, 1, 1},
           {JaParameter{"X"}, settings("WertWahr", "gewählt"), 7, 7},
           {JaNeinParameter{"1", "22"}, {}, 1, 2},
           {JaNeinParameter{"1", "22"}, settings("WertWahr", "wahr"), 2, 4},
           {kDatum, kurz, 8, 10},
           {kBereich, kurz, 17, 21},
           {StringParameter{1, 2, 3, 4}, kurz, 3, 4},
       }) {
    const Notiz feld(c.format);
    SCOPED_TRACE(feld->getFeldtyp());
    EXPECT_EQ(std::any_cast<int>(feld->getWertParams("MinLaenge", {c.darstellung})), c.min);
    EXPECT_EQ(std::any_cast<int>(feld->getWertParams("MaxLaenge", {c.darstellung})), c.max);
  }
}

TEST(MetaFeld, NamesTheFaultOfItsParameters) {
  const Notiz feld(kDatum);
  struct Case {
    std::string_view key;
    ParameterListe parameter;
    std::string_view text;
  };
  for (const Case& c : std::vector<Case>{
           {"MaxLaenge",
            {1, 2},
            "Anzahl der zusaetzlich zum Schluessel uebergebenen Parameter darf hoechstens 1 sein"},
           {"MinLaenge",
            {1},
            "Falscher Datentyp fuer Parameter (erwartet: DarstellungsInformation)."},
           {"WertZuordnung",
            {},
            "Anzahl der zusaetzlich zum Schluessel uebergebenen Parameter muss 1 sein"},
           {"Validierung",
            {},
            "Unerwarteter Fehler beim Aufruf des internen Schluessels MetaFeld::KEY_Validierung."},
       }) {
    EXPECT_THAT([&] { feld->getWertParams(c.key, c.parameter); }, failsWith(c.text));
  }
  EXPECT_THROW(feld->getWertParams("WertZuordnung", {1}), std::bad_any_cast);
}

TEST(MetaFeld, FindsItsValueAssignmentByTarget) {
  auto root = SampleTables().build();
  root.setWertZuordnungen({{"/F/G/person;Ziel", {{"A", "1"}}}});
  const auto zuordnung = [&](const std::string& ziel) {
    return std::any_cast<TextMap>(
        root.findMetaFeld("person")->getWertParams("WertZuordnung", {ziel}));
  };
  EXPECT_EQ(zuordnung("Ziel"), (TextMap{{"A", "1"}}));
  EXPECT_THAT(zuordnung("Anderes"), IsEmpty());
}

TEST(MetaFeld, ChecksOneValue) {
  const Notiz datum(kDatum);
  EXPECT_TRUE(std::any_cast<bool>(datum->getWertParams("Validierung", {"29.02.2020"s})));
  EXPECT_THAT([&] { datum->getWertParams("Validierung", {"30.02.2020"s}); },
              failsWith("Der Wert '30.02.2020' ist fuer das Feld '/H/Notiz' nicht gueltig."));

  // A day without a year is one of the assessment year, which is a leap year here.
  EXPECT_NO_THROW(Notiz(DatumParameter{"dd.MM."})->getWertParams("Validierung", {"29.02."s}));
  SampleTables tables;
  tables.kopf.vz = 2021;
  tables.notiz().format = DatumParameter{"dd.MM."};
  EXPECT_THROW(tables.build().findMetaFeld("h1")->getWertParams("Validierung", {"29.02."s}),
               std::runtime_error);
}

TEST(MetaFeld, SkipsACheckThatNeedsTaxOfficeDataItDoesNotGet) {
  const test_support::FakeDefdaten fake;
  const IDefdatenSteuernummer* defdaten = &fake;
  for (const char* typ :
       {"Steuernummer", "Laenderkuerzel", "Bundesfinanzamtsnummer", "Bundessteuernummer"}) {
    SCOPED_TRACE(typ);
    const Notiz feld(VordefiniertParameter{.feldtyp = typ});
    EXPECT_EQ(std::any_cast<ValidType>(feld->getWertParams("Validierung", {"123"s})),
              ValidType::WAHR);
    EXPECT_THAT(
        [&] {
          feld->getWertParams("Validierung", {"123"s, defdaten});
        },
        failsWith("Der Wert '123' ist fuer das Feld '/H/Notiz' nicht gueltig."));
  }
}

TEST(MetaFeld, ChecksAValueInTheFormItIsConvertedFrom) {
  const Notiz feld(kDatum);
  const auto iso = test_support::dateSettings("JMT", "-", "/");
  EXPECT_EQ(feld->convertWert("24.12.2020", iso, true, nullptr), "2020-12-24");
  EXPECT_EQ(feld->convertWert("2020-12-24", iso, false, nullptr), "24.12.2020");
  EXPECT_THROW(feld->convertWert("2020-12-24", iso, true, nullptr), FormalUngueltigException);
  EXPECT_THROW(feld->convertWert("24.12.2020", iso, false, nullptr), FormalUngueltigException);
}

TEST(MetaFeld, RefusesToConvertAnInvalidValueEvenWithoutAMessage) {
  const auto convert = [](const StringParameter& format) {
    return [format] { return Notiz(format)->convertWert("a\r\nb", {}, true, nullptr); };
  };
  const auto refusal =
      "Der Wert 'a\nb' ist mit der gegebenen Darstellungsinformation formal ungueltig: "s;
  EXPECT_EQ(convert({.zeilenumbruch = true})(), "a\nb");
  EXPECT_EQ(convert({.muster = "x", .noValueValidation = true})(), "a\r\nb");
  EXPECT_THAT(convert({.muster = "x", .fehlertext = "Kein x."}),
              failsWith<FormalUngueltigException>(refusal + "Kein x."));
  EXPECT_THAT(convert({.muster = "x"}), failsWith<FormalUngueltigException>(refusal));
}

TEST(MetaFeld, FindsTheKennzahlOfAnInstance) {
  const std::array<SbKzDeskriptor, 4> eintraege = {{{{1, 1, 1}, "10", "old"},
                                                    {{1, 1, 1}, "10", "11"},
                                                    {{1, 2, 1}, "20", "21"},
                                                    {{1, 2, 4}, "20", "24"}}};
  const std::array vordruck = {0};
  SampleTables tables;
  tables.betrag().sbKz = eintraege;
  const auto printed = [&](const std::vector<int>& indizes, std::string_view person = "") {
    const auto root = tables.build();
    const MetaFeld& feld = *root.findMetaFeld("betrag");
    return feld.getSachbereich(indizes, person) + "/" + feld.getKennzahl(indizes, person);
  };
  EXPECT_EQ(printed({1, 1, 1}), "10/11");
  EXPECT_EQ(printed({1, 2, 4}), "20/24");
  EXPECT_EQ(printed({3, 2, 4}), "/");
  EXPECT_EQ(printed({1, 1}), "/");
  EXPECT_EQ(printed({1, 1, 1}, "A"), "/");

  tables.betrag().sbKzRepetition1 = vordruck;
  EXPECT_EQ(printed({3, 2, 4}), "20/24");
  EXPECT_EQ(printed({4, 2, 4}), "/");
  EXPECT_EQ(printed({0, 2, 4}), "/");

  // The index field may stand later in the table than the field that names it.
  tables.betrag().indexFieldRequired4SbKzQuery = "person";
  std::swap(tables.felder[0], tables.felder[1]);
  EXPECT_EQ(printed({1, 1, 1}, "Bär"), "20/21");
  EXPECT_EQ(printed({1, 2, 1}, "A"), "10/11");
  EXPECT_EQ(printed({1, 1, 1}, "C"), "/");
  EXPECT_EQ(printed({1, 1, 1}), "/");
}

}  // namespace
}  // namespace velmorrules_45_0
