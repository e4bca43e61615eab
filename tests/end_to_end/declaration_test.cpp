/*
 * Runs whole declarations through a real plugin and checks the codes, result documents, logs and
 * files that come out. A Declaration takes the plugin, the XML and the options; read has to
 * succeed before process, write or print can do their work. Most tests change one detail of a
 * valid document from DeclarationBuilder, or one option, and hand it to the fixture's check, which
 * reads and processes in one go. The others drive a Declaration themselves to look at its request,
 * its written XML, its PDF or its progress.
 */
#include "services/declaration.h"

#include <filesystem>
#include <future>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>

#include "end_to_end/documents.h"
#include "files/output_group.h"
#include "support/declaration_builder.h"
#include "support/table.h"
#include "support/temp_directory.h"

namespace varn::host {
namespace {

using test_support::DeclarationBuilder;
using test_support::Table;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::MatchesRegex;
using testing::Not;

// The example of RFC 8410.
constexpr char kPublicKey[] = "MCowBQYDK2VwAyEAGb9ECWmEzf6FQbrBZ9w7lshQhqowtrbLDFw4rXAxZuE=";

/// The valid declaration with one of its members changed.
std::string with(std::string DeclarationBuilder::*member, std::string text) {
  DeclarationBuilder builder;
  builder.*member = std::move(text);
  return builder.vds();
}

// The values go into the XML as they are, so they must not hold characters that would need
// escaping. An empty argument leaves its attribute or element in place but empty.
std::string withReturn(const std::string& bescheid, const std::string& art, const std::string& key,
                       const std::string& address = "") {
  return with(&DeclarationBuilder::rueckuebermittlung,
              "<Rueckuebermittlung bescheid='" + bescheid + "'><ArtRueckuebermittlung>" + art +
                  "</ArtRueckuebermittlung><SchluesselRueckuebermittlung>" + key +
                  "</SchluesselRueckuebermittlung><AdresseRueckuebermittlung>" + address +
                  "</AdresseRueckuebermittlung></Rueckuebermittlung>");
}

std::string withAfter(const std::string& mark, const std::string& insertion) {
  std::string xml = DeclarationBuilder().vds();
  // The insertion goes behind the first occurrence of the mark, which must be there: npos plus a
  // length of 12 wraps round to 11, and the text would land near the start of the document.
  return xml.insert(xml.find(mark) + mark.size(), insertion);
}

/// One error for each establishment.
std::string withErrors(int count) {
  DeclarationBuilder builder(count);
  // Establishments are numbered from 1, not 0.
  for (int usb = 1; usb <= count; ++usb) builder.remove("4101103", {usb});
  return builder.vds();
}

// Holds what the declarations of one test share. A change to options takes effect with the next
// Declaration built from them, so tests set them first.
class DeclarationTest : public testing::Test {
 protected:
  Answer check(std::string xml, std::string earlierResult = {}) const {
    Declaration declaration(plugin, std::move(xml), options);
    const ResultCode code = declaration.read();
    // When reading fails, processing is skipped, and the answer carries the code of the reading
    // and an empty document.
    return code == ResultCode::kOk ? declaration.process(std::move(earlierResult)) : Answer{code};
  }

