/*
 * Derives hostile documents from a valid declaration by inserting, replacing or cutting text, and
 * expects a defined code or finding for them. HostileInputTest runs them through Declaration in
 * this process and looks at the code, the result XML and the collected log. HostileFile instead
 * writes the bytes to a file and runs the command on it, so that exit status, messages and output
 * files can be checked too. Controls that must pass stand beside the refusals, so that a parser
 * that refuses everything would fail as well.
 */
#include <algorithm>
#include <climits>
#include <cstddef>
#include <locale>
#include <set>
#include <string>
#include <utility>

#include <gmock/gmock.h>

#include "end_to_end/documents.h"
#include "end_to_end/varnhost_fixture.h"
#include "files/read_file.h"
#include "services/declaration.h"
#include "support/declaration_builder.h"
#include "support/encoded.h"
#include "support/table.h"

namespace varn::host {
namespace {

using test_support::DeclarationBuilder;
using test_support::Table;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

std::string repeated(const std::string& text, int count) {
  std::string all;
  for (int i = 0; i < count; ++i) all += text;
  return all;
}

/// The valid declaration with more markup among its fields.
std::string withMarkup(const std::string& markup, Notation notation = Notation::kVds) {
  // The closing tag has to occur in the built document: without it find returns npos and insert
  // throws std::out_of_range.
  std::string xml =
      notation == Notation::kVds ? DeclarationBuilder().vds() : DeclarationBuilder().nds();
  return xml.insert(xml.find("</Jahressteuererklaerung>"), markup);
}

/// A further value of an establishment, at any address.
std::string withValueAt(const std::string& usb, const std::string& lfdNr, const std::string& index,
                        Notation notation) {
  // The element is left open because the notations finish it differently. VDS puts the usb in an
  // element around the field and lfdNr on the field itself; NDS puts lfdNr on the Vordruck around
  // it and the usb in a Kz inside it. The values are inserted as given, so they may be out of
  // range or no numbers at all.
  const std::string feld = "<Feld nr='4101102' wert='1' index='" + index + "'";
  return withMarkup(notation == Notation::kVds
                        ? "<Usb nr='" + usb + "'>" + feld + " lfdNr='" + lfdNr + "'/></Usb>"
                        : "<Vordruck lfdNr='" + lfdNr + "'>" + feld + "><Kz usb='" + usb +
                              "'/></Feld></Vordruck>",
                    notation);
}

class HostileInputTest : public testing::Test {
 protected:
  /// Also writes and prints whatever reads, which must end in some code.
  Answer check(std::string xml, Notation notation = Notation::kVds) {
    // One test may call this many times, and the log must hold the lines of the latest run only.
    log.clear();
    Options options;
    options.request.pdfName = "/dev/null";
    options.settings.logLevel = LogLevel::kError;
    options.settings.onLog = [this](LogLevel, std::string_view line) { log += line; };

    Declaration declaration(plugin, std::move(xml), options);
    // A declaration that is refused here is neither processed nor written nor printed, so the
    // answer carries the code alone.
    if (const ResultCode code = declaration.read(notation); code != ResultCode::kOk) return {code};
    Answer answer = declaration.process();
    declaration.write();
    if (prints) declaration.print();
    return answer;
  }

