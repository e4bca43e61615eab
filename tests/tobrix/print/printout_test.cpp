// The embedded template with the real print classes, from the XML to the text of the PDF.

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "base/text.h"
#include "files/read_file.h"
#include "print/element.h"
#include "print/print_engine.h"
#include "services/local_file.h"
#include "services/tax_office_service.h"
#include "support/fake_host.h"
#include "support/pdf_reader.h"
#include "support/temp_directory.h"
#include "support/xerces.h"
#include "tobrix/exports.h"

namespace varn::tobrix {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// One field of the declaration with the line that it is to produce. `stored` goes into an XML
// attribute as it stands, so it is escaped where `printed` is not: "&amp;" against "&".
struct Value {
  const char* number;
  const char* stored;
  /// The end of its line, up to the keys.
  const char* printed;
  /// USB, Sachbereich and Kennzahl, where the document shows them.
  const char* keys = "";
  // The index of the field, for those that can occur in several rows.
  int row = 1;
};

// The values cover the ways of formatting: 1234567 gains dots and a currency sign, a 1 becomes "1
// (ja)", and "${k_seite}" must come out unchanged although it looks like a variable of the
// template. The fields 4101601, 4101602 and 4100911 fill rows 1 and 3 and leave row 2 out, and
// each row has its own Kennzahl: 26 32 against 26 37.
constexpr Value kErklaerung[] = {
    {"4100301", "Müller &amp; Söhne KG", "3 Unternehmen/Firma Müller & Söhne KG"},
    {"4100401", "Großhandel", "4 Art des Unternehmens Großhandel"},
    {"4100501", "Œuvre-Šimek-Straße", "6 Straße Œuvre-Šimek-Straße"},
    {"4100504", "12", "7 Hausnummer 12"},
    {"4100505", "b", "7 Hausnummerzusatz b"},
    {"4100506", "Hinterhaus", "7 Adressergänzung Hinterhaus"},
    {"4100601", "80331", "8 Postleitzahl 80331"},
    {"4100602", "München", "8 Ort München"},
    {"4100607", "A-4020", "8 Postleitzahl (Ausland) A-4020"},
    {"4100608", "Linz", "8 Ort im Ausland Linz"},
    {"4100609", "Österreich", "im Ausland) Österreich"},
    {"4100502", "80001", "9 Postleitzahl zum Postfach 80001"},
    {"4100503", "123456", "9 Postfach 123456"},
    {"4100603", "089 1234", "unter Nummer 089 1234"},
    {"4100923", "Frau", "10 Anrede Frau", " 99 10 40"},
    {"4100924", "Ida Roth", "10 Namenszeile 1 Ida Roth", " 10 41"},
    {"4100925", "c/o Berg", "10 Namenszeile 2 c/o Berg", " 10 42"},
    {"4100926", "Am Markt 1", "oder Postfach Am Markt 1", " 10 43"},
    {"4100927", "53111 Bonn", "10 Postleitzahl und Ort 53111 Bonn", " 10 45"},
    {"4100928", "1", " 1 (ja)"},
    {"4100929", "${k_seite} § 5 €", "zur Steuererklärung ${k_seite} § 5 €"},
    {"4100907", "1", "(1 = ja) 1 (ja)", " 26 35"},
    {"4100920", "1234567", " 1.234.567 €", " 26 53"},
    {"4100921", "890", " 890 €", " 26 52"},
    {"4101601", "Arbeitslöhne", "Zerlegungsmaßstabs Arbeitslöhne", " 26 32"},
    {"4101602", "€", "Zerlegungsmaßstabs €", " 26 44"},
    {"4100911", "30", "17 Gewichtung 30", " 26 70"},
    {"4101601", "Rohrnetzlänge", "Zerlegungsmaßstabs Rohrnetzlänge", " 26 37", 3},
    {"4101602", "km", "Zerlegungsmaßstabs km", " 26 49", 3},
    {"4100911", "70", "17 Gewichtung 70", " 26 72", 3},
    {"4103101", "Jörgensen", "Name Jörgensen"},
    {"4103201", "Inken", "Vorname Inken"},
    {"4103301", "Hafenstraße 3", "Straße, Hausnummer Hafenstraße 3"},
    {"4103401", "25813 Husum", "Wohnort 25813 Husum"},
    {"4103501", "04841 99", "Telefon 04841 99"},
    {"4103502", "Steuerberaterin", "zusätzliche Angaben Steuerberaterin"},
    {"4103503", "IJ", "Bearbeiterkennzeichen IJ"},
    {"4103510", "10442", "Mandantennummer 10442"},
};

// These fields are printed within Usb 7, hence the 7 that begins their keys. 4101003 again skips
// row 2: row 1 carries 27 70 and row 3 carries 27 72.
constexpr Value kBetriebsstaette[] = {
    {"4101009", "25899", "1 Postleitzahl 25899", " 7"},
    {"4101002", "Niebüll", "Gemeinde Niebüll", " 7"},
    {"4101102", "H-4711", "der Gemeinde H-4711", " 7 99 27 21"},
    {"4101103", "01054088", "3 Amtlicher Gemeindeschlüssel 01054088", " 7 27 22"},
    {"4101301", "1", " 1 (ja)", " 7 27 75"},
    {"4101003", "284000", "Zerlegungsmaßstab 1 284.000", " 7 27 70"},
    {"4101003", "1500", "Zerlegungsmaßstab 3 1.500", " 7 27 72", 3},
    {"4101008", "25000", " 25.000 €", " 7 27 79"},
};

// Nothing is escaped here, so `wert` must already be fit for an attribute in single quotes.
std::string feld(const std::string& number, const std::string& wert, int row = 1) {
  return "<Feld nr='" + number + "' lfdNr='1' index='" + std::to_string(row) + "' wert='" + wert +
         "'/>";
}

std::string usb(int number, const std::string& felder) {
  return "<Usb nr='" + std::to_string(number) + "'>" + felder + "</Usb>";
}

std::string felder(std::span<const Value> values) {
  std::string xml;
  for (const Value& value : values) xml += feld(value.number, value.stored, value.row);
  return xml;
}

/// Every field that is printed, but for the one that names an adviser's cooperation.
std::string allFields() {
  // The fields added one by one have no entry in the tables because the tests look for them
  // separately: place and date, for instance, appear as "Bonn, 01.02.2018" above the signature,
  // and an adviser's client does not see that date at all.
  return felder(kErklaerung) + feld("4100810", "23") + feld("4100922", "1") +
         feld("4103520", "Bonn") + feld("4103519", "01.02.2018") + usb(7, felder(kBetriebsstaette));
}

// Prints declarations to a PDF in a temporary directory and reads the text back. A test may change
// the tax number, the period or the service before it calls print; the log of the fake host shows
// what went wrong on the way.
class Printout : public testing::Test {
 protected:
  Printout() {
    host.set(setting::kPrintTemplate, std::string());
    // Files are real even though the host is a fake, so that templates are read from the disk.
    host.makeFileSystemObject = [] { return std::make_unique<host::LocalFile>(); };
  }