  Plugin plugin{TOBRIX_PLUGIN};
  Options options;
};

TEST_F(DeclarationTest, AcceptsAValidOneInEitherNotationAndWritesItBackEnriched) {
  const DeclarationBuilder valid;
  for (const auto& [xml, notation] :
       Table<Notation>{{valid.vds(), Notation::kVds}, {valid.nds(), Notation::kNds}}) {
    Declaration declaration(plugin, xml);
    ASSERT_EQ(declaration.read(notation), ResultCode::kOk);
    const Answer answer = declaration.process();
    EXPECT_EQ(answer.code, ResultCode::kOk);
    // The number has three characters, without the digit 0 and the letter O.
    ASSERT_THAT(elements(answer.xml, "Erfolg"),
                ElementsAre(MatchesRegex("\\s*<Telenummer>[1-9A-NP-Z]{3}</Telenummer>\\s*")));

    ASSERT_EQ(declaration.write(), ResultCode::kOk);
    const std::string& written = declaration.writtenXml();
    // The written declaration carries the number that process gave, so write has to come after it.
    // The two documents spell the element differently.
    EXPECT_EQ(elements(written, "TeleNummer"), elements(answer.xml, "Telenummer"));
    EXPECT_THAT(written, HasSubstr(R"(nr="4100301" wert="Müller &amp; Söhne GmbH")"));
    // Whichever notation was read, the written document is in the one that kNds reads.
    EXPECT_EQ(Declaration(plugin, written).read(Notation::kNds), ResultCode::kOk);
  }
}

TEST_F(DeclarationTest, FormsTheOrderingKeyOfAFirstRegistration) {
  const Answer answer = check(DeclarationBuilder().firstRegistration().vds());
  EXPECT_EQ(answer.code, ResultCode::kOk);
  // The ten fixed characters and the three of the Telenummer make the 13 that a key must have; a
  // key of another length is refused in a later test.
  EXPECT_THAT(elements(answer.xml, "Ordnungsbegriff"),
              ElementsAre("9198MLLR35" + elements(answer.xml, "Telenummer").at(0)));
}

TEST_F(DeclarationTest, ListsTwentyOfTwentyFiveErrors) {
  const Answer answer = check(withErrors(25));
  EXPECT_EQ(toNumber(answer.code), 610001002);
  // The parentheses make twenty copies of the one id. The list is cut at 20 under the default
  // settings, although 25 establishments lack the field.
  EXPECT_EQ(errorIds(answer.xml), Texts(20, "41220"));
  EXPECT_THAT(answer.xml, Not(HasSubstr("Erfolg")));
}

TEST_F(DeclarationTest, AddressesEachDataTypeToItsRecipient) {
  // The document is the same in both rounds; only the data type in the request decides on the
  // recipient.
  for (const auto& [datenart, recipient] :
       Table<std::string>{{"Tobrix", "BY"}, {"TobrixDueWym", "OP"}}) {
    options.request.datenart = datenart;
    Declaration declaration(plugin, DeclarationBuilder().vds(), options);
    ASSERT_EQ(declaration.read(), ResultCode::kOk);
    EXPECT_EQ(declaration.process().code, ResultCode::kOk);
    EXPECT_EQ(declaration.request().getOptions().getEmpfaengerId(), "L");
    EXPECT_EQ(declaration.request().getOptions().getEmpfaenger(), recipient);
  }
}

TEST_F(DeclarationTest, EndsWithItsCodeAReasonAndNoDocumentWhenThereIsNoVerdict) {
  DeclarationBuilder shortKey;
  shortKey.firstRegistration().empfaenger = "<Empfaenger id='L'>BY</Empfaenger>";
  // The two INTERNET cases differ in one character: the first key is well-formed Base64 but no
  // public key, the second holds a "!" that Base64 does not know. The plain nds() document fails
  // because check reads in the default notation.
  const Table<int, std::string> cases = {
      {shortKey.vds(), 610001032, "nicht 13 Zeichen"},
      {with(&DeclarationBuilder::empfaenger, "<Empfaenger id='F'>1234</Empfaenger>"), 610001038,
       "Empfaenger"},
      {withReturn("ja", "INTERNET", "QUJDREVG"), 610001048, "keinen gueltigen oeffentlichen"},
      {withReturn("ja", "INTERNET", "QUJD!EVG"), 610001048, "Base64"},
      {"", 610301006, "Zeile 1"},
      {DeclarationBuilder().vds().substr(0, 700), 610301006, "XML Reader"},
      {DeclarationBuilder().nds(), 610301006, "lfdNr"},
      {DeclarationBuilder().set("0100070", "ABC").vds(), 610301106, "0100070"},
      {withAfter("</Nutzdaten>", "<Nutzdaten/>"), 610301109, "Zu Viele Nutzdaten"},
      {withAfter("</Nutzdatenblock>", "<Nutzdatenblock/>"), 610301110, "Sammeldaten"},
  };
  for (const auto& [xml, code, reason] : cases) {
    std::string log;
    // Set anew in each round because it refers to that round's log.
    options.settings.onLog = [&](LogLevel, std::string_view line) { log += line; };
    const Answer answer = check(xml, kEarlierResult);
    EXPECT_EQ(toNumber(answer.code), code) << reason;
    // An earlier result went in, yet it does not come back when there is no verdict.
    EXPECT_EQ(answer.xml, "") << reason;
    EXPECT_THAT(log, HasSubstr(reason));
  }
}

TEST_F(DeclarationTest, RefusesWhatWasNotReadOrCannotBeWritten) {
  Declaration unread(plugin, DeclarationBuilder().vds());
  // Nothing has been read yet, and process and write each refuse that with a code of their own.
  EXPECT_EQ(toNumber(unread.process().code), 610001017);
  EXPECT_EQ(toNumber(unread.write()), 610001001);

  Declaration unknownField(plugin, DeclarationBuilder().set("4711", "x").vds());
  ASSERT_EQ(unknownField.read(), ResultCode::kOk);
  // Reading lets the unknown field pass and only writing refuses it, leaving no partial document
  // behind.
  EXPECT_EQ(toNumber(unknownField.write()), 610301001);
  EXPECT_EQ(unknownField.writtenXml(), "");
}

// A host that embeds the library puts the PDF in place with its other files, or leaves that to the
// print.
TEST_F(DeclarationTest, PutsThePdfInPlaceAtTheEndOfThePrintUnlessAGroupTakesIt) {
  const test_support::TempDirectory directory;
  options.request.pdfName = directory.write("out.pdf", "old");
  options.request.druck = true;
  for (const bool grouped : {false, true}) {
    // The ungrouped round has replaced the file, so the old content has to be put back before the
    // grouped one.
    directory.write("out.pdf", "old");
    Declaration declaration(plugin, DeclarationBuilder().vds(), options);
    ASSERT_EQ(declaration.read(), ResultCode::kOk);
    OutputGroup outputs;
    ASSERT_EQ(grouped ? declaration.print(outputs) : declaration.print(), ResultCode::kOk)
        << grouped;
    // Still "old" exactly when the group took the PDF; it then appears with the commit below.
    EXPECT_EQ(directory.read("out.pdf") == "old", grouped);
    // In the ungrouped round the group was given nothing, and its commit must leave the finished
    // PDF alone.
    EXPECT_THAT(outputs.commit(), testing::IsEmpty());
    EXPECT_THAT(directory.read("out.pdf"), testing::StartsWith("%PDF-")) << grouped;
  }
}

TEST_F(DeclarationTest, PrintsToNoFileWhoseNameHoldsAZeroByte) {
  const test_support::TempDirectory directory;
  // A system call would read this name only up to the zero byte and so write to out.pdf, a file
  // that nobody named. Both the whole name and its cut form end in .pdf, so the ending does not
  // give it away.
  options.request.pdfName = directory.file("out.pdf") + '\0' + ".pdf";
  options.request.druck = true;
  std::string log;
  options.settings.onLog = [&](LogLevel, std::string_view line) { log += line; };
  Declaration declaration(plugin, DeclarationBuilder().vds(), options);
  ASSERT_EQ(declaration.read(), ResultCode::kOk);

  EXPECT_EQ(toNumber(declaration.print()), 610501004);
  // The log shows the zero byte as a backslash and a 0, so the line is not cut off there.
  EXPECT_THAT(log, HasSubstr("out.pdf\\0.pdf: Invalid argument"));
  // With druck set, process fails with the same code as print.
  EXPECT_EQ(toNumber(declaration.process().code), 610501004);
  // Shows that the shortened name was not written either.
  EXPECT_TRUE(std::filesystem::is_empty(directory.path()));
}

TEST_F(DeclarationTest, TellsForEveryNumberedFindingWhereItIs) {
  options.request.versandart = "send-NoSig";
  const Table<Texts> cases = {
      {with(&DeclarationBuilder::version, ""), {"10421", "10432"}},
      {with(&DeclarationBuilder::copyright, ""), {"6"}},
      {with(&DeclarationBuilder::copyright, std::string(51, 'c')), {"10411"}},
      {with(&DeclarationBuilder::empfaenger, "<Empfaenger id='F'>9181</Empfaenger>"), {"10010"}},
      {with(&DeclarationBuilder::empfaenger, "<Empfaenger id='L'>9198</Empfaenger>"), {"10422"}},
      {withReturn("", "", ""), {"10151", "10152"}},
      {withReturn("ja", "Brieftauben", ""), {"10412", "10150", "10153"}},
      {withReturn("nein", "", std::string(2998, 'k'), std::string(291, 'a')),
       {"10413", "10155", "10414", "10158"}},
      {DeclarationBuilder().set("4100013", "X").vds(), {"10441"}},
  };
  for (const auto& [xml, numbers] : cases) {
    const Answer answer = check(xml);
    EXPECT_EQ(errorIds(answer.xml), numbers);
    // Each would also hold for an empty list; the ids compared above make sure that there are
    // findings.
    EXPECT_THAT(elements(answer.xml, "Text"),
                testing::Each(testing::ContainsRegex("Element|Feld|NutzdatenHeader")));
  }
}

TEST_F(DeclarationTest, SendsTheAssessmentBackToAKeyOrAListedManufacturer) {
  EXPECT_EQ(check(withReturn("ja", "INTERNET", kPublicKey)).code, ResultCode::kOk);

  options.request.herstellerId = "11111";
  const std::string xml = withReturn("ja", "INTERNET", "22222");
  // The list grows from round to round. Listing 22222, which the document names as key, is not
  // enough while the request's own 11111 is absent.
  for (const char* id : {"", "22222"}) {
    options.settings.herstellerIds.insert(id);
    EXPECT_EQ(check(xml).code, ResultCode::kInvalidPublicKey) << id;
  }
  options.settings.herstellerIds.insert("11111");
  EXPECT_EQ(check(xml).code, ResultCode::kOk);
}

TEST_F(DeclarationTest, ReportsItsProgressThroughAllStages) {
  std::vector<ProgressStage> finished;
  options.settings.onProgress = [&](ProgressStage stage, int done, int total) {
    // A stage counts as finished when done reaches total. The exact list below therefore also
    // demands that each stage ends only once, and in this order.
    if (done == total) finished.push_back(stage);
  };
  Declaration declaration(plugin, DeclarationBuilder().vds(), options);
  declaration.read();
  declaration.process();
  declaration.write();
  EXPECT_THAT(finished, ElementsAre(ProgressStage::kReading, ProgressStage::kProcessing,
                                    ProgressStage::kWriting));
}

TEST_F(DeclarationTest, KeepsTheSettingsAndLogsOfThreadsApart) {
  // Each thread has its own limit, one below its number of errors: with 50 errors, 49 are listed
  // while the log still counts 50. A limit or log taken from another thread would give a different
  // number.
  const auto work = [&](int errors) {
    Options own;
    Texts log;
    own.settings.maxErrors = errors - 1;
    own.settings.logLevel = LogLevel::kInfo;
    own.settings.onLog = [&](LogLevel, std::string_view line) {
      // Other lines may come at this level too, and only the one with the count matters.
      if (line.starts_with("Es wurden")) log.emplace_back(line);
    };
    Declaration declaration(plugin, withErrors(errors), own);
    declaration.read();
    EXPECT_EQ(std::ssize(errorIds(declaration.process().xml)), errors - 1);
    EXPECT_THAT(log, ElementsAre("Es wurden " + std::to_string(errors) +
                                 " Plausibilisierungsfehler gefunden"));
  };
  std::vector<std::future<void>> threads;
  for (int errors = 50; errors < 58; ++errors) {
    // Without the async policy the work could be deferred and run one after another in this
    // thread, which would test nothing about threads.
    threads.push_back(std::async(std::launch::async, work, errors));
  }
  // Waits for every thread before the locals they refer to go away, and rethrows what one of them
  // threw.
  for (std::future<void>& thread : threads) thread.get();
}

}  // namespace
}  // namespace varn::host
