#include "comp/varnqel2/services/base_resolver_service.h"
#include "comp/varnqel2/services/result_document.h"
#include "comp/varnqel2/services/select_list_service.h"
#include "support/fake_validator.h"
#include "support/step_fixture.h"
#include "support/table.h"
#include "support/xerces.h"
#include "util/text.h"

namespace varn::qel2 {
namespace {

using enum ResultCode;
using testing::Contains;
using testing::ElementsAre;

namespace keys = velmorrules_45_0::keys;

/// A document with this root and content, as `withoutLayout` leaves it.
std::string document(const std::string& root, const std::string& content) {
  return R"(<?xml version="1.0" encoding="UTF-8"?><)" + root +
         R"( xmlns="http://varn.example/VarnXML/1.0/)" + root + "\">" + content + "</" + root + '>';
}

std::string withoutLayout(std::string xml) {
  std::erase_if(xml, [](char c) { return c == '\r' || c == '\n' || c == '\t'; });
  return xml;
}

class ResultDocument : public test_support::StepFixture {
 protected:
  static std::string vorgang(const std::string& content) {
    return document("VarnBearbeiteVorgang", content);
  }

  ResultDocument() { options = {.fehler = true, .hinweise = true}; }

  std::string write() {
    return withoutLayout(writeResultXml(host.context, RequestOptions(options), ergebnis));
  }
};

TEST_F(ResultDocument, HoldsEveryValueOfAnEntryAndReadsItBack) {
  const ErgebnisMeldung full{"T", "21", "3", "2",  "7",    {{"a\"", "1"}, {"b", "<"}},
                             "4", "P",  "R", "41", "Ä & ß"};
  ergebnis.addHinweis(full);
  ergebnis.addHinweis({.text = "h"});
  ergebnis.addFehler(full);
  ergebnis.addFehlerNummer("", 610001865, "f");

  const auto entry = [](const std::string& name, const std::string& id) {
    return '<' + name +
           "><Nutzdatenticket>T</Nutzdatenticket><Feldidentifikator>21</Feldidentifikator>"
           "<Mehrfachzeilenindex>3</Mehrfachzeilenindex><LfdNrVordruck>2</LfdNrVordruck>"
           "<VordruckZeilennummer>7</VordruckZeilennummer>"
           "<SemantischerIndex name=\"a&quot;\">1</SemantischerIndex>"
           "<SemantischerIndex name=\"b\">&lt;</SemantischerIndex>"
           "<Untersachbereich>4</Untersachbereich><PrivateKennnummer>P</PrivateKennnummer>"
           "<RegelName>R</RegelName><" +
           id + ">41</" + id + "><Text>Ä &amp; ß</Text></" + name + '>';
  };
  const std::string expected = vorgang(
      entry("FehlerRegelpruefung", "FachlicheFehlerId") +
      "<FehlerRegelpruefung><Nutzdatenticket>-</Nutzdatenticket>"
      "<FachlicheFehlerId>610001865</FachlicheFehlerId><Text>f</Text></FehlerRegelpruefung>" +
      entry("Hinweis", "FachlicheHinweisId") + "<Hinweis><Text>h</Text></Hinweis>");
  EXPECT_EQ(write(), expected);

  ergebnis = readResultXml(writeResultXml(host.context, RequestOptions(options), ergebnis));
  EXPECT_EQ(ergebnis.getFehler(0), full);
  EXPECT_EQ(write(), expected);
}

TEST_F(ResultDocument, ListsWhatIsAskedForUpToTheMaxima) {
  for (int i = 0; i < 25; ++i) {
    ergebnis.addFehlerNummer("T", i, "");
    ergebnis.addHinweis({.text = "h"});
  }
  const auto listed = [&] {
    const VorgangsErgebnis read = readResultXml(write());
    return std::vector{read.getAnzahlFehler(), read.getAnzahlHinweise()};
  };
  EXPECT_THAT(listed(), ElementsAre(20, 20));
  EXPECT_EQ(readResultXml(write()).getFehler(19).regelId, "19");
  host.set(setting::kMaxErrors, -1);
  host.set(setting::kMaxHints, 30);
  EXPECT_THAT(listed(), ElementsAre(20, 25));
  options.fehler = false;
  EXPECT_THAT(listed(), ElementsAre(0, 25));
  EXPECT_FALSE(util::contains(write(), "Erfolg"));

  options = {.fehler = true};
  host.set(setting::kMaxErrors, 0);
  EXPECT_EQ(write(), vorgang("<Erfolg/>"));
  host.missingObjects = {FactoryId::kSettings};
  EXPECT_THAT(listed(), ElementsAre(20, 0));
}

TEST_F(ResultDocument, KeepsOnlyWhatItWillListButCountsAll) {
  for (int i = 0; i < 5; ++i) {
    ergebnis.addFehlerNummer("T", i, "");
    ergebnis.addHinweis({.text = "h"});
  }
  const VorgangsErgebnis read = readResultXml(write(), {.fehler = 2, .hinweise = 0});
  EXPECT_EQ(read.getAnzahlFehler(), 5);
  EXPECT_EQ(read.getAnzahlHinweise(), 5);
  EXPECT_EQ(read.getFehler(1).regelId, "1");
  EXPECT_THROW(read.getFehler(2), std::out_of_range);
  EXPECT_THROW(read.getHinweis(0), std::out_of_range);

  host.set(setting::kMaxErrors, 3);
  options.hinweise = false;
  const VorgangsErgebnis::Limits limits = listedLimits(host.context, RequestOptions(options));
  EXPECT_EQ(limits.fehler, 3);
  EXPECT_EQ(limits.hinweise, 0);
  ergebnis = VorgangsErgebnis(limits);
  for (int i = 0; i < 4; ++i) ergebnis.addFehlerNummer("T", i, "");
  EXPECT_EQ(ergebnis.getAnzahlFehler(), 4);
  EXPECT_EQ(readResultXml(write()).getAnzahlFehler(), 3);
}

TEST_F(ResultDocument, ShowsTheGeneratedValuesOnRequest) {
  options = {.erfolgsdatenA = true};
  EXPECT_EQ(write(), vorgang("<Erfolg/>"));

  ergebnis.setTelenummer("7KQ");
  ergebnis.setOrdnungsbegriff("O");
  ergebnis.setTelenummerFuerTicket("BBB", "2");
  ergebnis.setTelenummerFuerTicket("AAA", "10");
  ergebnis.setOrdnungsbegriffFuerTicket("first", "2");
  ergebnis.setOrdnungsbegriffFuerTicket("second", "2");
  const std::string expected = vorgang(
      R"(<Erfolg><Telenummer>7KQ</Telenummer><Telenummer nutzdatenticket="10">AAA</Telenummer>)"
      R"(<Telenummer nutzdatenticket="2">BBB</Telenummer><Ordnungsbegriff>O</Ordnungsbegriff>)"
      R"(<Ordnungsbegriff nutzdatenticket="2">first</Ordnungsbegriff></Erfolg>)");
  EXPECT_EQ(write(), expected);
  options = {.erfolgsdatenB = true};
  EXPECT_EQ(write(), expected);
  options = {};
  EXPECT_EQ(write(), vorgang("<Erfolg/>"));
  EXPECT_EQ(readResultXml(expected).getTelenummer(), "");
}

TEST_F(ResultDocument, DropsASemanticIndexThatLacksAName) {
  const VorgangsErgebnis read = readResultXml(
      "<VarnBearbeiteVorgang><Hinweis><SemantischerIndex>1</SemantischerIndex><Fremd/>"
      "<SemantischerIndex name='b'>2</SemantischerIndex><Text>t</Text></Hinweis>"
      "</VarnBearbeiteVorgang>");
  EXPECT_EQ(read.getHinweis(0), ErgebnisMeldung{.text = "t"});
}

TEST_F(ResultDocument, TakesNoCharacterThatNoDocumentCanHold) {
  ergebnis =
      readResultXml(vorgang("<Hinweis><RegelName>&#9;&#x10FFFF;</RegelName>"
                            "<Text><![CDATA[A&#1;B&#0;C&#xFFFE;D&#xD800;E]]></Text></Hinweis>"));
  // What the CDATA section holds is text, and no reference.
  const ErgebnisMeldung read{.regelName = "\t\U0010FFFF", .text = "A&#1;B&#0;C&#xFFFE;D&#xD800;E"};
  EXPECT_EQ(ergebnis.getHinweis(0), read);
  EXPECT_EQ(
      readResultXml(writeResultXml(host.context, RequestOptions(options), ergebnis)).getHinweis(0),
      read);
}

TEST_F(ResultDocument, TakesTheTextOfACdataSectionAsItIsWritten) {
  for (const auto& [written, text] :
       test_support::Table<std::string>{{"<![CDATA[a & b]]>", "a & b"},
                                        {"a &amp; b", "a & b"},
                                        {"<![CDATA[<&amp;>]]>&lt;<!-- & -->", "<&amp;><"}}) {
    EXPECT_EQ(readResultXml(vorgang("<Hinweis><Text>" + written + "</Text></Hinweis>"))
                  .getHinweis(0)
                  .text,
              text)
        << written;
  }
}

TEST_F(ResultDocument, RefusesWhatItCannotRead) {
  for (const std::string& xml : {
           std::string(" "),
           vorgang("<Hinweis>"),
           std::string("<?xml version='1.0' encoding='ISO-8859-1'?><VarnBearbeiteVorgang/>"),
       }) {
    host.lines.clear();
    EXPECT_THAT([&] { readResultXml(xml); },
                testing::ThrowsMessage<XmlError>("Fehler beim Einlesen des XML-Dokuments"))
        << xml;
    EXPECT_THAT(
        errorLog(),
        ElementsAre(testing::StartsWith("Fehler beim Einlesen des Ergebnis-XML-Dokuments")));
  }
}

// Of an earlier result that is not well-formed, the log said only that it could not be read.
TEST_F(ResultDocument, SaysWhereAndWhyAnEarlierResultCannotBeRead) {
  for (const auto& [xml, place, reason] : test_support::Table<std::string, std::string>{
           {"<VarnBearbeiteVorgang>\n<Hinweis>\xFF", "Zeile 2 Spalte 10", "invalid byte"},
           {"<VarnBearbeiteVorgang>\n\n  <Hinweis></VarnBearbeiteVorgang>", "Zeile 3",
            "expected end of tag 'Hinweis'"},
           {"<VarnBearbeiteVorgang><Hinweis>&bogus;</Hinweis></VarnBearbeiteVorgang>", "Zeile 1",
            "bogus"},
       }) {
    host.lines.clear();
    EXPECT_THROW(readResultXml(xml), XmlError) << xml;
    EXPECT_THAT(errorLog(),
                ElementsAre(testing::AllOf(
                    testing::StartsWith("Fehler beim Einlesen des Ergebnis-XML-Dokuments"),
                    testing::HasSubstr(place), testing::HasSubstr(reason))))
        << xml;
  }
}

class SelectLists : public test_support::StepFixture {
 protected:
  static std::string listen(const std::map<std::string, Texts>& werteByKennung) {
    std::string xml;
    for (const auto& [kennung, werte] : werteByKennung) {
      xml += "<AuswahlListe><Feldkennung>" + kennung + "</Feldkennung>";
      for (const std::string& wert : werte) xml += "<ListenElement>" + wert + "</ListenElement>";
      xml += "</AuswahlListe>";
    }
    return document("VarnGetAuswahlListen", xml);
  }

