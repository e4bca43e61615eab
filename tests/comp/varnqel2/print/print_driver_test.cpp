/*
 * Tests two steps of printing: PrintUtils::getPageDescription, which takes the page description
 * from the setting, a file or the embedded template, and printNutzdatenBlocks, which hands blocks
 * to a PrintContext. For the first, files in a temporary directory are read through a real
 * LocalFile, and the fake host can withhold objects. For the second, the fixture is itself the
 * PrintContext: its createPdf records the file names and lets the test decide how the second block
 * ends.
 */
#include "comp/varnqel2/print/print_driver.h"

#include <new>
#include <optional>
#include <stdexcept>
#include <string>

#include <gmock/gmock.h>

#include "comp/varnqel2/model/qel_nutzdaten_liste.h"
#include "comp/varnqel2/print/print_utils.h"
#include "generated/varn_21_2017/validator.h"
#include "ruleruntime/values/regex.h"
#include "services/local_file.h"
#include "support/fake_host.h"
#include "support/table.h"
#include "support/temp_directory.h"

namespace varn::qel2 {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// "abc" as a zlib stream of one stored block.
constexpr EmbeddedTemplate kAbc{{"\x78\x01\x01\x03\x00\xfc\xff"
                                 "abc"
                                 "\x02\x4d\x01\x27",
                                 14},
                                3};

class PageDescriptionTest : public testing::Test {
 protected:
  PageDescriptionTest() {
    host.makeFileSystemObject = [] { return std::make_unique<host::LocalFile>(); };
  }

  /// "none" where there is none.
  std::string text() const {
    const std::optional<PageDescription> description =
        PrintUtils::getPageDescription(host.context, kAbc);
    return description ? description->text : "none";
  }

  test_support::FakeHost host;
  test_support::TempDirectory directory;
};

TEST_F(PageDescriptionTest, IsWhatTheSettingHoldsOrNames) {
  // A setting that contains "<" is used as the text itself, even where a path follows, and any
  // other is taken for a path. An empty setting and an empty file both lead to the embedded
  // template.
  for (const auto& [setting, expected] : test_support::Table<std::string>{
           {"", "abc"},
           {"  <?xml?><a/>", "  <?xml?><a/>"},
           {directory.write("own.xml", "<b/>"), "<b/>"},
           {directory.write("empty.xml", ""), "abc"},
           {"<b>" + directory.file("missing.xml"), "<b>" + directory.file("missing.xml")},
           {"<" + directory.path(), "<" + directory.path()}}) {
    host.set(setting::kPrintTemplate, setting);
    EXPECT_EQ(text(), expected);
  }
  EXPECT_THAT(host.linesAt(LogLevel::kError), IsEmpty());
}

// A setting without a tag can be no template's text, and would be refused as broken at its first
// character.
TEST_F(PageDescriptionTest, IsNoneWhereASettingWithoutATagNamesNoFileThatCanBeRead) {
  for (const std::string& setting :
       {directory.file("missing.xml"), directory.path(), std::string("/dev/null"),
        std::string("missing.xml"), directory.file("sub\\t.xml")}) {
    // Drops the lines of the previous setting, whose error would otherwise satisfy the check
    // below.
    host.lines.clear();
    host.set(setting::kPrintTemplate, setting);
    EXPECT_EQ(text(), "none") << setting;
    EXPECT_THAT(host.linesAt(LogLevel::kError),
                testing::Contains(testing::EndsWith("\" konnte nicht gelesen werden")))
        << setting;
  }
}

TEST_F(PageDescriptionTest, CopesWithAHostThatLacksSomething) {
  EXPECT_EQ(text(), "abc");
  const std::string path = directory.write("own.xml", "<b/>");
  host.set(setting::kPrintTemplate, path);
  // Without a file object the path cannot be opened, and the setting itself is taken for the text.
  // Without the settings object, further down, the embedded template is used.
  host.missingObjects = {FactoryId::kFileSystemObject};
  EXPECT_EQ(text(), path);
  host.missingObjects = {FactoryId::kSettings};
  EXPECT_EQ(text(), "abc");
  EXPECT_THAT(
      host.linesAt(LogLevel::kError),
      ElementsAre(
          "Die in den Einstellungen uebergebene Druckvorlage konnte nicht ausgelesen werden",
          "Interner Fehler: Die Klasse 'IFileSystemObject' konnte nicht instanziiert werden",
          "Kann Objekt fuer Varn-Einstellungen nicht instanziieren"));
}

TEST_F(PageDescriptionTest, IsIncompleteWhenTheEmbeddedOneIsDamaged) {
  EXPECT_TRUE(PrintUtils::getPageDescription(host.context, kAbc)->complete);
  EXPECT_FALSE(PrintUtils::getPageDescription(host.context, {})->complete);
  // Eight bytes reach just past the "a" of the stored block. The rest of the announced three
  // characters stays zero, and the expected string needs its length because it contains null
  // characters.
  const PageDescription cut =
      *PrintUtils::getPageDescription(host.context, {kAbc.compressed.substr(0, 8), 3});
  EXPECT_FALSE(cut.complete);
  EXPECT_EQ(cut.text, std::string("a\0\0", 3));
}

/// Prints blocks with the tickets 41, 42, ..., and fails as told for the second.
class PrintDriver : public testing::Test, print2::PrintContext {
 protected:
  void addBlocks(int count) {
    auto blocks = std::make_unique<QELNutzdatenListe>();
    for (int i = 0; i < count; ++i) {
      blocks->add(std::make_unique<QELErklDaten>());
      blocks->at(i).setNutzdatenTicket(std::to_string(41 + i));
    }
    request.setNutzdaten(std::move(blocks));
  }

