/*
 * Tests the plug-in through its exported functions: what it registers, the properties and schemas
 * its services give out, and how the data processing service reads, processes, writes and prints.
 * The first tests create single services on a fake host context. The DataProcessing tests share a
 * fixture whose process method parses a correct declaration, optionally altered in one place, and
 * processes it. The request, the result document and the text stay in the fixture, so later steps
 * of a test build on what earlier ones left there.
 */
#include "tobrix/exports.h"

#include <new>

#include <zlib.h>

#include "base/text.h"
#include "comp/varnqel2/services/result_document.h"
#include "support/fake_validator.h"
#include "support/step_fixture.h"
#include "support/xerces.h"
#include "tobrix/registration.h"
#include "varnapi/file_system_object.h"
#include "varnapi/print2/print_context.h"

namespace varn::tobrix {
namespace {

using enum ResultCode;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// release() gives the context away, so nothing here deletes it; the caller owns the service that
// comes back.
template <class Service>
std::unique_ptr<Service> create(plugin2::ServiceFactory<Service>* factory) {
  return std::unique_ptr<Service>(
      factory(std::make_unique<test_support::FakeHostContext>().release()));
}

TEST(StartUp, RegistersFourServicesForEachDataType) {
  test_support::FakeHostContext context;
  EXPECT_TRUE(varn_plugin2_initialize(&context));
  EXPECT_THAT(context.versions, ElementsAre("37, 2, 2, 0", "2022, 37, 2, 2", "36.0.0.0"));

  // The three property sets build on each other: takeover changes only the Datenart, and printed
  // adds the template information to filed.
  const PluginInfo filed{{"Datenart", "21"},
                         {"Label-Information", "3.3"},
                         {"QEL Runtime-Version", "45_0"},
                         {"Veranlagungszeitraum", "2017"}};
  PluginInfo takeover = filed;
  takeover["Datenart"] = "TobrixDueWym";
  PluginInfo printed = filed;
  printed["Druckvorlage-Information"] = "2017_21.xml*3.3";

  const auto is = [](int kind, const std::string& name, const char* datenart, PluginInfo info) {
    return testing::FieldsAre(static_cast<ServiceKind>(kind), "varn_plugin_get_" + name, datenart,
                              std::move(info));
  };
  // The order counts as well. Each data type has kinds 1, 4, 7 and 2, but both registrations of
  // kind 2 come at the end, and only the one for Tobrix carries the template information.
  EXPECT_THAT(
      context.registrations,
      ElementsAre(
          is(1, "selectlistservice_tobrix", "Tobrix_2017", filed),
          is(4, "processinginformation_service_tobrix", "Tobrix_2017", filed),
          is(7, "schema_resolver_service_tobrix", "Tobrix_2017", filed),
          is(1, "selectlistservice_tobrix", "TobrixDueWym_2017", takeover),
          is(4, "processinginformation_service_tobrixduewym", "TobrixDueWym_2017", takeover),
          is(7, "schema_resolver_service_tobrix", "TobrixDueWym_2017", takeover),
          is(2, "dataprocessing_service_tobrixduewym", "TobrixDueWym_2017", takeover),
          is(2, "dataprocessing_service_tobrix", "Tobrix_2017", printed)));

  // The list does not start empty, to show that the type is appended: a function that cleared the
  // list first would leave a single 2.
  std::vector<int> types{2};
  varn_plugin_get_types(&types);
  EXPECT_THAT(types, ElementsAre(2, 2));
}

TEST(StartUp, TellsOnlyTheTextsThatTheValidatorHas) {
  test_support::FakeValidator validator;
  // Version holds a number instead of a text and so does not appear. The runtime version is
  // expected although the validator does not supply it.
  validator.werte = {{"Version", 3},
                     {"BranchUrsprung", std::string("main")},
                     {"Datenart", std::string()},
                     {"VZ", std::string("2017")},
                     {"AppVersion", std::string("1.0")}};
  PluginInfo expected{{"Branch-Information", "main"}, {"QEL Runtime-Version", "45_0"}};
  EXPECT_EQ(buildPluginInfo(validator), expected);
  // Only now does AppVersion show, and under the name Version: its "1.0" takes the place that the
  // number 3 could not fill.
  validator.werte["VZbasiert"] = false;
  expected["Version"] = "1.0";
  EXPECT_EQ(buildPluginInfo(validator), expected);
}

TEST(ProcessingProperties, DifferByDataType) {
  PropertyList expected{{"verfahren", "VelmorErklaerung"},
                        {"datenArt", "Tobrix"},
                        {"allowNonAuthenticatedTransmission", "false"},
                        {"allowAuthenticatedTransmission", "true"},
                        {"allowPrinting", "true"},
                        {"allowFirstPagePrinting", "false"},
                        {"transformNutzdaten", "true"},
                        {"allowTransportSchluessel", "false"}};
  // Asks both services for the same facts: one gives the whole list, the other answers key by key.
  // `expected` is captured by reference, so the changes made below apply to the second call.
  const auto check = [&](const auto& processing, const auto& information) {
    EXPECT_EQ(processing->getDataProcessingInfo().getProperties(), expected);
    for (const auto& [key, value] : expected) EXPECT_EQ(information->getProperty(key), value);
  };
  check(create(varn_plugin_get_dataprocessing_service_tobrix),
        create(varn_plugin_get_processinginformation_service_tobrix));
  // The indices follow the order of the list above: 0 is verfahren, 1 is datenArt and 4 is
  // allowPrinting. An entry inserted before them would shift these lines.
  expected[0].second = "VelmorDatenuebernahmeWym";
  expected[1].second = "TobrixDueWym";
  expected[4].second = "false";
  check(create(varn_plugin_get_dataprocessing_service_tobrixduewym),
        create(varn_plugin_get_processinginformation_service_tobrixduewym));
}

TEST(ProcessingProperties, CanBeAddedToButNotChanged) {
  const auto service = create(varn_plugin_get_processinginformation_service_tobrix);
  // Names are case-sensitive: in lower case the property is unknown at first, and can therefore be
  // added below without touching allowPrinting.
  EXPECT_EQ(service->getProperty("allowprinting"), std::nullopt);
  for (const char* key : {"isBetaVersion", "allowPrinting", "allowprinting"}) {
    service->setProperty(key, "new");
  }
  EXPECT_EQ(service->getProperty("isBetaVersion"), "false");
  EXPECT_EQ(service->getProperty("allowPrinting"), "true");
  EXPECT_EQ(service->getProperty("allowprinting"), "new");
}

TEST(Schemas, InflateToTheirAnnouncedSize) {
  const auto service = create(varn_plugin_get_schema_resolver_service_tobrix);
  const auto inflate = [&](const std::string& name) {
    const auto [bytes, size] = service->resolveSchema(name).value();
    // One byte more than announced, so that a schema that is one byte too long still inflates and
    // is then caught by the comparison of the lengths. The spare byte stays at the end of the
    // returned text, which is why the checks look for substrings.
    std::string text(size + 1, '\0');
    uLongf length = text.size();
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(text.data()), &length,
                         reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()),
              Z_OK);
    EXPECT_EQ(length, size);
    return text;
  };
  EXPECT_EQ(service->getMainSchemaName(), "velmor11_vds_000002_extern.xsd");
  EXPECT_EQ(service->getSecondSchemaName(), std::nullopt);
  EXPECT_EQ(service->getSchemaVersion(), "000002");
  EXPECT_THAT(inflate("velmor11_vds_000002_extern.xsd"), HasSubstr("\"./vds_000002_11.xsd\""));
  EXPECT_THAT(inflate("vds_000002_11.xsd"), HasSubstr("name=\"Vorsatz\""));
  // The main schema refers to the second one with a leading "./", but the resolver knows it only
  // by the bare name.
  EXPECT_FALSE(service->resolveSchema("./vds_000002_11.xsd"));
}