  void addField(const std::string& path, const Texts& werte,
                const std::string& feldtyp = "NichtAbgeschlosseneEnumeration") {
    validator.meta.addFeld(path).set(keys::kFeldtyp, feldtyp).set(keys::kEnumerationWerte, werte);
  }

  std::pair<ResultCode, std::string> ask(std::string_view feldkennung) {
    std::string xml;
    const ResultCode code = service.getSelectList(feldkennung, xml);
    return {code, withoutLayout(xml)};
  }

  test_support::FakeValidator validator;
  SelectListService service{validator, std::make_unique<test_support::FakeHostContext>()};
};

TEST_F(SelectLists, HoldTheOpenEnumerationsByIdentifier) {
  addField("/F/A/2", {"z", "a"});
  addField("/F/A/3", {"closed"}, "Enumeration");
  addField("/G/1", {"b"});
  addField("/G/2", {"later"});

  EXPECT_EQ(ask(""), std::pair(kOk, listen({{"1", {"b"}}, {"2", {"z", "a"}}})));
  EXPECT_EQ(ask("/G/1"), std::pair(kOk, listen({{"/G/1", {"b"}}})));
  validator.meta.set(keys::kPfadDV, true);
  EXPECT_EQ(ask("").second, listen({{"/F/A/2", {"z", "a"}}, {"/G/1", {"b"}}, {"/G/2", {"later"}}}));
}

TEST_F(SelectLists, AreMissingForOtherFields) {
  addField("/F/3", {"closed"}, "Enumeration");
  for (const char* feldkennung : {"", "3", "9"}) {
    EXPECT_EQ(ask(feldkennung), std::pair(kNoSelectList, std::string())) << feldkennung;
  }
  EXPECT_THAT(host.linesAt(LogLevel::kDebug),
              ElementsAre("Keine Informationen zu Feld 9 gefunden."));
  EXPECT_THAT(host.linesAt(LogLevel::kInfo),
              Contains("Keine Auswahllisten-Daten fuer die angegebene Datenart-Version vorhanden.")
                  .Times(2));
}

TEST_F(SelectLists, EndAtAFieldWithoutAName) {
  addField("/F/1", {"a"});
  validator.meta.addFeld("/F/2").properties.erase("Name");
  addField("/F/3", {"c"});
  EXPECT_EQ(ask(""), std::pair(kInternalError, listen({{"1", {"a"}}})));
  EXPECT_THAT(errorLog(), ElementsAre("Keine Informationen zu Feld Feldkennung gefunden."));
}

TEST(BaseResolverService, NeedsNoNamesAndKeepsTheFirstSchemaOfOne) {
  BaseResolverService service(std::make_unique<test_support::FakeHostContext>(), {});
  service.addEmbeddedSchemas({{"a.xsd", {"first", 1}}, {"a.xsd", {"second", 2}}});
  EXPECT_EQ(service.resolveSchema("a.xsd")->bytes, "first");
  EXPECT_EQ(service.getMainSchemaName(), std::nullopt);
  EXPECT_EQ(service.getSchemaVersion(), "NN");
}

}  // namespace
}  // namespace varn::qel2
