/*
 * Runs varnhost as a separate process with --pdf and checks its exit status, its messages, the
 * text of the PDF and which files are left behind. Most tests go through the Printing fixture in
 * the same way: prepare files in its directory, run a command line, compare the Outcome, then look
 * at the directory. A prefix to the command sets the conditions, such as a lock, a memory limit,
 * another user or failing allocations. A recurring rule is that a failed print leaves no new file
 * and keeps an earlier one.
 */
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "end_to_end/documents.h"
#include "end_to_end/varnhost_fixture.h"
#include "files/read_file.h"
#include "support/fanning_out.h"
#include "support/pdf_reader.h"
#include "support/table.h"

namespace varn::host {
namespace {

using test_support::Table;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

/// A page description that prints the layout "l0", with the text variable "x" = "x".
std::string printingL0(const std::string& layouts) {
  // The layouts go in as they are, and the run starts at "l0", so they must define it. The
  // variable is one character long, so its length after n doublings is 2^n.
  return "<?xml version='1.0'?><varnprint>"
         "<registrierklasse elementname='T' klassenname='XMLHaruDruckText'/>"
         "<konfigurationen><konfiguration name='swhersteller'>"
         "<komponente name='FormatTemplateRenderer' klassenname='FormatTemplateRendererIndexed'/>"
         "</konfiguration></konfigurationen>"
         "<fixierungen><globalevariablen><variable varname='x' varstringwert='x'/>"
         "</globalevariablen></fixierungen>"
         "<laufdaten><statischerinhalt vorlageRef='l0'/></laufdaten>"
         "<formatvorlagen>" +
         layouts + "</formatvorlagen></varnprint>";
}

class Printing : public VarnhostFixture {
 protected:
  // Joins the pages without a separator, so a test can look for a text without knowing its page.
  std::string printed() const {
    std::string text;
    for (const std::string& page : test_support::readPdfPages(directory.file("out.pdf"))) {
      text += page;
    }
    return text;
  }
};

TEST_F(Printing, ShowsTheExamplesWithTheirTeleNumbers) {
  const Table<Texts> cases = {
      {"valid-vds.xml",
       {"9198 (BY)", "198/123/45675", "Brauerei Weißgerber GmbH & Co. KG", "GmbH und Co. KG",
        "§ 29 Absatz 1 Nummer 1 GewStG (Regelfall)", "1.845.000", "Augsburg", "08421000",
        "München, 14.05.2018", "Seite 1 von"}},
      {"valid-nds.xml --notation nds",
       {"29/815/08158", "12.400.000", "Sachanlagevermögen", "€", "Reußenköge", "Jörgensen"}},
      {"first-registration.xml", {"9198MLLR35", "Müller & Söhne GmbH"}},
  };
  for (const auto& [example, parts] : cases) {
    // Only the directory is quoted, so that the shell splits "valid-nds.xml --notation nds" into a
    // file and its option.
    const Outcome outcome = varnhost("check --pdf out.pdf '" TOBRIX_EXAMPLES "'/" + example);
    ASSERT_EQ(outcome.err, "0: success\n") << example;
    const std::string text = printed();
    // The number is taken from the output of the same run, not from the table; at(0) throws if
    // there is none.
    EXPECT_THAT(text, HasSubstr(elements(outcome.out, "Telenummer").at(0)));
    for (const std::string& part : parts) EXPECT_THAT(text, HasSubstr(part));
    // Three asterisks enclose the marks of drafts and test cases, which a regular print must not
    // bear.
    EXPECT_THAT(text, Not(HasSubstr("***")));
    EXPECT_THAT(otherFiles(), ElementsAre("out.pdf"));
  }
}

// The library goes on after a failed allocation, to crash in a later call where it is not asked.
TEST_F(Printing, EndsAsForLackOfMemoryWhereverThePdfLibraryRunsOutOfIt) {
  // A first run that succeeds counts the library's allocations; the later runs are then starved at
  // each point up to that count.
  const std::string count = directory.file("count");
  ASSERT_THAT(varnhost("check valid.xml --pdf out.pdf", countingAllocations(count, "libhpdf")),
              Ends(0, "0: "));
  const long allocations = std::stol(directory.read("count"));
  // Both files must go, as the directory is expected to be empty after each failing run.
  std::filesystem::remove(count);
  std::filesystem::remove(directory.file("out.pdf"));
  // Without this, a count of zero would skip the loop and let the test pass without trying
  // anything.
  ASSERT_GT(allocations, 100);
  // Ends one short of the count, since a run that is allowed all its allocations would succeed.
  for (long allowed = 0; allowed < allocations; ++allowed) {
    // A run that hangs is ended by timeout, whose own exit status then fails the expectation
    // instead of blocking the test.
    const Outcome outcome = varnhost("check valid.xml --pdf out.pdf",
                                     failingAllocations(allowed, "libhpdf") + "timeout 20");
    EXPECT_THAT(outcome, Ends(2, "610001032: internal error")) << allowed;
    EXPECT_THAT(outcome.err, HasSubstr("error: not enough memory\n")) << allowed;
    EXPECT_THAT(otherFiles(), IsEmpty()) << allowed;
  }
}

// One allocation that fails, where the others still succeed, is a lack of memory too, and said as
// one: as zlib unpacks the template or packs the PDF's streams, and where the PDF library goes on
// without what it asked for, to report another error later or none.
TEST_F(Printing, EndsAsForLackOfMemoryWhereOneAllocationOfThePrintFails) {
  const std::string command =
      "check '" TOBRIX_EXAMPLES "'/valid-vds.xml --write out.xml --pdf out.pdf";
  // The library, the fewest allocations that it makes, and every how many of them fails.
  for (const auto& [library, least, stride] :
       Table<long, long>{{"libz", 5, 1}, {"libhpdf", 100, 7}}) {
    const std::string count = directory.file("count");
    ASSERT_THAT(varnhost(command, countingAllocations(count, library)), Ends(0, "0: ")) << library;
    const long allocations = std::stol(directory.read("count"));
    for (const std::string name : {"count", "out.xml", "out.pdf"}) {
      std::filesystem::remove(directory.file(name));
    }
    ASSERT_GT(allocations, least) << library;
    for (long number = 0; number < allocations; number += stride) {
      const Outcome outcome =
          varnhost(command, failingOneAllocation(number, library) + "timeout 20");
      EXPECT_THAT(outcome.err, Not(HasSubstr("bad_alloc"))) << library << " " << number;
      EXPECT_THAT(outcome, Ends(2, "610001032: internal error")) << library << " " << number;
      EXPECT_THAT(outcome.err, HasSubstr("print: Nicht genuegend Arbeitsspeicher"))
          << library << " " << number;
      // Covers out.xml too: a failed print must not leave the declaration written by --write
      // behind.
      EXPECT_THAT(otherFiles(), IsEmpty()) << library << " " << number;
    }
  }
}

TEST_F(Printing, PrintsADeclarationWithErrorsOnlyAsADraft) {
  // Errors in the declaration end with status 1 and no PDF. With --preview the status stays 1, but
  // a marked PDF is made.
  EXPECT_THAT(varnhost("check faulty.xml --pdf out.pdf"), Ends(1, "610001002"));
  EXPECT_THAT(otherFiles(), IsEmpty());

  EXPECT_THAT(varnhost("check faulty.xml --pdf out.pdf --preview --test-case"),
              Ends(1, "610001002"));
  EXPECT_THAT(printed(), testing::AllOf(HasSubstr("*** Entwurf ***"), HasSubstr("*** Testfall ***"),
                                        HasSubstr("Gemeinde 2")));
}

TEST_F(Printing, FollowsAnExternalTemplate) {
  std::string layout = readFile(TOBRIX_PRINT_TEMPLATE);
  const std::string label = ">Telenummer<";
  // If the template lacked the label, find would return npos and replace would throw, so the test
  // cannot pass with an unchanged template.
  directory.write("own.xml", layout.replace(layout.find(label), label.size(), ">Rufzeichen<"));

  EXPECT_THAT(varnhost("check valid.xml --pdf out.pdf --template own.xml"), Ends(0, "0: "));
  EXPECT_THAT(printed(), HasSubstr("Rufzeichen"));
}

TEST_F(Printing, PrintsToADeviceThatOthersUseAtTheSameTime) {
  // flock holds a lock on /dev/null while varnhost runs. A regular file locked in this way is
  // refused, as a later test shows, but a device must still be printed to.
  EXPECT_THAT(varnhost("check valid.xml --pdf /dev/null", "flock /dev/null"), Ends(0, "0: "));
}

TEST_F(Printing, PrintsToADeviceThatItMayWriteButNotRead) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may make a device and run as another user";
  const std::string device = directory.file("device");
  // Another name of /dev/null.
  if (::mknod(device.c_str(), S_IFCHR | 0222, ::makedev(1, 3)) != 0) {
    GTEST_SKIP() << "this process may not make a device";
  }
  // mknod is subject to the umask: with 022, the mode 0222 would become 0200 and shut the other
  // user out. chmod sets it exactly.
  ASSERT_EQ(::chmod(device.c_str(), 0222), 0);
  // The other user needs the right to pass through the directory to reach the device by name.
  std::filesystem::permissions(directory.path(), std::filesystem::perms::others_exec,
                               std::filesystem::perm_options::add);
  EXPECT_THAT(varnhost("check valid.xml --pdf device", kAsOtherUser), Ends(0, "0: "));
}

TEST_F(Printing, NeitherWaitsForNorWritesToAPipe) {
  // Opening a pipe to write normally blocks until a reader comes, and none does here. The timeout
  // below turns such a wait into a failure.
  ASSERT_EQ(::mkfifo(directory.file("pipe").c_str(), 0600), 0);
  const Table<std::string, std::string> cases = {
      {"--write pipe", "610001001", "pipe: neither a regular file nor a device"},
      {"--pdf pipe", "610501004", "PDF-Datei fuer Ausdruck kann nicht beschrieben werden: pipe"},
      {"--pdf out.pdf --template pipe", "610001001", "error: pipe: not a regular file"},
  };
  for (const auto& [options, lastLine, reason] : cases) {
    const Outcome outcome = varnhost("check valid.xml " + options, "timeout 20");
    EXPECT_THAT(outcome, Ends(2, lastLine)) << options;
    EXPECT_THAT(outcome.err, HasSubstr(reason)) << options;
  }
  // The third case names out.pdf as well, which must not have been made when the template is
  // refused.
  EXPECT_THAT(otherFiles(), ElementsAre("pipe"));
}

TEST_F(Printing, LeavesAnEarlierPdfAsItWasWhenItFails) {
  directory.write("out.pdf", "earlier");
  directory.write("broken.xml", "<?xml version='1.0'?><varnprint>");
  // Within the limit on what is read, beyond the memory that is left to read it into.
  std::filesystem::resize_file(directory.write("huge.xml", ""), 1000 << 20);
  // Each row holds the options, what precedes the command, the start of the last line and the
  // reason. "ulimit -f 2;" ends in a semicolon because it is a shell builtin that limits what the
  // shell starts afterwards, while flock takes the command as its arguments.
  Table<std::string, std::string, std::string> cases = {
      {"--pdf out.pdf --template broken.xml", "", "610001001", "Druckvorlage ist fehlerhaft"},
      {"--pdf out.pdf --template missing.xml", "", "610001001",
       "error: missing.xml: No such file or directory\n"},
      {"--pdf missing/out.pdf", "", "610501004", "kann nicht angelegt werden: missing/out.pdf\n"},
      {"--pdf .", "", "610501004", "kann nicht beschrieben werden"},
      {"--pdf out.pdf", "flock out.pdf", "610501004", "kann nicht beschrieben werden"},
      {"--pdf out.pdf", "ulimit -f 2;", "610501004", "kann nicht geschrieben werden"},
      {"--pdf out.pdf --takeover", "", "varnhost", "TobrixDueWym may not be printed"},
  };
  // The case needs a failed allocation to be reported as an exception, which not every build does.
  if (kLackOfMemoryThrows) {
    cases.emplace_back("--pdf out.pdf --template huge.xml", memoryLimit(800), "610001032",
                       "print: Nicht genuegend Arbeitsspeicher");
  }
  if (canTrace()) {
    // The check before printing says why. Only the calls that name the PDF fail, as they would
    // where it is the one file too many: reading the declaration needs more descriptors. A name
    // that is free is looked at, as no file is made there.
    for (const std::string name : {"out.pdf", "new.pdf"}) {
      cases.emplace_back(
          "--pdf " + name,
          underStrace("-o /dev/null -P " + name +
                      " -e trace=openat,faccessat,faccessat2,newfstatat"
                      " -e inject=openat,faccessat,faccessat2,newfstatat:error=EMFILE"),
          "610501004", "error: " + name + ": Too many open files\n");
    }
  }
  for (const auto& [options, before, lastLine, reason] : cases) {
    const Outcome outcome = varnhost("check valid.xml " + options, before);
    EXPECT_THAT(outcome, Ends(2, lastLine)) << options;
    EXPECT_THAT(outcome.err, HasSubstr(reason)) << options;
    // Holds also for the rows that name another output. Together with the list of files below, it
    // shows that neither a partial PDF nor a temporary file remains.
    EXPECT_EQ(directory.read("out.pdf"), "earlier") << options;
    EXPECT_THAT(otherFiles(), ElementsAre("broken.xml", "huge.xml", "out.pdf")) << options;
  }
}

TEST_F(Printing, SaysWhyATemplateCannotBeReached) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may run as another user";
  // A link to itself, which cannot be resolved and makes the system report too many levels.
  std::filesystem::create_symlink("loop", directory.file("loop"));
  std::filesystem::create_directory(directory.file("private"));
  directory.write("private/own.xml", readFile(TOBRIX_PRINT_TEMPLATE));
  // Closes the inner directory to all but its owner, while the outer one is opened for passing
  // through. The refusal thus comes from "private" and not from a directory above it.
  std::filesystem::permissions(directory.file("private"), std::filesystem::perms::owner_all);
  std::filesystem::permissions(directory.path(), std::filesystem::perms::others_exec,
                               std::filesystem::perm_options::add);
  const Table<std::string, std::string> cases = {
      {"loop", "", "loop: Too many levels of symbolic links"},
      {"private/own.xml", kAsOtherUser, "private/own.xml: Permission denied"},
  };
  for (const auto& [name, before, reason] : cases) {
    const Outcome outcome = varnhost("check valid.xml --pdf /dev/null --template " + name, before);
    EXPECT_THAT(outcome, Ends(2, "610001001: ")) << name;
    EXPECT_THAT(outcome.err, HasSubstr("error: " + reason + "\n")) << name;
  }
}