/// The service with the real data type behind it.
class DataProcessing : public test_support::StepFixture {
 protected:
  // A result document with one hint, to see whether a call extends it or leaves it as it was.
  static constexpr char kEarlierHint[] =
      "<VarnBearbeiteVorgang><Hinweis><Text>earlier</Text></Hinweis></VarnBearbeiteVorgang>";

  DataProcessing() {
    options = {.datenart = "Tobrix", .fehler = true, .hinweise = true, .erfolgsdatenA = true};
  }

  // The map sorts the fields by number, whatever order they are written in below. Values go into
  // the attribute unescaped, so they must already be valid XML.
  static std::string felder(const std::map<std::string, std::string>& werte) {
    std::string xml;
    for (const auto& [nr, text] : werte) {
      xml += "<Feld nr='" + nr + "' lfdNr='1' index='1' wert='" + text + "'/>";
    }
    return xml;
  }

  /// Reads and processes a correct first registration in which `from` is replaced by `to`.
  ResultCode process(const std::string& from = "", const std::string& to = "") {
    const std::string xml =
        "<Nutzdatenblock><NutzdatenHeader><NutzdatenTicket>T1</NutzdatenTicket>"
        "<Empfaenger id='F'>9198</Empfaenger></NutzdatenHeader><Nutzdaten>"
        "<Jahressteuererklaerung version='2'><Vorsatz unterfallart='21' ordNrArt='O' vorgang='01'>"
        "<Zeitraum>2017</Zeitraum><AbsName>Muster</AbsName><AbsStr>Weg 1</AbsStr>"
        "<AbsOrt>Berlin</AbsOrt><Copyright>Muster</Copyright>"
        "<Rueckuebermittlung bescheid='nein'/></Vorsatz>" +
        felder({{"4100301", "Schmidt KG"},
                {"4100401", "Handel"},
                {"4100601", "80335"},
                {"4100602", "München"},
                {"4100922", "1"}}) +
        "<Usb nr='1'>" +
        felder({{"4101009", "50667"},
                {"4101002", "Köln"},
                {"4101103", "05315000"},
                {"4101003", "400"}}) +
        "</Usb><Usb nr='2'>" +
        felder({{"4101009", "53111"},
                {"4101002", "Bonn"},
                {"4101103", "05314000"},
                {"4101003", "400"}}) +
        "</Usb></Jahressteuererklaerung></Nutzdaten></Nutzdatenblock>";
    // Each occurrence of `from` is replaced, so it should be distinctive: '400' stands in both Usb
    // blocks, '53111' in one. The request is made anew, but ergebnisXml carries over from call to
    // call.
    request = std::make_unique<Request>(base::replaceAll(xml, from, to), options);
    // Reading is to succeed for the altered declarations too; the codes that the tests compare
    // come from process.
    EXPECT_EQ(service->readVds(*request), kOk);
    return service->process(*request, finanzamtsdaten, fehlertexte, ergebnisXml, text);
  }