  // Reads the declaration and prints it without processing it first, which lets the tests print
  // faulty ones too. A pdfName in `options` is overwritten.
  ResultCode print(const std::string& content, RequestValues options = {}) {
    options.pdfName = pdf;
    Request request(
        "<Nutzdatenblock><NutzdatenHeader><Empfaenger id='F'>9198</Empfaenger></NutzdatenHeader>"
        "<Nutzdaten><Jahressteuererklaerung><Vorsatz unterfallart='21' ordNrArt='S' vorgang='01'>"
        "<StNr>" +
            stNr + "</StNr><Zeitraum>" + zeitraum + "</Zeitraum></Vorsatz>" + content +
            "</Jahressteuererklaerung></Nutzdaten></Nutzdatenblock>",
        std::move(options));
    // A new service for each call, made by whichever function `makeService` points to at that
    // time.
    const std::unique_ptr<plugin2::iface::IVelmorDataProcessingService> service(
        makeService(std::make_unique<test_support::FakeHostContext>().release()));
    EXPECT_EQ(service->readVds(request), ResultCode::kOk);
    const host::TaxOfficeService finanzamtsdaten;
    host::PrintEngine engine(host);
    return service->print(request, &finanzamtsdaten, engine);
  }

  std::string printedText(const std::string& content, RequestValues options = {}) {
    EXPECT_EQ(print(content, std::move(options)), ResultCode::kOk);
    // The pages are joined without a separator, so a test that cares about page borders reads the
    // pages itself.
    return base::joinWithString(test_support::readPdfPages(pdf), "");
  }