TEST_F(Printing, RefusesATemplateThatAsksForWorkWithoutMeasure) {
  using test_support::fanningOut;
  // Small templates that multiply: 11 levels of 10 calls each make 10^11 texts, 30 levels of 2
  // make 2^30, and 30 doublings of one character make a text of 1,073,741,824 bytes.
  for (const std::string& layouts : {
           fanningOut(11, 10, "", "<T>x</T>"),                         // 10^11 texts
           fanningOut(30, 2, "", "<T>x</T>"),                          // 2^30 texts
           fanningOut(30, 1, test_support::kDoubling, "<T>${x}</T>"),  // a text of 2^30 bytes
       }) {
    directory.write("hostile.xml", printingL0(layouts));
    // The limits on memory and time are a backstop. The refusal must come from the count of work
    // units, as the message checked below proves.
    const Outcome outcome = varnhost("check valid.xml --pdf out.pdf --template hostile.xml",
                                     memoryLimit(2000) + "timeout 60");
    EXPECT_THAT(outcome, Ends(2, "610001001")) << layouts.size();
    EXPECT_THAT(outcome.err, HasSubstr("Arbeitseinheiten")) << layouts.size();
    EXPECT_THAT(otherFiles(), ElementsAre("hostile.xml"));
  }
}

// The second costs the most for each value: each establishment has a heading for one.
TEST_F(Printing, PrintsTheLargestDeclarationsInFull) {
  constexpr int kLast = 99'999;
  test_support::DeclarationBuilder alone(kLast);
  // Takes three fields from each establishment, which makes the declaration faulty. That is why
  // its row needs --preview and expects status 1.
  for (int usb = 1; usb <= kLast; ++usb) {
    alone.remove("4101009", {usb}).remove("4101103", {usb}).remove("4101003", {usb});
  }
  const Table<std::string, int, std::string> cases = {
      {test_support::DeclarationBuilder(kLast).vds(), "", 0, "0: success"},
      {alone.vds(), "--preview", 1, "610001002"},
  };
  for (const auto& [xml, options, status, lastLine] : cases) {
    directory.write("large.xml", xml);
    // Both cases print to the same file, so going on after a failure could read the PDF of the
    // case before.
    ASSERT_THAT(varnhost("check large.xml --pdf out.pdf " + options), Ends(status, lastLine));
    const std::string file = directory.file("out.pdf");
    // Expanded by the shell to the page count that pdfinfo reports. With 1200 pages, pdftotext
    // starts at page 1199, so only the last two are converted; finding the last municipality there
    // shows that the print reached its end.
    const std::string pages = "$(pdfinfo '" + file + "' | sed -n 's/^Pages: *//p')";
    EXPECT_THAT(test_support::outputOf("pdftotext -f $((" + pages + " - 1)) '" + file + "' -"),
                HasSubstr("Gemeinde 99999"));
  }
}

}  // namespace
}  // namespace varn::host