  // The fixture goes in as the context, so printNutzdatenBlocks calls back into createPdf below
  // for the blocks it prints. The request keeps its list, so a test can print repeatedly.
  ResultCode print(PrintFlags flags = {}) {
    return printNutzdatenBlocks(request, *this, {}, nullptr, {}, "", varn_21_2017::getValidator(),
                                flags);
  }

  test_support::FakeHost host;
  Request request{"", {.pdfName = "out/erkl.pdf"}};
  // Called for index 1, which is the second block, as the index starts at 0.
  std::function<ResultCode()> second = [] { return ResultCode::kOk; };
  std::vector<std::string> printed;

 private:
  ResultCode createPdf(const Request& /*request*/, print2::IPrintDaten& daten,
                       const print2::ObjectFactory& /*classes*/, const PropertyList& /*properties*/,
                       std::string_view /*pageDescription*/, bool severalBlocks,
                       bool /*passThrough*/) override {
    EXPECT_EQ(severalBlocks, daten.getAnzahl() > 1);
    printed.push_back(daten.getPdfFileName());
    return daten.getIndex() == 1 ? second() : ResultCode::kOk;
  }
};

TEST_F(PrintDriver, GivesEachBlockItsOwnFile) {
  addBlocks(2);
  EXPECT_EQ(print(), ResultCode::kOk);
  EXPECT_EQ(print({.firstBlockOnly = true}), ResultCode::kOk);
  // The names pile up over both runs. With one block to print no ticket is added, though the
  // request holds two.
  EXPECT_THAT(printed, ElementsAre("out\\erkl_41.pdf", "out\\erkl_42.pdf", "out\\erkl.pdf"));
  EXPECT_THAT(host.linesAt(LogLevel::kInfo),
              ElementsAre("Beginne PDF-Erstellung von 2 Nutzdatenbloecken",
                          "Beende PDF-Erstellung: Keine Fehler",
                          "Druck erfolgt nur fuer den ersten von 2 Nutzdatenbloecken",
                          "Beginne PDF-Erstellung von 1 Nutzdatenbloecken",
                          "Beende PDF-Erstellung: Keine Fehler"));
}

TEST_F(PrintDriver, StopsAtTheFirstFailure) {
  addBlocks(3);
  // A returned code is passed on as it is, while a runtime_error becomes kFailed with its text in
  // the log; either way the third block is not tried.
  second = [] { return ResultCode::kPdfNotWritable; };
  EXPECT_EQ(print(), ResultCode::kPdfNotWritable);
  second = []() -> ResultCode { throw std::runtime_error("kaputt"); };
  EXPECT_EQ(print(), ResultCode::kFailed);
  EXPECT_THAT(printed, testing::Not(testing::Contains("out\\erkl_43.pdf")));
  EXPECT_THAT(host.linesAt(LogLevel::kError),
              ElementsAre("Aufruf der PDF-Erstellung ist gescheitert, Fehlercode = 610501004",
                          "Es wurde eine Ausnahme beim Druck erzeugt und gefangen: kaputt"));
  // The closing line is written after an exception too.
  EXPECT_EQ(host.lines.back().text, "Beende PDF-Erstellung: Fehler sind aufgetreten");
}

// A lack of memory, and a pattern that gave no answer, say nothing of the print: they leave it, to
// end the run as a lack of memory and as an internal error.
TEST_F(PrintDriver, LetsPassWhatSaysNothingOfThePrint) {
  // PCRE2's answer where its match limit is reached.
  constexpr int kMatchLimitReached = -47;
  addBlocks(3);
  second = []() -> ResultCode { throw std::bad_alloc(); };
  EXPECT_THROW(print(), std::bad_alloc);
  second = []() -> ResultCode { throw velmorrules_45_0::RegexFailure(kMatchLimitReached); };
  EXPECT_THROW(print(), velmorrules_45_0::RegexFailure);
  EXPECT_THAT(printed, testing::Not(testing::Contains("out\\erkl_43.pdf")));
  // Nothing is logged as an error, as the caller gets the exception itself.
  EXPECT_THAT(host.linesAt(LogLevel::kError), IsEmpty());
}

TEST_F(PrintDriver, NeedsAListThoughItMayBeEmpty) {
  // No addBlocks call has been made yet, so the request has no list at all; that is a failure,
  // while a list of zero blocks is not.
  EXPECT_EQ(print(), ResultCode::kFailed);
  addBlocks(0);
  EXPECT_EQ(print(), ResultCode::kOk);
  EXPECT_THAT(host.linesAt(LogLevel::kError), ElementsAre("Keine Nutzdaten vorhanden"));
}

}  // namespace
}  // namespace varn::qel2