  Plugin plugin{TOBRIX_PLUGIN};
  // Cleared by a test whose print would be too large; the declaration is still processed and
  // written.
  bool prints = true;
  std::string log;
};

TEST_F(HostileInputTest, RefusesADeclarationThatIsCutOffAnywhere) {
  const DeclarationBuilder valid(1);
  for (const auto& [xml, notation] :
       Table<Notation>{{valid.vds(), Notation::kVds}, {valid.nds(), Notation::kNds}}) {
    // The last closing bracket stands at index rfind, and substr leaves out the character at its
    // length, so the longest prefix lacks just that bracket. A text of 10 characters that ends in
    // it is tried at lengths 0 to 9. Any longer prefix would be a complete document.
    for (std::size_t length = 0; length <= xml.rfind('>'); ++length) {
      ASSERT_EQ(check(xml.substr(0, length), notation).code, ResultCode::kXmlMalformed) << length;
      ASSERT_THAT(log, HasSubstr("XML Reader: Zeile ")) << length;
    }
  }
}

TEST_F(HostileInputTest, RefusesMarkupThatIsMadeToHurtTheParser) {
  const std::string valid = DeclarationBuilder().vds();
  // What stands before the root element is dropped, because an XML declaration is allowed only at
  // the very start. Behind the DOCTYPE it would be a fault of its own and hide the one under test.
  const auto withDoctype = [&](const std::string& subset) {
    return "<!DOCTYPE Velmor [" + subset + "]>" + valid.substr(valid.find("<Velmor"));
  };
  // No entity is used in the content, so declaring it must be enough for the refusal. The content
  // model mixes a comma and a bar in one group, which XML forbids. The byte cases are a lone lead
  // byte, an overlong form, a surrogate and a zero byte; the last needs the explicit length 3, as
  // a string made from the bare literal would end at the zero.
  for (const std::string& xml : {
           withMarkup(repeated("<a>", 100'000) + repeated("</a>", 100'000)),
           withDoctype("<!ENTITY x SYSTEM 'file:///etc/passwd'>"),
           withDoctype("<!ENTITY a 'aaaaaaaa'><!ENTITY b '&a;&a;&a;&a;&a;&a;&a;&a;'>"),
           withDoctype("<!ELEMENT a (b,(c|d),(e,f|g))>"),
           DeclarationBuilder().set("4100401", "Stra\xDF").vds(),
           DeclarationBuilder().set("4100401", "\xC0\xAF").vds(),
           DeclarationBuilder().set("4100401", "\xED\xA0\x80").vds(),
           DeclarationBuilder().set("4100401", std::string("a\0b", 3)).vds(),
       }) {
    // The nested case alone holds 100,000 times 3 plus 4 characters, 700,000 in all, so a failure
    // shows just the beginning.
    EXPECT_EQ(check(xml).code, ResultCode::kXmlMalformed) << xml.substr(0, 1000);
    EXPECT_THAT(log, HasSubstr("XML Reader: "));
  }
}

TEST_F(HostileInputTest, ReportsAValueOfFiftyMegabytes) {
  prints = false;  // It would fill thousands of pages.
  // Five bytes times 10,000,000 make 50,000,000 bytes in a single value.
  const Answer answer =
      check(DeclarationBuilder().set("4100401", repeated("Holz ", 10'000'000)).vds());
  EXPECT_EQ(answer.code, ResultCode::kErrorsFound);
  EXPECT_THAT(errorIds(answer.xml), ElementsAre("wertZuLang"));
}

// The engine gives small negative numbers and zero a meaning of their own.
TEST_F(HostileInputTest, ReportsEveryAddressOutsideTheForm) {
  // Gives the id of the first error where the document was read and checked, and otherwise the
  // result code in decimal. The tables below can therefore expect either in the same column, such
  // as "zuGrosseZeile" or "610301006".
  const auto firstError = [this](const std::string& usb, const std::string& lfdNr,
                                 const std::string& index, Notation notation) {
    const Answer answer = check(withValueAt(usb, lfdNr, index, notation), notation);
    return answer.code == ResultCode::kErrorsFound ? errorIds(answer.xml).at(0)
                                                   : std::to_string(toNumber(answer.code));
  };
  for (const Notation notation : {Notation::kVds, Notation::kNds}) {
    // The list stops at INT_MIN + 1 because INT_MIN itself is answered differently for a usb: the
    // table below expects "keinUsbAngegeben" for it, not "zuKleinerUsb".
    for (const int low : {0, -1, -2, -3, -4, -5, -6, -7, -8, INT_MIN + 1}) {
      const std::string number = std::to_string(low);
      EXPECT_EQ(firstError(number, "1", "1", notation), "zuKleinerUsb") << number;
      EXPECT_EQ(firstError("1", number, "1", notation), "zuKleineLfdNummer") << number;
      EXPECT_EQ(firstError("1", "1", number, notation), "zuKleineZeile") << number;
    }
    // These are values at and beyond the ends of the form and of a 32-bit int. A usb that does not
    // fit into an int, such as 2147483648, still gives a finding, while an lfdNr or index that
    // does not fit ends the check with a code and no finding.
    const Table<std::string, std::string, std::string> limits = {
        {"100000", "1", "1", "zuGrosserUsb"},
        {"2147483647", "1", "1", "zuGrosserUsb"},
        {"2147483648", "1", "1", "keinUsbAngegeben"},
        {"-2147483648", "1", "1", "keinUsbAngegeben"},
        {"1", "2147483647", "1", "zuGrosseLfdNummer"},
        {"1", "-2147483648", "1", "zuKleineLfdNummer"},
        {"1", "2147483648", "1", "610301006"},
        {"1", "1", "2147483647", "zuGrosseZeile"},
        {"1", "1", "-2147483648", "zuKleineZeile"},
        {"1", "1", "-2147483649", "610301006"},
    };
    for (const auto& [usb, lfdNr, index, error] : limits) {
      EXPECT_EQ(firstError(usb, lfdNr, index, notation), error)
          << usb << ' ' << lfdNr << ' ' << index;
    }
  }
}

TEST_F(HostileInputTest, AcceptsTheFirstAndTheLastUsbAlone) {
  std::string xml = DeclarationBuilder().vds();
  const std::string second = "<Usb nr=\"2\"";
  // 99999 is one below the 100000 that is reported as too large. If the builder wrote the second
  // Usb in another way, find would give npos and replace would throw, so the test cannot pass on
  // an unchanged document.
  xml.replace(xml.find(second), second.size(), "<Usb nr=\"99999\"");
  EXPECT_EQ(check(xml).code, ResultCode::kOk);
}

TEST_F(HostileInputTest, ReportsNamesThatAreNoFields) {
  DeclarationBuilder manyUnknown;
  // The names run from 90 to 999999 and are all different, yet the result must hold exactly 20
  // findings: the list is bounded however many fields are wrong.
  for (int nr = 0; nr < 100'000; ++nr) manyUnknown.set("9" + std::to_string(nr), "x");
  EXPECT_EQ(errorIds(check(manyUnknown.vds()).xml), Texts(20, "feldUnbekannt"));

  // Contains, unlike ElementsAre, lets such a name cause further findings.
  for (const char* name : {"/GewSt1D", "/GewSt1D_BS/Betriebsstaetten", "/", "//", "$a$", "7", ""}) {
    const Answer answer = check(DeclarationBuilder().set(name, "x").vds());
    EXPECT_EQ(answer.code, ResultCode::kErrorsFound) << name;
    EXPECT_THAT(errorIds(answer.xml), Contains("feldUnbekannt")) << name;
  }
}

TEST_F(HostileInputTest, DoesNotWriteAnUnknownPathAsTheFieldThatItEndsIn) {
  // The number behind the slash is a field that other tests fill, so a lookup by the last part of
  // the path would find it and report nothing.
  EXPECT_THAT(errorIds(check(DeclarationBuilder().set("/4100401", "x").vds()).xml),
              ElementsAre("feldUnbekannt"));
  EXPECT_THAT(log, HasSubstr("Metainformationen für Feld \"/4100401\" nicht gefunden"));
}

TEST_F(HostileInputTest, GivesEveryFindingTheWholeOfAHugeTicket) {
  DeclarationBuilder builder;
  builder.copyright.clear();
  std::string xml = builder.vds();
  // The unknown field stands before the Usb without a number, but its finding is expected after
  // that one: findings come in the order in which they are made, not in that of the document.
  xml.insert(xml.find("</Jahressteuererklaerung>"),
             "<Feld nr='4711' lfdNr='1' index='1' wert='x'/>"
             "<Usb nr='x'><Feld nr='4101102' lfdNr='1' index='1' wert='1'/></Usb>");
  // The letters go in front of the 42 that ends the ticket, which then has 1,000,002 characters.
  xml.insert(xml.find("42</NutzdatenTicket>"), 1'000'000, 't');
  const Answer answer = check(xml);
  // Found by number in the header, on a value by the plug-in, and on a value by the rule runtime.
  EXPECT_THAT(errorIds(answer.xml), ElementsAre("6", "keinUsbAngegeben", "feldUnbekannt"));
  // There is one full copy for each of the three findings, so a ticket that is cut short or left
  // out anywhere fails.
  EXPECT_EQ(elements(answer.xml, "Nutzdatenticket"), Texts(3, std::string(1'000'000, 't') + "42"));
}

TEST_F(HostileInputTest, WritesNumbersPlainlyInAHostWhoseLocaleGroupsThem) {
  // Groups digits by three with a dot, so 12345 would be written as 12.345. The reference count of
  // 1 keeps the locales from deleting the facet, which is a static object and not one from the
  // heap.
  struct Grouping : std::numpunct<char> {
    Grouping() : std::numpunct<char>(/*refs=*/1) {}
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
  };
  static const Grouping grouping;
  // The new global locale applies to streams made from now on. It must be in place before the
  // check, whose address has numbers of more than three digits so that grouping would show.
  const std::locale previous = std::locale::global(std::locale(std::locale(), &grouping));
  const Answer answer = check(withValueAt("12345", "1", "1234", Notation::kVds));
  // Restored before the expectations, so that neither their messages nor later tests run under the
  // grouping locale.
  std::locale::global(previous);

  EXPECT_THAT(elements(answer.xml, "Untersachbereich"), ElementsAre("12345"));
  EXPECT_THAT(elements(answer.xml, "Text"), ElementsAre(HasSubstr("$4101102/1.1234@12345$")));
}

/// The command on a file that it reads, bounded as for any hostile input.
class HostileFile : public VarnhostFixture {
 protected:
  // The options begin with the file to check. That is hostile.xml itself, or valid.xml where the
  // hostile content is a print template or an earlier result. A run that hangs is ended by
  // timeout, whose status 124 matches no expected one.
  Outcome check(const std::string& content, const std::string& options) const {
    directory.write("hostile.xml", content);
    return varnhost("check " + options, memoryLimit(800) + "timeout 60");
  }
};

// The parser took a zero byte for the end of its input, dropped the bytes of a character that the
// input ends within, read on in the encoding declared after a mark of UTF-8 and in the one that it
// sensed where the bytes deny the declared one, and counted the bytes of some encodings wrongly.
TEST_F(HostileFile, RefusesWhatNoWellFormedDocumentHolds) {
  using std::string_literals::operator""s;
  const std::string vds = DeclarationBuilder().vds();
  const std::string nds = DeclarationBuilder().nds();
  // Where a fault right behind a document stands.
  const auto behind = [](const std::string& xml) {
    return "Zeile " + std::to_string(std::ranges::count(xml, '\n') + 1) + " (Spalte 1)";
  };
  // Without umlauts the text is plain ASCII, whose bytes mean the same in UTF-8 and ISO-8859-1. A
  // case can then change the declared name alone and still be well-formed.
  std::string ascii = vds;
  for (const auto& [umlaut, spelled] : {std::pair{"ü", "ue"}, {"ä", "ae"}, {"ö", "oe"}}) {
    // Each search starts from the beginning again; it ends because no replacement contains an
    // umlaut.
    for (auto at = ascii.find(umlaut); at != ascii.npos; at = ascii.find(umlaut)) {
      ascii.replace(at, std::string_view(umlaut).size(), spelled);
    }
  }
  // Changes only the name of the encoding, in a copy; the bytes stay as they are. The 5 is the
  // length of the name replaced.
  const auto declaring = [&](const std::string& encoding) {
    return std::string(ascii).replace(ascii.find("UTF-8"), 5, encoding);
  };
  // Changes name and bytes together, which gives a document that is really in that encoding.
  const auto in = [&](const std::string& encoding, const std::string& after = "") {
    return test_support::encoded(declaring(encoding) + after, encoding);
  };
  // The declaration in an encoding, with bytes in its ticket.
  const auto invalidUnder = [&](const std::string& encoding, const std::string& bytes) {
    // The bytes go in raw, after the renaming and without conversion, so they are the one thing
    // that the declared encoding does not hold.
    const std::string xml = declaring(encoding);
    return std::string(xml).insert(xml.find("</NutzdatenTicket>"), bytes);
  };
  // In Shift_JIS one round takes 7 bytes, three characters of two and one of one, so block bounds
  // at powers of two keep falling inside characters. In ISO-2022-JP each x forces a switch back to
  // ASCII and out of it again.
  const std::string longComment = "<!-- " + repeated("日本語x", 20'000) + " -->";
  std::string gbTemplate = readFile(TOBRIX_PRINT_TEMPLATE);
  gbTemplate =
      test_support::encoded(gbTemplate.replace(gbTemplate.find("UTF-8"), 5, "GB18030"), "GB18030");
  const std::string mark = "\xEF\xBB\xBF";
  const std::string declaration = "hostile.xml";
  const std::string printed = "valid.xml --pdf out.pdf --template hostile.xml";
  const std::string earlier = "valid.xml --result-in hostile.xml";

  // The columns are content, options, exit status, code and a part of the message. The s suffix
  // matters for the zero bytes: as a plain literal, text that begins with one would be appended as
  // nothing.
  const Table<std::string, int, std::string, std::string> cases = {
      {vds + "\0<Velmor/>"s, declaration, 2, "610301006", behind(vds)},
      {vds + "\0<!DOCTYPE Velmor>"s, declaration, 2, "610301006", behind(vds)},
      {vds + "\0&bogus;"s, declaration, 2, "610301006", behind(vds)},
      {vds + "\xE2\x82", declaration, 2, "610301006", behind(vds)},
      {vds + "\xFC\x84\x80\x80\x80", declaration, 2, "610301006", behind(vds)},
      {nds + "\0<Velmor/>"s, declaration + " --notation nds", 2, "610301006", behind(nds)},
      {mark + declaring("ISO-8859-1"), declaration, 2, "610301006", "byte-order mark"},
      {mark + declaring("UTF-16"), declaration, 2, "610301006", "byte-order mark"},
      {readFile(TOBRIX_PRINT_TEMPLATE) + "\0<varnprint/>"s, printed, 2, "610001001",
       "Druckvorlage ist fehlerhaft"},
      {kEarlierResult + "\0<VarnBearbeiteVorgang/>"s, earlier, 2, "610001032",
       "Fehler beim Einlesen des XML-Dokuments"},
      // The first byte of a character of two, in each encoding that has them.
      {declaring("Shift_JIS") + "\x93", declaration, 2, "610301006", "within a character"},
      {declaring("EUC-JP") + "\xC6", declaration, 2, "610301006", "within a character"},
      {declaring("GB18030") + "\xC8", declaration, 2, "610301006", "within a character"},
      {declaring("GBK") + "\xC8", declaration, 2, "610301006", "within a character"},
      {declaring("Big5") + "\xA4", declaration, 2, "610301006", "within a character"},
      {declaring("EUC-KR") + "\xEC", declaration, 2, "610301006", "within a character"},
      {gbTemplate + "\xC8", printed, 2, "610001001", "Druckvorlage ist fehlerhaft"},
      {kEarlierResult + "\xE2\x82"s, earlier, 2, "610001032",
       "Fehler beim Einlesen des XML-Dokuments"},
      // Bytes that the encoding does not hold, which its converter would read as U+FFFD.
      // UTF-8 under a name that only ICU knows.
      {invalidUnder("ibm-1208", "\xC0\xAF"), declaration, 2, "610301006", "invalid"},
      {invalidUnder("Shift_JIS", "\x85\x40"), declaration, 2, "610301006", "invalid"},
      // UTF-16 tells its byte order by a mark, and bytes of another encoding deny it.
      {declaring("UTF-16"), declaration, 2, "610301006", "not in the encoding that it declares"},
      {test_support::encoded(declaring("UTF-16"), "UTF-16LE"), declaration, 2, "610301006",
       "byte-order mark"},
      // What may follow, and what the mark agrees with.
      {vds + " <!-- x -->\r\n<?p?>\t", declaration, 0, "0", ""},
      {mark + declaring("utf-8"), declaration, 0, "0", ""},
      {declaring("ISO-8859-1"), declaration, 0, "0", ""},
      {in("Shift_JIS", longComment), declaration, 0, "0", ""},
      {in("ISO-2022-JP", longComment), declaration, 0, "0", ""},
      {in("UTF-32LE", "<!-- 😀 -->"), declaration, 0, "0", ""},
      {gbTemplate, printed, 0, "0", ""},
  };
  for (const auto& [content, options, status, code, reason] : cases) {
    // The last 20 bytes tell most cases apart, since many differ only behind the document;
    // PrintToString escapes what cannot be shown. Contents must be at least that long.
    SCOPED_TRACE(testing::PrintToString(content.substr(content.size() - 20)) + ' ' + options);
    const Outcome outcome = check(content, options);
    EXPECT_THAT(outcome, Ends(status, code + ": "));
    // The accepted cases have an empty reason, which any message contains.
    EXPECT_THAT(outcome.err, HasSubstr(reason));
  }
}

// The parser dropped a sequence that begins with F5, F6 or F7 without a word, so that the
// declaration was written without it; in an earlier result the sequence ended a hint's text, and
// its first byte stood alone on standard output.
TEST_F(HostileFile, RefusesASequenceThatIsNoUtf8AndWritesNothing) {
  // A four-byte sequence led by F5 would stand for U+140000, beyond the last code point U+10FFFF.
  const std::string sequence = "\xF5\x80\x80\x80";
  std::string vds = DeclarationBuilder().vds();
  // The length is counted in bytes, as the umlaut takes two in UTF-8.
  vds.replace(vds.find("Erika Müller"), std::string_view("Erika Müller").size(),
              "Muster" + sequence + "Steuer");
  std::string earlier = kEarlierResult;
  earlier.replace(earlier.find("eins"), 4, "Muster" + sequence + "Steuer");
  // Even inside a comment, where it could not reach the print, the sequence must be refused.
  const std::string printTemplate =
      readFile(TOBRIX_PRINT_TEMPLATE) + "<!-- Muster" + sequence + " -->";
  const std::string outputs = " --write out.xml --pdf out.pdf";
  for (const auto& [content, options, code, reason] : Table<std::string, std::string, std::string>{
           {vds, "hostile.xml" + outputs, "610301006", "Zeile 7 (Spalte 67) : invalid byte"},
           {earlier, "valid.xml --result-in hostile.xml" + outputs, "610001032",
            "Fehler beim Einlesen des XML-Dokuments"},
           {printTemplate, "valid.xml --template hostile.xml" + outputs, "610001001",
            "Druckvorlage ist fehlerhaft"},
       }) {
    SCOPED_TRACE(options);
    const Outcome outcome = check(content, options);
    EXPECT_THAT(outcome, Ends(2, code + ": "));
    EXPECT_THAT(outcome.err, HasSubstr(reason));
    // Both outputs were asked for, so finding only the input shows that the refusal came before
    // either file was made, and that no temporary file is left.
    EXPECT_EQ(otherFiles(), std::set<std::string>{"hostile.xml"});
    // The system's converter refuses what is no UTF-8.
    EXPECT_NO_THROW(test_support::encoded(outcome.out, "UTF-16LE"));
    EXPECT_NO_THROW(test_support::encoded(outcome.err, "UTF-16LE"));
  }
}

}  // namespace
}  // namespace varn::host
