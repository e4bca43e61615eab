#include <new>
#include <stdexcept>

#include "comp/varnqel2/steps/declaration_enrichments.h"
#include "comp/varnqel2/steps/field_checks.h"
#include "comp/varnqel2/steps/header_checks.h"
#include "comp/varnqel2/steps/rueckuebermittlung_checks.h"
#include "comp/varnqel2/steps/value_checks.h"
#include "support/failing_new.h"
#include "support/fake_meta_root.h"
#include "support/step_fixture.h"
#include "support/table.h"

namespace varn::qel2 {
namespace {

using enum ResultCode;
using test_support::Table;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

namespace keys = velmorrules_45_0::keys;

std::string repeat(const std::string& text, int times) {
  std::string result;
  for (int i = 0; i < times; ++i) result += text;
  return result;
}

class HeaderChecks : public test_support::StepFixture {
 protected:
  HeaderChecks() {
    erklaerung.setVersionsnummerDatensatz("2");
    erklaerung.setCopyright("Muster");
    erklaerung.setBescheid("nein");
  }

  void expectErrors(const auto& step, const Texts& ids) {
    EXPECT_EQ(run(step), ids.empty() ? kOk : kErrorsFound);
    EXPECT_EQ(fehlerIds(), ids);
  }
};

TEST_F(HeaderChecks, SignatureAndAuthenticationMustAgree) {
  const auto id = QELIdentifier::first("/F/1");
  for (const auto& [value, authenticated, ids] : Table<bool, Texts>{
           {"X", true, {}}, {"", false, {}}, {"1", false, {"10441"}}, {" \t", true, {"10442"}}}) {
    erklaerung.addWert(id, value);
    options.elektronischAuthentifiziert = authenticated;
    expectErrors(CheckAuthentification(id), ids);
  }
  EXPECT_EQ(ergebnis.getFehler(0),
            (ErgebnisMeldung{.nutzdatenticket = "T1", .regelId = "10442", .text = "Text 10442"}));
}

TEST_F(HeaderChecks, VersionAndCopyright) {
  const std::string version = R"("VersionsnummerDatensatz" ist )";
  for (const auto& [number, copyright, ids, log] : Table<std::string, Texts, Texts>{
           {" 2\n", repeat("ä", 50), {}, {}},
           {"", "c", {"10421", "10432"}, {version + "leer", version + "nicht 2"}},
           {"1", "c", {"10432"}, {version + "nicht 2"}},
           {"2", " ", {"6"}, {R"("Copyright" ist leer)"}},
           {"2",
            repeat("c", 50) + ' ',
            {"10411"},
            {R"(Die Laenge von "Copyright" ist nicht kleiner als oder gleich 50)"}},
           {"2",
            "a\tb",
            {"ZeichenNichtImZeichensatz"},
            {R"("Copyright" enthaelt ungueltige Zeichen)"}},
           {"2",
            "©",
            {"ZeichenNichtImZeichensatz"},
            {R"("Copyright" enthaelt ungueltige Zeichen)"}},
       }) {
    erklaerung.setVersionsnummerDatensatz(number);
    erklaerung.setCopyright(copyright);
    expectErrors(CheckVorsatz(), ids);
    EXPECT_EQ(errorLog(), log);
  }
  EXPECT_EQ(ergebnis.getFehler(0),
            (ErgebnisMeldung{
                .nutzdatenticket = "T1",
                .feldidentifikator = "name",
                .regelName = "formalePruefung",
                .regelId = "ZeichenNichtImZeichensatz",
                .text = "Das Feld '$Copyright$' enthält ein oder mehrere ungültige Zeichen."}));
}

TEST_F(HeaderChecks, SizeHoldsByEachRelation) {
  using enum XZ::Relation;
  erklaerung.setCopyright("abc");
  const auto holds = [&](XZ::Relation relation, std::size_t limit) {
    return run(XZ::CheckSize("C", &QELErklDaten::getCopyright, {}, relation, limit)) == kOk;
  };
  for (const auto& [text, relation, byLimit] : Table<XZ::Relation, std::vector<bool>>{
           {"kleiner als", kLess, {false, false, true}},
           {"kleiner als oder gleich", kLessOrEqual, {false, true, true}},
           {"gleich", kEqual, {false, true, false}},
           {"groesser als oder gleich", kGreaterOrEqual, {true, true, false}},
           {"groesser als", kGreater, {true, false, false}},
           {"ungleich", kNotEqual, {true, false, true}},
       }) {
    EXPECT_EQ(relationText(relation), text);
    EXPECT_EQ((std::vector{holds(relation, 2), holds(relation, 3), holds(relation, 4)}), byLimit);
  }
  EXPECT_THROW(holds(static_cast<XZ::Relation>(6), 3), std::runtime_error);
}

TEST_F(HeaderChecks, RecipientIsTheTaxOfficeOfTheTaxNumber) {
  struct Case {
    std::string id, empfaenger, ordNrArt, stNr;
    ResultCode code;
    Texts ids;
  };
  for (const Case& c : std::vector<Case>{
           {" F", "9198\n", "S", " 9198011310010", kOk, {}},
           {"F", "9198", "O", "", kOk, {}},
           {"X", "any", "S", "", kOk, {}},
           {"F", "9198", "S", "9197011310010", kErrorsFound, {"10010"}},
           {"F", "9198", "S", "919", kErrorsFound, {"10010"}},
           {"L", "BY", "S", "", kErrorsFound, {"10422"}},
           {"", " ", "O", "", kErrorsFound, {"10422"}},
           {"F", "9197", "O", "", kInvalidRecipient, {}},
           {"F", "91x8", "O", "", kInvalidRecipient, {}},
           {"F", "", "S", "9198", kInvalidRecipient, {"10422", "10010"}},
       }) {
    SCOPED_TRACE(c.id + '|' + c.empfaenger + '|' + c.stNr);
    erklaerung.setEmpfaengerId(c.id);
    erklaerung.setEmpfaenger(c.empfaenger);
    erklaerung.setOrdNrArt(c.ordNrArt);
    erklaerung.setStNr(c.stNr);
    EXPECT_EQ(run(CheckErklEmpfaenger()), c.code);
    EXPECT_EQ(fehlerIds(), c.ids);
  }
  EXPECT_THAT(errorLog(), ElementsAre("Ungueltiger Eintrag im Empfaenger im NutzdatenHeader"));
}

TEST_F(HeaderChecks, ReturnTransmissionAgreesWithBescheid) {
  struct Case {
    Texts ids;
    std::string bescheid, art, schluessel, adresse, hersteller, versandart;
    std::string version = "2";
  };
  for (const Case& c : std::vector<Case>{
           {{}, " ja ", " INTERNET", repeat("k", 2997), repeat("ä", 290)},
           {{}, "ja", "INTERNET"},
           {{"10151", "10152"}, ""},
           {{"10152"}, "Ja"},
           {.ids = {}, .bescheid = "", .version = "1"},
           {.ids = {"10150"}, .bescheid = "", .art = "INTERNET", .version = "1"},
           {{"10150"}, "ja", "internet"},
           {{"10150"}, "ja", ""},
           {{"10412", "10150"}, "ja", "  INTERNET "},
           {.ids = {}, .bescheid = "nein", .art = "PK", .hersteller = "00200"},
           {.ids = {"10150"}, .bescheid = "nein", .art = "PK", .hersteller = "201"},
           {.ids = {"10150"}, .bescheid = "nein", .art = "INTERNET", .hersteller = "200"},
           {{"10153"}, "ja", "INTERNET", "  ", "", "", "send-NoSig"},
           {{"10413"}, "ja", "INTERNET", repeat(" ", 2998), "", "", "send-NoSig"},
           {{"10155", "10158"}, "nein", "", "k", " "},
           {{"10414"}, "ja", "INTERNET", "", repeat("a", 291)},
       }) {
    SCOPED_TRACE(c.bescheid + '|' + c.art + '|' + c.hersteller);
    erklaerung.setVersionsnummerDatensatz(c.version);
    erklaerung.setBescheid(c.bescheid);
    erklaerung.setArtRueckuebermittlung(c.art);
    erklaerung.setSchluesselRueckuebermittlung(c.schluessel);
    erklaerung.setAdresseRueckuebermittlung(c.adresse);
    options = {.herstellerId = c.hersteller, .versandart = c.versandart};
    expectErrors(CheckRueckuebermittlung(), c.ids);
    EXPECT_EQ(errorLog().size(), c.ids.size());
  }
  EXPECT_THAT(errorLog(),
              ElementsAre("Das Element <AdresseRueckuebermittlung> ist laenger als 290 Zeichen"));
}

class ReturnKey : public HeaderChecks {
 protected:
  static constexpr auto kHostCode = static_cast<ResultCode>(610201000);
  static constexpr char kInvalid[] =
      "Das Element <SchluesselRueckuebermittlung> enthaelt keinen gueltigen oeffentlichen "
      "Schluessel";