  // Expects each value of both tables, and the parts of the page that do not depend on a single
  // field.
  void expectAllValues(const std::string& text, bool withKeys) const {
    for (const auto values : {std::span<const Value>(kErklaerung), {kBetriebsstaette}}) {
      for (const Value& value : values) {
        EXPECT_THAT(text,
                    HasSubstr(std::string(value.printed) + (withKeys ? value.keys : "") + '\n'));
      }
    }
    // The tax number is shown in its local form: 9198011310010 loses its first digit and the 0 in
    // fifth place and becomes 198/113/10010.
    EXPECT_THAT(text, AllOf(HasSubstr("GmbH und Co. KG\n"), HasSubstr("§ 29 Absatz 1 Nummer 1"),
                            HasSubstr("Steuernummer 198/113/10010"), HasSubstr("9198 (BY)"),
                            HasSubstr("Betriebsstätte 7\n"), HasSubstr("Seite 2 von "),
                            HasSubstr("/Tobrix_2017 37.2.2")));
    // A complete declaration must also print without a complaint in the log.
    EXPECT_THAT(host.linesAt(LogLevel::kWarning), IsEmpty());
    EXPECT_THAT(host.linesAt(LogLevel::kError), IsEmpty());
  }

  test_support::FakeHost host;
  test_support::TempDirectory directory;
  // Needs `directory`, so it has to be declared after it.
  std::string pdf = directory.file("erkl.pdf");
  std::string stNr = "9198011310010";
  std::string zeitraum = "2017";
  decltype(&varn_plugin_get_dataprocessing_service_tobrix) makeService =
      varn_plugin_get_dataprocessing_service_tobrix;
};

TEST_F(Printout, ForSigningByHandShowsEveryValueWithItsKeys) {
  const std::string text = printedText(allFields(), {.herstellerId = "74931"});
  expectAllValues(text, /*withKeys=*/true);
  // The key 99 26 36 belongs to a field outside the tables, so it is looked for here.
  EXPECT_THAT(text, AllOf(HasSubstr("Komprimierte Steuererklärung"), HasSubstr(" 99 26 36\n"),
                          HasSubstr("Ich versichere"),
                          HasSubstr("Bonn, 01.02.2018\nOrt, Datum, Unterschrift"),
                          Not(HasSubstr("***")), Not(HasSubstr("nicht für das Finanzamt"))));
  EXPECT_THAT(test_support::readPdfPages(pdf).front(),
              HasSubstr("Vorgang 01 Steuernummer 198/113/10010 Hersteller-ID 74931\n"
                        "Gewerbesteuerzerlegung 2017"));
}

TEST_F(Printout, ForAnAdvisersClientShowsEveryValueWithoutKeys) {
  // The time of transmission is given as one run of digits: 20180131235959 is to appear as
  // 31.01.2018 um 23:59:59 Uhr.
  const std::string text = printedText(
      allFields() + feld("4101901", "1"),
      {.uebermittlungszeitpunkt = "20180131235959", .elektronischAuthentifiziert = true});
  expectAllValues(text, /*withKeys=*/false);
  EXPECT_THAT(text, AllOf(HasSubstr("Freizeichnungsdokument"), HasSubstr("unter Mitwirkung eines"),
                          HasSubstr("übermittelt am 31.01.2018 um 23:59:59 Uhr"),
                          HasSubstr("· Die Angabe der Telefonnummer ist freiwillig.\n"),
                          Not(HasSubstr("01.02.2018")), Not(HasSubstr("nicht für das Finanzamt"))));
}

TEST_F(Printout, OfADraftIsMarkedOnEveryPage) {
  // The test mark and the preview are set together, so both marks must share the first line of
  // each page.
  const std::string text = printedText(
      allFields(),
      {.testmerker = "700000004", .elektronischAuthentifiziert = true, .vorschau = true});
  expectAllValues(text, /*withKeys=*/false);
  EXPECT_THAT(text, AllOf(HasSubstr("Protokoll der Erklärungsdaten"),
                          HasSubstr("nicht für das Finanzamt"), Not(HasSubstr("übermittelt am"))));
  EXPECT_THAT(test_support::readPdfPages(pdf),
              testing::Each(testing::StartsWith("*** Entwurf *** *** Testfall ***\n")));
}

TEST_F(Printout, AnnouncesASachbereichThatBeginsWithARepeatedField) {
  // The 99 appears once for each Sachbereich, at its first field, even if that field can repeat:
  // "99 26 32" for the first row of 4101601 and "1 99 27 70" in Usb 1. Usb 2 goes on with the same
  // Sachbereich and shows "2 27 70" alone.
  EXPECT_THAT(
      printedText(feld("4101601", "Gewinn") + usb(1, feld("4101003", "10")) +
                  usb(2, feld("4101003", "20"))),
      AllOf(HasSubstr("Gewinn 99 26 32\n"), HasSubstr("Zerlegungsmaßstab 1 10 1 99 27 70\n"),
            HasSubstr("Zerlegungsmaßstab 1 20 2 27 70\n")));
}

TEST_F(Printout, OfAFaultyDeclarationShowsWhatItHolds) {
  stNr = "123";
  std::string longText;
  // Two hundred words, W100 to W299, are too much for one line, so the text has to wrap.
  for (int word = 100; word < 300; ++word) longText += " W" + std::to_string(word);
  // Several faults at once: an amount without a value, an unknown field number, and a field of a
  // Betriebsstätte outside any Usb, which is printed under "Betriebsstätte ohne Nummer". Printing
  // still succeeds, and the short tax number appears as it was given.
  const std::string text =
      printedText(feld("4100920", "") + feld("7", "x") + feld("4100810", "00") +
                  feld("4100929", longText) + feld("4101002", "Nirgends"));
  EXPECT_THAT(text, AllOf(HasSubstr("Steuernummer 123"), HasSubstr("Unternehmens 00\n"),
                          HasSubstr("Betriebsstätte ohne Nummer"), HasSubstr("Nirgends")));
  // Undoes the wrapping: with blanks for line breaks, the words must follow each other without a
  // gap or a loss.
  EXPECT_THAT(base::replaceAll(text, "\n", " "), HasSubstr(longText));
}

// Only a faulty declaration has such numbers.
TEST_F(Printout, ShowsAUsbOfAnyLengthInItsColumn) {
  // The largest 32-bit number and its negative, which is one character longer, are the widest
  // cases. The line break expected behind each number shows that it is not split over two lines.
  const std::string text = printedText(usb(123456, feld("4101002", "Nirgends")) +
                                       usb(2147483647, feld("4101002", "Nirgends")) +
                                       usb(-2147483647, feld("4101002", "Nirgends")));
  for (const char* number : {"123456", "2147483647", "-2147483647"}) {
    EXPECT_THAT(text, HasSubstr(std::string("Gemeinde Nirgends ") + number + '\n'));
  }
}

TEST_F(Printout, FollowsAnExternalTemplate) {
  // This template has a single line of text, so anything else in the PDF would come from the
  // embedded one. Its variable is filled from the Zeitraum of the declaration.
  host.set(setting::kPrintTemplate, directory.write("own.xml", R"(<varnprint>
    <registrierklasse elementname="Text" klassenname="XMLHaruDruckText"/>
    <konfigurationen><konfiguration name="swhersteller">
      <komponente name="FormatTemplateRenderer" klassenname="FormatTemplateRendererIndexed"/>
    </konfiguration></konfigurationen>
    <fixierungen><fixierungsklasse klassenname="TobrixVorbereitung"/></fixierungen>
    <laufdaten><statischerinhalt vorlageRef="jahr"/></laufdaten>
    <formatvorlagen>
      <vorlage id="jahr"><Text>Jahr ${export.meta.veranlagungszeitraum}</Text></vorlage>
    </formatvorlagen></varnprint>)"));
  EXPECT_EQ(printedText(""), "Jahr 2017\n");
}

TEST_F(Printout, ThatFailsLeavesAnEarlierFile) {
  // Stands where the PDF is to be written, so a failed print that created or emptied the file too
  // early would be noticed.
  directory.write("erkl.pdf", "earlier");
  zeitraum = "20x7";
  EXPECT_EQ(print(allFields()), ResultCode::kFailed);
  zeitraum = "2017";
  // The period is valid again, so what fails now is the service for TobrixDueWym, whose properties
  // do not allow printing.
  makeService = varn_plugin_get_dataprocessing_service_tobrixduewym;
  EXPECT_EQ(print(allFields()), ResultCode::kFailed);
  makeService = varn_plugin_get_dataprocessing_service_tobrix;
  // The last case has the right service and a valid period, but names a template that does not
  // exist.
  host.set(setting::kPrintTemplate, directory.file("missing.xml"));
  EXPECT_EQ(print(allFields()), ResultCode::kFailed);
  EXPECT_EQ(directory.read("erkl.pdf"), "earlier");
}

// Each form, block and row names a layout for its heading, which a template of one's own may fill.
TEST(EmbeddedTemplate, GivesEachFormBlockAndRowAHeading) {
  const host::Element root = host::Element::parse(host::readFile(TOBRIX_PRINT_TEMPLATE));
  std::vector<std::string> forms;
  // A std::function, because the lambda calls itself for the children and needs a name to do so.
  std::function<void(const host::Element&)> expectHeadings = [&](const host::Element& element) {
    if (element.name == "vordruck") forms.emplace_back(element.get("name"));
    if (element.name == "vordruck" || element.name == "block") {
      EXPECT_TRUE(element.attributes.contains("vorlageRef")) << element.get("name");
    }
    if (element.name == "mehrfachblock") {
      // A repeated block is to name a layout for each of the rows 1 to 5, in this order, besides
      // the headings of the blocks around it.
      std::vector<std::string> rows;
      for (const host::Element* index : element.child("statischerinhaltmzi").all("index")) {
        rows.emplace_back(index->get("wert"));
        EXPECT_TRUE(index->attributes.contains("vorlageRef")) << element.get("name");
      }
      EXPECT_THAT(rows, ElementsAre("1", "2", "3", "4", "5")) << element.get("name");
    }
    // Goes down to the children of each element, so forms and blocks are found at any depth.
    for (const host::Element& child : element.children) expectHeadings(child);
  };
  // Starts at the part that lays out the printout. The names gathered on the way are compared in
  // document order.
  expectHeadings(root.child("laufdaten"));
  EXPECT_THAT(forms, ElementsAre("GewSt1D", "GewSt1D_BS", "Vorsatzdat"));
}

}  // namespace
}  // namespace varn::tobrix