  std::unique_ptr<plugin2::iface::IVelmorDataProcessingService> service =
      create(varn_plugin_get_dataprocessing_service_tobrix);
  std::string ergebnisXml;
  // Not empty at first, to show whether process has written to it.
  std::string text = "stale";
};

TEST_F(DataProcessing, WritesBackWhatItHasEnriched) {
  options.datenart = "TobrixDueWym";
  ASSERT_EQ(process(), kOk) << ergebnisXml;
  // The tail of the key is the tele number that processing has assigned, so it is taken from the
  // request instead of being spelt out.
  const std::string key = "9198YMDT35" + qel2::findNutzdatenListe(*request)->at(0).getTeleNummer();
  EXPECT_THAT(ergebnisXml, HasSubstr("<Ordnungsbegriff>" + key + "</Ordnungsbegriff>"));
  EXPECT_EQ(request->getOptions().getEmpfaenger(), "OP");
  EXPECT_EQ(text, "");

  ASSERT_EQ(service->writeNutzdaten(*request), kOk);
  EXPECT_THAT(request->getAusgabeXml(), Not(HasSubstr("Vorsatzdat")));
  // Reads the output back as a new request, to show that the key survives the way through the XML
  // and returns as the StNr.
  Request written(request->getAusgabeXml());
  ASSERT_EQ(service->readNds(written), kOk);
  EXPECT_EQ(qel2::findNutzdatenListe(written)->at(0).getStNr(), key);
}

TEST_F(DataProcessing, AddsItsFindingsToThoseOfAnEarlierRun) {
  ergebnisXml = kEarlierHint;
  // The quotes belong to the replaced text, which lets an attribute slip in: wert='53111' becomes
  // wert='5311' alias='B-7'. The value is then a digit short, and the alias is expected in the
  // finding.
  EXPECT_EQ(process("'53111'", "'5311' alias='B-7'"), kErrorsFound);
  const qel2::VorgangsErgebnis read = qel2::readResultXml(ergebnisXml);
  EXPECT_EQ(read.getHinweis(0).text, "earlier");
  const qel2::ErgebnisMeldung& fehler = read.getFehler(0);
  // The finding points back to the field: number 4101009 in Usb 2 at index 1, with the alias as
  // its private number.
  EXPECT_THAT((Texts{fehler.nutzdatenticket, fehler.feldidentifikator, fehler.untersachbereich,
                     fehler.vordruckZeilennummer, fehler.privateKennnummer, fehler.regelName}),
              ElementsAre("T1", "4101009", "2", "1", "B-7", "formalePruefung"));
}