  struct Pruefer : SchluesselPruefer {
    ResultCode pruefeSchluessel(std::string_view bytes) const override {
      return bytes == "foobar" ? kOk : kHostCode;
    }
  };

  struct Hersteller : IHersteller {
    void setHerstellerId(std::string_view text) override { id = text; }
    bool pruefe(HerstellerPruefung) const override { return id.starts_with("7"); }
    std::string id;
  };

  ReturnKey() {
    erklaerung.setBescheid("ja");
    erklaerung.setArtRueckuebermittlung("INTERNET");
  }

  ResultCode check(const std::string& schluessel) {
    erklaerung.setSchluesselRueckuebermittlung(schluessel);
    return run(CheckVorsatz());
  }
};

TEST_F(ReturnKey, OfSixBytesOrMoreIsCheckedByTheHost) {
  EXPECT_EQ(check("no Base64"), kOk);
  EXPECT_THAT(host.linesAt(LogLevel::kWarning), testing::SizeIs(1));

  host.makeSchluesselPruefer = [] { return std::make_unique<Pruefer>(); };
  EXPECT_EQ(check(" Zm9v\nYmFy "), kOk);
  EXPECT_EQ(check("Zm9vYmF6"), kHostCode);
  EXPECT_THAT(errorLog(), ElementsAre(kInvalid));
  EXPECT_EQ(check("712345"), kInvalidPublicKey);
  EXPECT_THAT(errorLog(), ElementsAre(StartsWith("Die Daten im Element")));
}

// A key that could not be decoded for want of memory is no key that is invalid.
TEST_F(ReturnKey, ThatCannotBeDecodedForWantOfMemoryIsALackOfMemory) {
  host.makeSchluesselPruefer = [] { return std::make_unique<Pruefer>(); };
  const std::string schluessel = " " + repeat("Zm9v", 64) + "\nYmFy ";
  ASSERT_EQ(check(schluessel), kHostCode);
  int ranOut = 0;
  for (long number = 0;; ++number) {
    ResultCode code = kOk;
    try {
      if (test_support::failingAllocation(number, [&] { code = check(schluessel); })) break;
    } catch (const std::bad_alloc&) {
      ++ranOut;
      continue;
    }
    EXPECT_EQ(code, kHostCode) << number;
  }
  EXPECT_GT(ranOut, 0);
}

TEST_F(ReturnKey, ThatIsShorterNamesAManufacturer) {
  options.herstellerId = "70000";
  EXPECT_EQ(check("71234"), kInvalidPublicKey);
  EXPECT_THAT(host.linesAt(LogLevel::kInfo),
              ElementsAre(StartsWith("Das Interface 'IHersteller'")));
  EXPECT_THAT(errorLog(), ElementsAre(kInvalid));

  host.makeHersteller = [] { return std::make_unique<Hersteller>(); };
  EXPECT_EQ(check(" 71234 "), kOk);
  EXPECT_EQ(check("81234"), kInvalidPublicKey);
  options.herstellerId = "80000";
  EXPECT_EQ(check("71234"), kInvalidPublicKey);
}

TEST_F(ReturnKey, ThatFailsEndsTheChecksUnlessNoAssessmentIsWanted) {
  erklaerung.setAdresseRueckuebermittlung("a\tb");
  EXPECT_EQ(check(" "), kErrorsFound);
  EXPECT_THAT(fehlerIds(), ElementsAre("ZeichenNichtImZeichensatz"));
  EXPECT_EQ(check("1"), kInvalidPublicKey);
  EXPECT_THAT(fehlerIds(), IsEmpty());
  erklaerung.setBescheid("nein");
  EXPECT_EQ(check("1"), kErrorsFound);
}

using FieldChecks = test_support::StepFixture;

TEST_F(FieldChecks, ReportEveryUnreadableUsb) {
  EXPECT_EQ(run(CheckNotParsableUntersachbereiche()), kOk);
  const QELIdentifier id("/F/B/21", {2, 3});
  erklaerung.addUngueltigeUsb(id, "x");
  erklaerung.addUngueltigeUsb({"/F/A/11", {1, 1}}, "y");
  erklaerung.addPrivateKennnummer(id, "alias");

  EXPECT_EQ(run(CheckNotParsableUntersachbereiche()), kErrorsFound);
  ASSERT_EQ(ergebnis.getAnzahlFehler(), 2U);
  EXPECT_EQ(
      ergebnis.getFehler(1),
      (ErgebnisMeldung{"T1",
                       "21",
                       "3",
                       "2",
                       "",
                       {},
                       "x",
                       "alias",
                       "formalePruefung",
                       "keinUsbAngegeben",
                       "Für das Feld '$21/2.3@x$' wurde kein oder ein ungültiger USB angegeben."}));
}

TEST_F(FieldChecks, NeedADeclaration) {
  QELDaten block("");
  EXPECT_EQ(run(CheckNotParsableUntersachbereiche(), block), kInternalError);
  EXPECT_EQ(run(CheckVorsatz(), block), kInternalError);
  EXPECT_THAT(host.lines, IsEmpty());
}

TEST_F(FieldChecks, RefuseInsertedFieldsAndWarnOfUnknownOnes) {
  test_support::FakeMetaRoot meta{"/F/1"};
  for (const int row : {1, 2}) {
    erklaerung.addWert(QELIdentifier("/F/1", {1, row}), "x");
    erklaerung.addWert(QELIdentifier("99", {1, row}), "x");
  }
  for (const auto& [kennzeichen, code] : Table<ResultCode>{
           {"", kOk}, {"E", kOk}, {"J", kInsertedFieldGiven}, {"P", kInsertedFieldGiven}}) {
    meta.feld("1").set(keys::kEingefuegtKennzeichen, kennzeichen);
    meta.queries = 0;
    EXPECT_EQ(run(CheckEingefuegtKennzeichen(meta)), code) << kennzeichen;
    EXPECT_EQ(meta.queries, 2);
    EXPECT_EQ(host.linesAt(LogLevel::kWarning),
              Texts(2,
                    "Unbekanntes Feld \"99\" - Meta-Informationen nicht gefunden, evtl. ist der "
                    "XML-Datensatz nicht korrekt aufgebaut."));
  }
  EXPECT_EQ(errorLog(), Texts(2,
                              "Nutzdaten enthalten das Feld \"/F/1\" mit dem "
                              "Eingefuegt-Kennzeichen \"J\" oder \"P\""));
  EXPECT_THAT(fehlerIds(), IsEmpty());
}

TEST_F(FieldChecks, FailWithTheMetaData) {
  struct BrokenMeta : test_support::FakeMetaRoot {
    std::any getWertParams(std::string_view,
                           const velmorrules_45_0::ParameterListe&) const override {
      throw std::runtime_error("kaputt");
    }
  };
  erklaerung.addWert(QELIdentifier::first("/F/1"), "x");
  EXPECT_EQ(run(CheckEingefuegtKennzeichen(BrokenMeta())), kInternalError);
  EXPECT_THAT(errorLog(), ElementsAre("Unerwarteter Fehler beim Zugriff auf die Meta-Informationen "
                                      "zu \"/F/1\" : kaputt"));
}

class Enrichments : public test_support::StepFixture {
 protected:
  struct FixedKey : IOrdnungsbegriff {
    explicit FixedKey(std::string text) : key(std::move(text)) {}
    std::string getOrdnungsbegriff(const RequestOptions&, const QELErklDaten&,
                                   const VerarbeitungsKontext&) const override {
      return key;
    }
    std::string key;
  };

  ResultCode addKey(const std::string& key, Ablage ablage = {}) {
    return run(AnreichernOrdnungsbegriff(std::make_unique<FixedKey>(key), ablage));
  }

  void allowOnly(char allowed) {
    finanzamtsdaten.ausschluesse.clear();
    for (char c = '0'; c <= 'Z'; ++c) {
      if (c != allowed) finanzamtsdaten.ausschluesse.emplace(1, c);
    }
  }
};

TEST_F(Enrichments, CopyAHeaderTextUnlessItIsBlank) {
  const AnreichernContent step(&QELDaten::getEmpfaenger, QELIdentifier::first("/V/Amt"));
  erklaerung.setEmpfaenger(" \n");
  run(step);
  EXPECT_EQ(erklaerung.getWerte().size(), 0U);
  erklaerung.setEmpfaenger(" 9198\n");
  run(step);
  EXPECT_EQ(wert("/V/Amt"), "9198");
}

TEST_F(Enrichments, DrawATeleNumberFreeOfTheExcludedWords) {
  erklaerung.setTeleNummer("OLD");
  allowOnly('K');
  EXPECT_EQ(run(AnreichernTeleNummer()), kOk);
  EXPECT_EQ(erklaerung.getTeleNummer(), "KKK");
  EXPECT_EQ(ergebnis.getTelenummer(), "KKK");
  EXPECT_EQ(erklaerung.getWerte().size(), 0U);

  run(AnreichernTeleNummer({.alsFeld = true, .jeTicket = true}));
  EXPECT_EQ(wert("/Vorsatz/TeleNummer"), "KKK");
  EXPECT_EQ(ergebnis.getTelenummer(), "");
  EXPECT_THAT(ergebnis.getTelenummernJeTicket(), ElementsAre(testing::Pair("T1", "KKK")));

  allowOnly('O');
  EXPECT_THROW(run(AnreichernTeleNummer()), std::range_error);
}

TEST_F(Enrichments, GiveOnlyANewCaseAnOrderingKeyOfThirteenBytes) {
  const std::string key = "9198MLLR357KQ";
  for (const char* ordNrArt : {"S", "o", " O"}) {
    erklaerung.setOrdNrArt(ordNrArt);
    EXPECT_EQ(addKey(key), kOk);
    EXPECT_THAT(host.lines, IsEmpty());
  }
  erklaerung.setOrdNrArt("O");
  EXPECT_EQ(addKey(key + 'X'), kInternalError);
  EXPECT_EQ(addKey(key.substr(1)), kInternalError);
  EXPECT_THAT(errorLog(), ElementsAre("Ordnungsmerkmal ist nicht 13 Zeichen lang"));

  EXPECT_EQ(addKey(key, {.alsFeld = true, .jeTicket = true}), kOk);
  EXPECT_EQ(wert("/Vorsatz/Ordnungsbegriff"), key);
  EXPECT_THAT(ergebnis.getOrdnungsbegriffeJeTicket(), ElementsAre(testing::Pair("T1", key)));
  EXPECT_EQ(erklaerung.getStNr(), "");

  EXPECT_EQ(addKey(key), kOk);
  EXPECT_EQ(erklaerung.getStNr(), key);
  EXPECT_EQ(ergebnis.getOrdnungsbegriff(), key);
}

TEST_F(Enrichments, CopyTheReturnTransmissionIntoFields) {
  test_support::FakeMetaRoot meta;
  for (int i = 0; i <= 6; ++i) meta.addFeld("/E/010007" + std::to_string(i));
  const std::string a(999, 'a');
  const std::string b(999, 'b');
  using Werte = std::map<char, std::string>;
  for (const auto& [version, bescheid, text, schluessel, expected] :
       Table<std::string, std::string, std::string, Werte>{
           {"1", "ja", "", "", {{'0', ""}}},
           {"2", "nein", "", a, {{'0', ""}, {'3', a}, {'6', "2"}}},
           {"2", "ja ", "", a + b, {{'0', ""}, {'3', a}, {'4', b}}},
           {"2",
            "ja",
            " x",
            a + b + a + 'c',
            {{'0', " x"},
             {'1', " xA"},
             {'2', " xB"},
             {'3', a},
             {'4', b},
             {'5', a + 'c'},
             {'6', "1"}}},
       }) {
    erklaerung = {};
    erklaerung.setVersionsnummerDatensatz(version);
    erklaerung.setBescheid(bescheid);
    erklaerung.setTeleNummer(text);
    erklaerung.setArtRueckuebermittlung(text.empty() ? "" : text + 'A');
    erklaerung.setAdresseRueckuebermittlung(text.empty() ? "" : text + 'B');
    erklaerung.setSchluesselRueckuebermittlung(schluessel);
    EXPECT_EQ(run(AnreichernESt1A(meta)), kOk);

    Werte byLastDigit;
    for (const auto& [id, value] : erklaerung.getWerte()) byLastDigit[id.getName().back()] = value;
    EXPECT_EQ(byLastDigit, expected);
  }
}

}  // namespace
}  // namespace varn::qel2