TEST_F(DataProcessing, ReportsAValueInPlaceOfAContainer) {
  // Adds a field whose number is the path of a container, right behind the Vorsatz.
  EXPECT_EQ(process("</Vorsatz>", "</Vorsatz>" + felder({{"/GewSt1D/Unterschrift", "x"}})),
            kErrorsFound);
  EXPECT_EQ(qel2::readResultXml(ergebnisXml).getFehler(0).regelId, "kontextLeer");
}

/// A print engine that finds no memory for the page.
class ExhaustedPrinter : public print2::PrintContext {
 public:
  ResultCode createPdf(const Request& /*request*/, print2::IPrintDaten& /*daten*/,
                       const print2::ObjectFactory& /*classes*/, const PropertyList& /*properties*/,
                       std::string_view /*pageDescription*/, bool /*severalBlocks*/,
                       bool /*passThrough*/) override {
    // Stands for memory running out deep inside the print engine; print is to turn it into a
    // return code and a log line.
    throw std::bad_alloc();
  }
};

/// A file that is there, but too large to be held.
class TooLargeToRead : public IFileSystemObject {
 public:
  void setPath(std::string_view path) override { path_ = path; }
  std::string getFullPath() const override { return path_; }
  // Fails while the template is being read, which comes before createPdf.
  std::optional<std::string> readFile() const override { throw std::bad_alloc(); }
  bool createFile() override { return false; }
  bool remove(bool /*recursive*/) override { return false; }
  bool checkAccess(AccessMode /*mode*/) const override { return true; }

 private:
  std::string path_;
};

TEST_F(DataProcessing, FailsAPrintThatRunsOutOfMemory) {
  // Printing needs the request that a successful run of process leaves in the fixture.
  ASSERT_EQ(process(), kOk);
  ExhaustedPrinter printer;
  EXPECT_EQ(service->print(*request, &finanzamtsdaten, printer), kInternalError);
  EXPECT_THAT(errorLog(), Contains("varn::tobrix::TobrixDataProcessingService::print: Nicht "
                                   "genuegend Arbeitsspeicher "));
  // The log is to name the cause in the plug-in's own words, without the text of the C++
  // exception.
  EXPECT_THAT(errorLog(), Not(Contains(HasSubstr("bad_alloc"))));

  // Before any PDF is rendered.
  host.set(setting::kPrintTemplate, TOBRIX_PRINT_TEMPLATE);
  // With a template path set, print reads the template through this object and meets the exception
  // there.
  host.makeFileSystemObject = [] { return std::make_unique<TooLargeToRead>(); };
  // Drops the lines of the first attempt, since the check below expects exactly one line in the
  // log.
  host.lines.clear();
  EXPECT_EQ(service->print(*request, &finanzamtsdaten, printer), kInternalError);
  EXPECT_THAT(errorLog(), ElementsAre("varn::tobrix::TobrixDataProcessingService::print: Nicht "
                                      "genuegend Arbeitsspeicher "));
}

TEST_F(DataProcessing, LeavesTheResultDocumentAloneAfterAFailure) {
  ergebnisXml = "<broken";
  // The earlier result cannot be parsed, so process throws instead of returning a code, and `text`
  // keeps its old value.
  EXPECT_THROW(process(), qel2::XmlError);
  EXPECT_EQ(text, "stale");

  ergebnisXml = kEarlierHint;
  EXPECT_EQ(process("9198", "9197"), kInvalidRecipient);
  // Renames the field 4100401 to 0100070, a number that a declaration may not bring along itself.
  EXPECT_EQ(process("4100401", "0100070"), kInsertedFieldGiven);
  // One check covers both calls, as neither may have touched the document. `text`, in contrast,
  // has been emptied.
  EXPECT_EQ(ergebnisXml, kEarlierHint);
  EXPECT_EQ(text, "");
}

}  // namespace
}  // namespace varn::tobrix
