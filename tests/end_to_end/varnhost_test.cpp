#include <algorithm>
#include <array>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>

#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include "end_to_end/documents.h"
#include "end_to_end/small_file_system.h"
#include "end_to_end/varnhost_fixture.h"
#include "files/read_file.h"
#include "support/declaration_builder.h"
#include "support/encoded.h"
#include "support/pdf_reader.h"
#include "support/table.h"

namespace varn::host {
namespace {

using test_support::Table;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

using Varnhost = VarnhostFixture;

/// Whether the system's loader ended the run before the command started, as it does where it
/// cannot map the libraries, make the first thread or allocate for either.
bool endedInTheLoader(const Outcome& outcome) {
  return outcome.status == 127 &&
         (outcome.err.find("error while loading shared libraries") != std::string::npos ||
          outcome.err.find("cannot allocate TLS data structures") != std::string::npos ||
          outcome.err.starts_with("Fatal glibc error: cannot allocate memory"));
}

TEST_F(Varnhost, AcceptsTheValidExamplesWithoutAWarning) {
  for (const std::string example :
       {"valid-vds.xml", "valid-nds.xml --notation nds", "first-registration.xml"}) {
    const Outcome outcome = varnhost("check '" TOBRIX_EXAMPLES "'/" + example);
    EXPECT_EQ(outcome.status, 0) << example;
    EXPECT_EQ(outcome.err, "0: success\n") << example;
    EXPECT_THAT(outcome.out, StartsWith("<?xml")) << example;
    EXPECT_THAT(outcome.out, HasSubstr("<Telenummer>")) << example;
    EXPECT_THAT(outcome.out, EndsWith("</VarnBearbeiteVorgang>\n")) << example;
  }
}

TEST_F(Varnhost, FindsTheFourMistakesOfTheExample) {
  const Outcome outcome = varnhost("check '" TOBRIX_EXAMPLES "/mistakes.xml'");
  EXPECT_THAT(outcome, Ends(1, "610001002: the declaration has errors"));
  EXPECT_THAT(elements(outcome.out, "Feldidentifikator"),
              testing::UnorderedElementsAre("StNr", "4101008", "4101003", "4101103"));
}

TEST_F(Varnhost, PassesEachOptionOn) {
  directory.write("earlier.xml", kEarlierResult);
  const Table<int, std::string, Texts> cases = {
      {"faulty.xml", 1, "610001002", {"41030", "41220"}},
      {"- <faulty.xml", 1, "610001002", {"41030", "41220"}},
      {"faulty.xml --max-errors 1", 1, "610001002", {"41030"}},
      {"faulty.xml --max-errors 08", 1, "610001002", {"41030", "41220"}},
      {"faulty.xml --max-errors 0", 1, "610001002", {}},
      {"faulty.xml --result-in earlier.xml", 1, "610001002", {"früher", "41030", "41220"}},
      {"valid.xml --authenticated", 1, "610001002", {"10442"}},
      {"valid.xml --notation vds", 0, "0", {}},
      {"valid.xml --notation nds", 2, "610301006", {}},
      {"valid.xml --test-case --test-date 20170315120000", 0, "0", {}},
      {"valid.xml --test-date 20170315120000", 2, "610001019", {}},
      {"valid.xml --test-case --test-date 2017", 2, "610001861", {}},
  };
  for (const auto& [arguments, status, code, ids] : cases) {
    const Outcome outcome = varnhost("check " + arguments);
    EXPECT_THAT(outcome, Ends(status, code + ": ")) << arguments;
    EXPECT_EQ(errorIds(outcome.out), ids) << arguments;
    EXPECT_EQ(outcome.out.empty(), status == 2) << arguments;
  }
  EXPECT_THAT(
      elements(varnhost("check valid.xml --result-in earlier.xml --max-hints 1").out, "Text"),
      ElementsAre("eins"));
}

TEST_F(Varnhost, TakesTheFindingsOfAnEarlierResultAsTheyAreWritten) {
  for (const auto& [written, text] :
       Table<std::string>{{"<![CDATA[a & b]]>", "a &amp; b"},
                          {"a &amp; b", "a &amp; b"},
                          {"<![CDATA[<&lt;>]]>", "&lt;&amp;lt;&gt;"}}) {
    directory.write("earlier.xml", "<VarnBearbeiteVorgang><Hinweis><Text>" + written +
                                       "</Text></Hinweis></VarnBearbeiteVorgang>");
    const Outcome outcome = varnhost("check valid.xml --result-in earlier.xml");
    EXPECT_THAT(outcome, Ends(0, "0: ")) << written;
    EXPECT_THAT(outcome.out, HasSubstr("<Text>" + text + "</Text>")) << written;
  }
}

// The plug-in takes a backslash in any name for a slash; the command passes on only the PDF's and
// the template's.
TEST_F(Varnhost, TakesABackslashInANameAsItIsButInThoseOfThePdfAndTheTemplate) {
  std::filesystem::create_directory(directory.file("sub"));
  directory.write("in\\put.xml", directory.read("valid.xml"));
  directory.write("ear\\lier.xml",
                  "<VarnBearbeiteVorgang><Hinweis><Text>t</Text></Hinweis></VarnBearbeiteVorgang>");
  directory.write("tem\\plate.xml", readFile(TOBRIX_PRINT_TEMPLATE));
  std::filesystem::copy_file(TOBRIX_PLUGIN, directory.file("plug\\in.so"));
  const Outcome taken = varnhost(
      "--plugin 'plug\\in.so' check 'in\\put.xml' --result-in 'ear\\lier.xml' --write "
      "'w\\ritten.xml'");
  EXPECT_THAT(taken, Ends(0, "0: "));
  EXPECT_THAT(directory.read("w\\ritten.xml"), EndsWith("</Nutzdatenblock>"));

  EXPECT_THAT(varnhost("check valid.xml --pdf 'sub\\out.pdf'"), Ends(0, "0: "));
  EXPECT_THAT(directory.read("sub/out.pdf"), StartsWith("%PDF-"));
  // The template is looked for as "tem/plate.xml", which is not there, and that is said.
  const Outcome refused = varnhost("check valid.xml --pdf out.pdf --template 'tem\\plate.xml'");
  EXPECT_THAT(refused, Ends(2, "610001001: "));
  EXPECT_THAT(refused.err, HasSubstr("error: tem/plate.xml: No such file or directory\n"));
  EXPECT_THAT(refused.err, Not(HasSubstr("fehlerhaft")));
}

// The names that the system's own links show for a pipe or a removed file lead nowhere, but the
// links do.
TEST_F(Varnhost, ReadsThroughTheSystemsOwnLinks) {
  for (const auto& [arguments, before] : Table<std::string>{
           {"/dev/stdin <valid.xml", ""},
           {"/dev/stdin", "cat valid.xml |"},
           {"/proc/self/fd/3 3<valid.xml", ""},
           {"/proc/self/fd/3", "cp valid.xml gone.xml && exec 3<gone.xml && rm gone.xml &&"},
           {"valid.xml --result-in /dev/stdin", "echo '<VarnBearbeiteVorgang/>' |"}}) {
    EXPECT_THAT(varnhost("check " + arguments, before), Ends(0, "0: ")) << arguments;
  }
}

TEST_F(Varnhost, ListsTwentyOfAKindWhereItsMaximumIsNegative) {
  test_support::DeclarationBuilder errors(25);
  for (int usb = 1; usb <= 25; ++usb) errors.remove("4101103", {usb});
  directory.write("errors.xml", errors.vds());
  std::string hints;
  for (int i = 0; i < 25; ++i) hints += "<Hinweis><Text>" + std::to_string(i) + "</Text></Hinweis>";
  directory.write("hints.xml", "<VarnBearbeiteVorgang>" + hints + "</VarnBearbeiteVorgang>");
  const Table<std::string, std::size_t> cases = {
      {"errors.xml --max-errors -1", "FehlerRegelpruefung", 20},
      {"errors.xml --max-errors=-2147483648", "FehlerRegelpruefung", 20},
      {"errors.xml --max-errors 21", "FehlerRegelpruefung", 21},
      {"valid.xml --result-in hints.xml --max-hints -1", "Hinweis", 20},
      {"valid.xml --result-in hints.xml --max-hints 21", "Hinweis", 21},
  };
  for (const auto& [arguments, kind, count] : cases) {
    EXPECT_EQ(elements(varnhost("check " + arguments).out, kind).size(), count) << arguments;
  }
}

TEST_F(Varnhost, RefusesAHeaderValueThatWouldTakeThePlaceOfAnother) {
  std::string xml = test_support::DeclarationBuilder().vds();
  directory.write("inside.xml", xml.insert(xml.find("</AbsOrt>"), "<AbsName>Fremd</AbsName>"));
  const Outcome outcome = varnhost("check inside.xml");
  EXPECT_THAT(outcome, Ends(2, "610301006: "));
  EXPECT_THAT(outcome.err, HasSubstr("Element AbsName darf nicht verschachtelt werden"));
  EXPECT_EQ(outcome.out, "");
}

TEST_F(Varnhost, ReadsALongDeclarationFromAPipe) {
  directory.write("long.xml", test_support::DeclarationBuilder(1000).vds());
  EXPECT_THAT(varnhost("check -", "cat long.xml |"), Ends(0, "0: "));
}

TEST_F(Varnhost, LogsAsMuchAsItIsTold) {
  const auto log = [&](const std::string& options) {
    return varnhost("check valid.xml " + options).err;
  };
  EXPECT_THAT(log("--log-level 2"), HasSubstr("info: {{ Einstieg"));
  EXPECT_THAT(log("--log-level 2"), Not(HasSubstr("debug: ")));
  EXPECT_THAT(log("--log-level 1 --takeover"), HasSubstr("TobrixDueWym-Verarbeitung"));
  EXPECT_THAT(log("--log-level 0"), Not(HasSubstr("trace: QEL")));
  EXPECT_THAT(log("--log-level 0 --debug-rules"), HasSubstr("trace: QEL"));
  // The print's lines that are laid out with tabs keep them; other control characters are escaped.
  EXPECT_THAT(log("--log-level 1 --pdf out.pdf"), HasSubstr("\t:\t"));
}

TEST_F(Varnhost, WritesTheEnrichedDeclarationOnlyWhole) {
  directory.write("out.xml", "earlier");
  EXPECT_THAT(varnhost("check faulty.xml --write out.xml"), Ends(1, "610001002"));
  const Outcome outcome = varnhost("check valid.xml --write out.xml", "ulimit -f 1;");
  EXPECT_THAT(outcome, Ends(2, "610001001: "));
  EXPECT_THAT(outcome.err,
              HasSubstr("error: the declaration cannot be written to out.xml: File too large"));
  EXPECT_EQ(directory.read("out.xml"), "earlier");
  EXPECT_THAT(otherFiles(), ElementsAre("out.xml"));

  const Outcome written = varnhost("check valid.xml --write out.xml");
  EXPECT_THAT(written, Ends(0, "0: "));
  EXPECT_THAT(elements(directory.read("out.xml"), "TeleNummer"),
              ElementsAre(elements(written.out, "Telenummer").at(0)));
}

TEST_F(Varnhost, PutsTheWrittenDeclarationInPlaceOnlyOnceThePrintHasSucceeded) {
  // Room for the written declaration, none for the PDF, in blocks of 512 bytes (dash) or of 1024
  // (bash).
  const std::string limit = "ulimit -f 6;";
  ASSERT_THAT(varnhost("check valid.xml --write w.xml", limit), Ends(0, "0: "));
  ASSERT_LE(directory.read("w.xml").size(), 6 * 512);

  directory.write("w.xml", "earlier declaration");
  directory.write("p.pdf", "earlier print");
  const Outcome failed = varnhost("check valid.xml --write w.xml --pdf p.pdf", limit);
  EXPECT_THAT(failed, Ends(2, "610501004: "));
  EXPECT_THAT(failed.err, HasSubstr("p.pdf: File too large"));
  EXPECT_EQ(directory.read("w.xml"), "earlier declaration");
  EXPECT_EQ(directory.read("p.pdf"), "earlier print");
  EXPECT_THAT(otherFiles(), ElementsAre("p.pdf", "w.xml"));

  // Nor is the PDF replaced where the declaration cannot be written.
  std::filesystem::create_directory(directory.file("dir"));
  const Outcome refused = varnhost("check valid.xml --write dir --pdf p.pdf");
  EXPECT_THAT(refused, Ends(2, "610001001: "));
  EXPECT_THAT(refused.err, HasSubstr("error: the declaration cannot be written to dir: Is a"));
  EXPECT_EQ(directory.read("p.pdf"), "earlier print");
  std::filesystem::remove(directory.file("dir"));

  const Outcome written = varnhost("check valid.xml --write w.xml --pdf p.pdf");
  EXPECT_THAT(written, Ends(0, "0: "));
  EXPECT_THAT(elements(directory.read("w.xml"), "TeleNummer"),
              ElementsAre(elements(written.out, "Telenummer").at(0)));
  EXPECT_THAT(directory.read("p.pdf"), StartsWith("%PDF-"));
  EXPECT_GT(directory.read("p.pdf").size(), 6 * 1024);
  EXPECT_THAT(otherFiles(), ElementsAre("p.pdf", "w.xml"));
}

TEST_F(Varnhost, WritesInPlaceWhatItMayNotReplaceAndPutsTheOldBackIfTheNewDoesNotFit) {
  const std::string linked = directory.write("out.xml", "earlier");
  std::filesystem::create_hard_link(linked, directory.file("link.xml"));
  EXPECT_THAT(varnhost("check valid.xml --write out.xml", "ulimit -f 1;"), Ends(2, "610001001"));
  EXPECT_EQ(directory.read("out.xml"), "earlier");
  EXPECT_EQ(directory.read("link.xml"), "earlier");

  if (::geteuid() != 0) GTEST_SKIP() << "only root may run varnhost as another user";
  // The other user may write the file, but may make no new one beside it.
  std::filesystem::remove(directory.file("link.xml"));
  ASSERT_EQ(::chown(linked.c_str(), kOtherUser, kOtherUser), 0);
  std::filesystem::permissions(directory.path(), std::filesystem::perms::others_exec,
                               std::filesystem::perm_options::add);
  const Outcome outcome = varnhost("check valid.xml --write out.xml", kAsOtherUser);
  EXPECT_THAT(outcome, Ends(0, "0: "));
  EXPECT_THAT(elements(directory.read("out.xml"), "TeleNummer"),
              ElementsAre(elements(outcome.out, "Telenummer").at(0)));
  EXPECT_THAT(otherFiles(), ElementsAre("out.xml"));
}

TEST_F(Varnhost, WritesAndPrintsWhereALinkLeadsThoughNoFileIsThereYet) {
  for (const auto& [option, start] : Table<std::string>{{"--write", "<"}, {"--pdf", "%PDF-"}}) {
    // Each link is read from its own directory: "out" leads to "to/final".
    std::filesystem::create_directory(directory.file("to"));
    std::filesystem::create_symlink("to/next", directory.file("out"));
    std::filesystem::create_symlink("final", directory.file("to/next"));

    EXPECT_THAT(varnhost("check valid.xml " + option + " out"), Ends(0, "0: ")) << option;
    EXPECT_TRUE(std::filesystem::is_symlink(directory.file("out"))) << option;
    EXPECT_TRUE(std::filesystem::is_symlink(directory.file("to/next"))) << option;
    EXPECT_THAT(directory.read("to/final"), StartsWith(start)) << option;

    std::filesystem::remove_all(directory.file("to"));
    std::filesystem::remove(directory.file("out"));
  }
}

TEST_F(Varnhost, RefusesToWriteOneFileTwiceOrOverTheFileOfAStandardStream) {
  const auto prepare = [&] {
    for (const std::string& name : otherFiles()) std::filesystem::remove_all(directory.file(name));
    const std::string out = directory.write("out.xml", "earlier");
    std::filesystem::create_hard_link(out, directory.file("hard.xml"));
    std::filesystem::create_symlink("out.xml", directory.file("soft.xml"));
    std::filesystem::create_directory(directory.file("sub"));
    directory.write("log.txt", "before\n");
  };
  const Table<std::string, std::string> cases = {
      {"--write out.xml --pdf out.xml", "", "--write out.xml and --pdf out.xml are one file"},
      {"--write new --pdf new", "", "--write new and --pdf new are one file"},
      {"--write out.xml --pdf hard.xml", "", "--write out.xml and --pdf hard.xml are one file"},
      {"--write soft.xml --pdf out.xml", "", "--write soft.xml and --pdf out.xml are one file"},
      {"--write new --pdf ./new", "", "--write new and --pdf ./new are one file"},
      {"--write sub/../new --pdf new", "", "--write sub/../new and --pdf new are one file"},
      {"--write sub/new --pdf 'sub\\new'", "", "--write sub/new and --pdf sub\\new are one file"},
      {"--write /dev/stdout", "", "--write /dev/stdout is the file of standard output"},
      {"--pdf /dev/stdout >>log.txt", "", "--pdf /dev/stdout is the file of standard output"},
      {"--write log.txt >>log.txt", "", "--write log.txt is the file of standard output"},
      {"--pdf /dev/stderr", "", "--pdf /dev/stderr is the file of standard error"},
      {"--write /dev/stdout >&3", "exec 3>gone.txt && rm gone.txt &&",
       "--write /dev/stdout is the file of standard output"},
  };
  for (const auto& [arguments, before, reason] : cases) {
    prepare();
    const Outcome outcome = varnhost("check valid.xml " + arguments, before);
    EXPECT_THAT(outcome, Ends(2, "610001001: ")) << arguments;
    EXPECT_THAT(outcome.err, HasSubstr("error: " + reason + "\n")) << arguments;
    EXPECT_THAT(outcome.out, IsEmpty()) << arguments;
    EXPECT_EQ(directory.read("out.xml"), "earlier") << arguments;
    EXPECT_EQ(directory.read("log.txt"), "before\n") << arguments;
    EXPECT_THAT(otherFiles(), ElementsAre("hard.xml", "log.txt", "out.xml", "soft.xml", "sub"))
        << arguments;
  }

  // A device takes whatever it is given.
  for (const std::string arguments :
       {"--write /dev/null --pdf /dev/null", "--write /dev/stdout >/dev/null",
        "--pdf /dev/stderr 2>/dev/null"}) {
    EXPECT_EQ(varnhost("check valid.xml " + arguments).status, 0) << arguments;
  }
}

TEST_F(Varnhost, RefusesToWriteOverAFileThatItReads) {
  const std::string declaration = directory.read("valid.xml");
  const std::string layout = readFile(TOBRIX_PRINT_TEMPLATE);
  const auto prepare = [&] {
    for (const std::string& name : otherFiles()) std::filesystem::remove_all(directory.file(name));
    directory.write("valid.xml", declaration);
    std::filesystem::create_hard_link(directory.file("valid.xml"), directory.file("hard.xml"));
    directory.write("copy.xml", declaration);
    directory.write("t.xml", layout);
    std::filesystem::create_symlink("t.xml", directory.file("soft.xml"));
    std::filesystem::create_directory(directory.file("sub"));
    directory.write("sub/t.xml", layout);
    // The name that the command finds; the template is read from "sub/t.xml".
    directory.write("sub\\t.xml", "");
    directory.write("r.xml", kEarlierResult);
    directory.write("-", "not the declaration");
    // Written in place, as a second name makes it, a plug-in that is loaded is torn from under
    // the command.
    std::filesystem::copy_file(TOBRIX_PLUGIN, directory.file("plugin.so"));
    std::filesystem::create_hard_link(directory.file("plugin.so"), directory.file("plugin2.so"));
  };
  // Every file below the directory, by name, with the content that it leads to.
  const auto contents = [&] {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(directory.path())) {
      if (!entry.is_regular_file()) continue;
      const std::string name = entry.path().lexically_relative(directory.path());
      files[name] = directory.read(name);
    }
    return files;
  };
  // The files that came, went or changed.
  const auto changedSince = [&](const std::map<std::string, std::string>& before) {
    const std::map<std::string, std::string> now = contents();
    std::set<std::string> names;
    for (const auto& [one, other] : {std::pair(&before, &now), std::pair(&now, &before)}) {
      for (const auto& [name, content] : *one) {
        if (!other->contains(name) || other->at(name) != content) names.insert(name);
      }
    }
    return names;
  };

  const Table<std::string> refused = {
      {"valid.xml --write valid.xml", "--write valid.xml and the declaration valid.xml"},
      {"./valid.xml --write valid.xml", "--write valid.xml and the declaration ./valid.xml"},
      {"valid.xml --write hard.xml", "--write hard.xml and the declaration valid.xml"},
      {"/dev/stdin --write valid.xml <valid.xml",
       "--write valid.xml and the declaration /dev/stdin"},
      {"- --write valid.xml <valid.xml", "--write valid.xml and the declaration on standard input"},
      {"- --pdf hard.xml <valid.xml", "--pdf hard.xml and the declaration on standard input"},
      {"valid.xml --pdf valid.xml", "--pdf valid.xml and the declaration valid.xml"},
      {"valid.xml --template t.xml --pdf out.pdf --write t.xml",
       "--write t.xml and --template t.xml"},
      {"valid.xml --template t.xml --pdf t.xml", "--pdf t.xml and --template t.xml"},
      {"valid.xml --template soft.xml --pdf t.xml", "--pdf t.xml and --template soft.xml"},
      {"valid.xml --template 'sub\\t.xml' --pdf sub/t.xml",
       "--pdf sub/t.xml and --template sub\\t.xml"},
      {"valid.xml --result-in r.xml --pdf r.xml", "--pdf r.xml and --result-in r.xml"},
      {"valid.xml --result-in r.xml --write ./r.xml", "--write ./r.xml and --result-in r.xml"},
      {"valid.xml --plugin ./plugin.so --write plugin.so",
       "--write plugin.so and the plug-in ./plugin.so"},
      {"valid.xml --plugin plugin.so --pdf plugin2.so",
       "--pdf plugin2.so and the plug-in plugin.so"},
  };
  for (const auto& [arguments, files] : refused) {
    prepare();
    const std::map<std::string, std::string> before = contents();
    const Outcome outcome = varnhost("check " + arguments);
    EXPECT_THAT(outcome, Ends(2, "610001001: ")) << arguments;
    EXPECT_THAT(outcome.err, HasSubstr("error: " + files + " are one file\n")) << arguments;
    EXPECT_THAT(outcome.out, IsEmpty()) << arguments;
    EXPECT_THAT(changedSince(before), IsEmpty()) << arguments;
  }

  // A file named "-" is not standard input, and a file of the same content is another file.
  const Table<std::string> allowed = {
      {"- --write ./- <valid.xml", "-"},
      {"valid.xml --write copy.xml", "copy.xml"},
      {"valid.xml --template t.xml --pdf sub/t.xml", "sub/t.xml"},
      {"valid.xml --result-in r.xml --write copy.xml", "copy.xml"},
  };
  for (const auto& [arguments, output] : allowed) {
    prepare();
    const std::map<std::string, std::string> before = contents();
    EXPECT_EQ(varnhost("check " + arguments).status, 0) << arguments;
    EXPECT_THAT(changedSince(before), ElementsAre(output)) << arguments;
  }
}

TEST_F(Varnhost, EndsAWriteThatFailsWithItsCodeAndReason) {
  // Links of the system's own may lead to a pipe, or to a file that is no longer in a directory.
  const Table<std::string, std::string> cases = {
      {"/dev/full", "", "/dev/full: No space left on device"},
      {".", "", ".: Is a directory"},
      {"/dev/stdin", "true |", "/dev/stdin: neither a regular file nor a device"},
      {"/proc/self/fd/3", "echo old >gone && exec 3<gone && rm gone &&",
       "/proc/self/fd/3: the file that it leads to has been removed"},
  };
  for (const auto& [target, before, reason] : cases) {
    const Outcome outcome = varnhost("check valid.xml --write " + target, before);
    EXPECT_THAT(outcome, Ends(2, "610001001: printing or writing back")) << target;
    EXPECT_THAT(outcome.err, HasSubstr("error: the declaration cannot be written to " + reason));
  }
  EXPECT_THAT(otherFiles(), IsEmpty());
}

TEST_F(Varnhost, ShowsTheControlCharactersOfANameEscapedInEveryMessage) {
  // A name as given in the shell, and what the message shows of it.
  const Table<std::string> cases = {
      {"check valid.xml --write 'missing/x\n0: success'",
       "error: the declaration cannot be written to missing/x\\n0: success: No such file"},
      {"check valid.xml --pdf 'missing/\x1b[2J\n.pdf'",
       "error: missing/\\x1b[2J\\n.pdf: No such file or directory\n"
       "error: PDF-Datei fuer Ausdruck kann nicht angelegt werden: missing/\\x1b[2J\\n.pdf\n"},
      {"check 'missing\r.xml'", "error: missing\\r.xml: No such file or directory\n"},
      {"check valid.xml --result-in 'missing\x7f'", "error: missing\\x7f: No such file"},
      {"check valid.xml --write 'out\t' --pdf 'out\t'",
       "error: --write out\\t and --pdf out\\t are one file\n"},
      {"check valid.xml --pdf out.pdf --template 'missing\x01'",
       "error: missing\\x01: No such file or directory\n"},
      {"--plugin 'missing\x02' check valid.xml", "cannot load the plug-in: ./missing\\x02: "},
      // A C1 control, raw (CSI to a terminal that takes 8-bit controls) and in UTF-8; bytes that
      // are no UTF-8; text that turns the line around or ends it; an umlaut, which stays.
      {"check 'missing\x9b\x85\xff.xml'", "error: missing\\x9b\\x85\\xff.xml: No such file"},
      {"check valid.xml --result-in 'x\xc2\x9b"
       "2J'",
       "error: x\\xc2\\x9b2J: No such file"},
      {"check valid.xml --write 'missing/\u202Elmx.fdp\u2028'",
       "missing/\\xe2\\x80\\xaelmx.fdp\\xe2\\x80\\xa8: No such file"},
      {"check valid.xml --pdf 'missing/\u2066\u2029\xe0\x80\x80.pdf'",
       "error: missing/\\xe2\\x81\\xa6\\xe2\\x80\\xa9\\xe0\\x80\\x80.pdf: No such file"},
      {"check 'm\u00fcssing.xml'", "error: m\u00fcssing.xml: No such file"},
  };
  const auto isControl = [](char byte) { return (byte >= 0 && byte < ' ') || byte == '\x7f'; };
  for (const auto& [arguments, shown] : cases) {
    const Outcome outcome = varnhost(arguments);
    EXPECT_EQ(outcome.status, 2) << shown;
    EXPECT_THAT(outcome.err, HasSubstr(shown));
    std::string err = outcome.err;
    std::erase(err, '\n');
    EXPECT_TRUE(std::ranges::none_of(err, isControl)) << outcome.err;
    for (const std::string raw : {"\x9b", "\x85", "\xff", "\u202E", "\u2028", "\u2066", "\u2029"}) {
      EXPECT_THAT(err, Not(HasSubstr(raw))) << shown;
    }
  }
  EXPECT_THAT(otherFiles(), IsEmpty());
}

// The parser quotes the byte that it complains of as a text of its own, which a zero byte ends.
TEST_F(Varnhost, ShowsAZeroByteThatAMessageQuotes) {
  using namespace std::string_literals;
  directory.write("zero.xml", "<?xml version='1.0' encoding='UTF-8'?><a>\xC3\0</a>"s);
  directory.write("zero3.xml", "<?xml version='1.0'?><varnprint>\xE2\x82\0</varnprint>"s);
  directory.write("other.xml",
                  "<?xml version='1.0'?><a>\xC3"
                  "A</a>"s);
  // A byte that is no ASCII, in place of the character that the local code page made of it.
  directory.write("f5.xml", "<?xml version='1.0'?><a>Muster\xF5\x80\x80\x80Steuer</a>");
  directory.write("c3.xml", "<?xml version='1.0'?><varnprint>\xC3\xC3</varnprint>");
  for (const auto& [arguments, shown] :
       Table<std::string>{{"zero.xml", "invalid byte '\\0' at position 2 of a 2-byte sequence\n"},
                          {"f5.xml", "invalid byte '\\xf5' at position 1 of a 1-byte sequence\n"},
                          {"valid.xml --pdf out.pdf --template c3.xml",
                           "invalid byte '\\xc3' at position 2 of a 2-byte sequence\n"},
                          {"valid.xml --pdf out.pdf --template zero3.xml",
                           "invalid byte '\\0' at position 3 of a 3-byte sequence\n"},
                          {"other.xml", "invalid byte 'A' at position 2 of a 2-byte sequence\n"}}) {
    const Outcome outcome = varnhost("check " + arguments);
    EXPECT_EQ(outcome.status, 2) << arguments;
    EXPECT_THAT(outcome.err, HasSubstr(shown)) << arguments;
  }
}

TEST_F(Varnhost, LeavesAFullOrReadOnlyFileSystemAsItWas) {
  for (const auto& [reason, readOnly] :
       Table<bool>{{"No space left on device", false}, {"Read-only file system", true}}) {
    std::filesystem::create_directory(directory.file("small"));
    const SmallFileSystem small(directory.file("small"));
    if (!small.mounted()) GTEST_SKIP() << "this process may not mount a file system";
    directory.write("small/out.xml", "earlier");
    readOnly ? small.makeReadOnly() : small.fill();

    const Outcome outcome = varnhost("check valid.xml --write small/out.xml");
    EXPECT_THAT(outcome, Ends(2, "610001001: ")) << reason;
    EXPECT_THAT(outcome.err, HasSubstr("small/out.xml: " + reason));
    EXPECT_EQ(directory.read("small/out.xml"), "earlier") << reason;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory.file("small")), {}),
              readOnly ? 1 : 2);
  }
}

// Where the disk runs out while room is kept for a file written in place, what it granted before
// is given back, and the file gets its times again: it is left as it was, on the disk too.
TEST_F(Varnhost, GivesBackTheRoomThatANearlyFullDiskGrantedInPart) {
  constexpr timespec kLongAgo{.tv_sec = 1'000'000'000, .tv_nsec = 0};
  // Less than either output of the declaration takes.
  constexpr off_t kFree = 16 * 1024;
  directory.write("large.xml", test_support::DeclarationBuilder(100).vds());
  for (const auto& [option, name] :
       Table<std::string>{{"--write", "out.xml"}, {"--pdf", "out.pdf"}}) {
    const std::string mounted = directory.file("disk-" + name);
    std::filesystem::create_directory(mounted);
    const SmallDisk disk(mounted + ".img", mounted);
    if (!disk.mounted()) GTEST_SKIP() << "this process may not mount a disk image";
    const std::string shown = "disk-" + name + "/" + name;
    const std::string target = directory.write(shown, "old");
    // A second name makes it be written in place.
    std::filesystem::create_hard_link(target, mounted + "/link");
    const std::array<timespec, 2> times = {kLongAgo, kLongAgo};
    ASSERT_EQ(::utimensat(AT_FDCWD, target.c_str(), times.data(), 0), 0);
    disk.leaveFree(kFree);
    struct stat before {};
    ASSERT_EQ(::stat(target.c_str(), &before), 0);

    const Outcome outcome = varnhost("check large.xml " + option + " " + shown);

    EXPECT_EQ(outcome.status, 2) << option;
    EXPECT_THAT(outcome.err, HasSubstr(shown + ": No space left on device")) << option;
    struct stat after {};
    ASSERT_EQ(::stat(target.c_str(), &after), 0);
    EXPECT_EQ(directory.read(shown), "old") << option;
    EXPECT_EQ(after.st_blocks, before.st_blocks) << option << ": the room granted is still taken";
    EXPECT_EQ(after.st_mtim.tv_sec, kLongAgo.tv_sec) << option;
    EXPECT_EQ(after.st_mtim.tv_nsec, kLongAgo.tv_nsec) << option;
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(mounted)) {
      names.insert(entry.path().filename());
    }
    EXPECT_EQ(names, (std::set<std::string>{"filler", "link", "lost+found", name})) << option;
  }
}

TEST_F(Varnhost, ReadsNoFileLargerThanItIsAllowedTo) {
  // Sparse: it takes no room on the disk.
  std::filesystem::resize_file(directory.write("huge.xml", ""), (std::uintmax_t{1} << 30) + 1);
  directory.write("own.xml", std::string(200000, ' '));
  const Table<std::string, std::string> cases = {
      {"huge.xml", "610001053", "error: huge.xml: more than 1073741824 bytes: File too large"},
      {"/dev/zero --max-file-size 100000", "610001053", "/dev/zero: more than 100000 bytes"},
      {"- --max-file-size 100000 </dev/zero", "610001053", "standard input: more than 100000"},
      {"valid.xml --max-file-size 0100000 --result-in /dev/zero", "610001053",
       "/dev/zero: more than 100000 bytes"},
      {"valid.xml --max-file-size 100000 --pdf out.pdf --template own.xml", "610001001",
       "own.xml: more than 100000 bytes"},
      {"valid.xml --max-file-size 10", "610001053", "valid.xml: more than 10 bytes"},
  };
  for (const auto& [arguments, lastLine, reason] : cases) {
    // Enough for the work, too little for a gigabyte.
    const Outcome outcome = varnhost("check " + arguments, memoryLimit(800));
    EXPECT_THAT(outcome, Ends(2, lastLine)) << arguments;
    EXPECT_THAT(outcome.err, HasSubstr(reason)) << arguments;
  }
  EXPECT_THAT(otherFiles(), ElementsAre("huge.xml", "own.xml"));
}

TEST_F(Varnhost, ReadsAStreamOfUnknownLengthInNoMoreMemoryThanTheLimit) {
#if defined(__SANITIZE_THREAD__)
  // Its shadow of a gigabyte passes any bound that would tell holding it once from holding it
  // twice: there only the refusal is seen.
  const std::string bound;
#else
  // Enough for the limit of 1 GiB and the work, too little for twice the limit.
  const std::string bound = memoryLimit(1800);
#endif
  for (const std::string input : {"/dev/zero", "- </dev/zero"}) {
    const Outcome outcome = varnhost("check " + input, bound + "timeout 60");
    EXPECT_THAT(outcome, Ends(2, "610001053")) << input;
    EXPECT_THAT(outcome.err, HasSubstr("more than 1073741824 bytes")) << input;
  }
}

TEST_F(Varnhost, EndsAFailureThatThePluginGivesNoCodeForWithOne) {
  directory.write("broken.xml", "<VarnBearbeiteVorgang>");
  // A setting with a tag may be the template itself; the plug-in looks for "<loop/x" and goes round
  // in circles.
  std::filesystem::create_symlink("<loop", directory.file("<loop"));
  Table<std::string, std::string, std::string> cases = {
      {"valid.xml --result-in broken.xml", "", "610001032: internal error",
       "error: the plug-in failed: Fehler beim Einlesen des XML-Dokuments\n"},
      {"valid.xml --pdf out.pdf --template '<loop\\x'", "", "610001032: internal error",
       "<loop/x konnten nicht gelesen werden, Systemfehlercode 40\n"},
      {"valid.xml >/dev/full", "", "610001001: printing or writing back",
       "error: standard output: No space left on device\n"},
  };
  if (kLackOfMemoryThrows) {
    cases.emplace_back("/dev/zero --max-file-size 4000000000", memoryLimit(800),
                       "610001032: internal error", "error: not enough memory\n");
  }
  for (const auto& [arguments, before, lastLine, reason] : cases) {
    const Outcome outcome = varnhost("check " + arguments, before);
    EXPECT_THAT(outcome, Ends(2, lastLine)) << arguments;
    EXPECT_THAT(outcome.err, HasSubstr(reason)) << arguments;
  }
  EXPECT_THAT(otherFiles(), ElementsAre("<loop", "broken.xml"));
}

// At start-up the parser library and the option parser make their static data, where no exception
// can be caught; the system's loader, which fails before the command starts, is no part of it.
TEST_F(Varnhost, EndsWithACodeWhereverMemoryRunsOutAtStartUp) {
  int succeeded = 0;
  int ranOut = 0;
  for (int kibibytes = 40'000; kibibytes <= 90'000; kibibytes += 250) {
    const std::string limit = std::to_string(kibibytes);
    const Outcome outcome =
        varnhost("check valid.xml --write out.xml --pdf out.pdf", "ulimit -v " + limit + ";");
    // The loader fails as it maps the libraries, or as it makes the first thread.
    if (endedInTheLoader(outcome)) continue;
    EXPECT_THAT(outcome.err, Not(HasSubstr("terminate called"))) << limit;
    EXPECT_THAT(outcome.err, Not(HasSubstr("Unknown reason"))) << limit;
    if (outcome.status == 0) {
      EXPECT_EQ(outcome.err, "0: success\n") << limit;
      ++succeeded;
      continue;
    }
    // Ended by no signal, and with a code or the host's own reason.
    EXPECT_EQ(outcome.status, 2) << limit << ": " << outcome.err;
    EXPECT_THAT(outcome.err, testing::ContainsRegex("(^|\n)(6[0-9]{8}: |varnhost: )[^\n]*\n$"))
        << limit;
    if (outcome.err.ends_with("error: not enough memory\n610001032: internal error\n")) ++ranOut;
  }
  // The sweep reached both sides of the start-up.
  EXPECT_GT(succeeded, 0);
  EXPECT_GT(ranOut, 0);
}

// The loader says of a library whose segments it cannot map for want of memory only that it cannot;
// the plug-in's own it asks the system about.
TEST_F(Varnhost, EndsAsForLackOfMemoryWhereMemoryRunsOutWhileThePluginIsLoaded) {
  // A library that the plug-in needs is named as the plug-in names it, without a slash; what the
  // loader says of that stays as it says it.
  const std::regex dependency(
      "varnhost: cannot load the plug-in: [^/\n]+: failed to map segment from shared object\n");
  int ranOut = 0;
  bool succeeded = false;
  for (int kibibytes = 40'000; kibibytes <= 400'000 && !succeeded; kibibytes += 64) {
    const std::string limit = std::to_string(kibibytes);
    const Outcome outcome = varnhost("info", "ulimit -v " + limit + "; timeout 20");
    // The system's loader, which fails before the command starts.
    if (endedInTheLoader(outcome)) continue;
    succeeded = outcome.status == 0;
    if (succeeded || std::regex_match(outcome.err, dependency)) continue;
    EXPECT_THAT(outcome, Ends(2, "610001032: internal error")) << limit << ": " << outcome.err;
    EXPECT_THAT(outcome.err, HasSubstr("error: not enough memory\n")) << limit;
    ++ranOut;
  }
  EXPECT_TRUE(succeeded);
  EXPECT_GT(ranOut, 0);
}

// Once the outputs are in place, memory that runs out in what follows (notes, unloading the
// plug-in, shutting Xerces-C down, the last line) changes neither the code nor the words.
TEST_F(Varnhost, KeepsTheOutcomeOfItsOutputsWhereMemoryRunsOutAfterIt) {
  const std::string command = "check valid.xml --write out.xml --pdf out.pdf";
  ASSERT_THAT(varnhost(command, countingAllocations(directory.file("count"))), Ends(0, "0: "));
  const long allocations = std::stol(directory.read("count"));
  const std::string written = directory.read("out.xml");
  constexpr long kLast = 400;
  int inPlace = 0;
  for (long allowed = allocations - kLast; allowed <= allocations; ++allowed) {
    for (const std::string name : {"count", "out.xml", "out.pdf"}) {
      std::filesystem::remove(directory.file(name));
    }
    const Outcome outcome = varnhost(command, failingAllocations(allowed) + "timeout 20");
    if (!std::filesystem::exists(directory.file("out.xml"))) {
      EXPECT_THAT(outcome, Ends(2, "610001032: internal error")) << allowed;
      EXPECT_THAT(otherFiles(), IsEmpty()) << allowed;
      continue;
    }
    ++inPlace;
    EXPECT_THAT(outcome, Ends(0, "0: success\n")) << allowed;
    EXPECT_THAT(outcome.err, Not(HasSubstr("error"))) << allowed;
    // Whole, as the first; only the time of its making may differ.
    EXPECT_EQ(directory.read("out.xml").size(), written.size()) << allowed;
    EXPECT_THAT(otherFiles(), ElementsAre("out.pdf", "out.xml")) << allowed;
  }
  // The sweep reached both sides of the commit.
  EXPECT_GT(inPlace, 1);
  EXPECT_LT(inPlace, kLast);
}

// Once a commit has failed, memory that runs out in what follows still lets the message say what
// each output holds, in the words that were made for it.
TEST_F(Varnhost, SaysWhatEachOutputHoldsWhereMemoryRunsOutAfterTheCommitFailed) {
  const std::string command = "check valid.xml --write out.xml --pdf out.pdf";
  // The second output cannot take its name, and the first gives its own back.
  const std::string secondFails =
      "strace -f -qq -o /dev/null -e trace=renameat2 -e inject=renameat2:error=EIO:when=2 env ";
  ASSERT_THAT(varnhost(command, secondFails + countingAllocations(directory.file("count"))),
              Ends(2, "610501004: "));
  const long allocations = std::stol(directory.read("count"));
  constexpr long kLast = 400;
  int failed = 0;
  for (long allowed = allocations - kLast; allowed <= allocations; ++allowed) {
    std::filesystem::remove(directory.file("count"));
    const Outcome outcome =
        varnhost(command, secondFails + failingAllocations(allowed) + "timeout 20");
    EXPECT_THAT(otherFiles(), IsEmpty()) << allowed;
    if (outcome.err.ends_with("610001032: internal error\n")) continue;
    ++failed;
    EXPECT_THAT(outcome, Ends(2, "610501004: ")) << allowed;
    EXPECT_THAT(outcome.err, HasSubstr("out.xml is removed again, as there was none"))
        << allowed << ": " << outcome.err;
  }
  // The sweep reached both sides of the commit.
  EXPECT_GT(failed, 1);
  EXPECT_LT(failed, kLast);
}

// Where the commit fails for want of memory, what a device has had is said once, in the failure,
// and not again as the outputs are given up.
TEST_F(Varnhost, SaysOnceWhatADeviceHoldsWhereTheCommitFailedForWantOfMemory) {
  if (!canTrace()) GTEST_SKIP() << "strace cannot run here";
  const Outcome outcome =
      varnhost("check valid.xml --write /dev/null --pdf out.pdf",
               underStrace("-o /dev/null -e trace=renameat2 -e inject=renameat2:error=ENOMEM"));
  EXPECT_THAT(outcome, Ends(2, "610001032: internal error"));
  const std::string said = "/dev/null holds the new content";
  const std::size_t first = outcome.err.find(said);
  ASSERT_NE(first, std::string::npos) << outcome.err;
  EXPECT_EQ(outcome.err.find(said, first + said.size()), std::string::npos) << outcome.err;
  EXPECT_THAT(otherFiles(), IsEmpty());
}

// Where a file beside an output cannot be removed, and memory then runs out, whichever allocation
// of the last it is, every file that is left is named: the old content set aside after the commit,
// a new content that the command or the print gives up, or the backup of an output with a second
// name, also one that memory ran out for before its output had it.
TEST_F(Varnhost, NamesEveryFileItLeavesWhereMemoryRunsOutAfterARemovalFailed) {
  const std::string command = "check valid.xml --write out.xml --pdf out.pdf";
  constexpr long kLast = 150;
  for (const auto& [removal, secondNames] : Table<bool>{
           {"1", false},
           {"2", false},
           {"1", true},
       }) {
    const std::string oneFails =
        "strace -f -qq -o /dev/null -e trace=unlinkat -e "
        "inject=unlinkat:error=EIO:when=" +
        removal + " env ";
    const auto prepare = [&] {
      for (const std::string& name : otherFiles()) std::filesystem::remove(directory.file(name));
      directory.write("out.xml", "old declaration");
      directory.write("out.pdf", "old print");
      // So that each is written in place, its old content in a backup.
      if (!secondNames) return;
      for (const std::string output : {"out.xml", "out.pdf"}) {
        std::filesystem::create_hard_link(directory.file(output),
                                          directory.file("second-" + output));
      }
    };
    prepare();
    ASSERT_THAT(varnhost(command, oneFails + countingAllocations(directory.file("count"))),
                Ends(0, "0: success"));
    const long allocations = std::stol(directory.read("count"));
    int named = 0;
    for (long allowed = allocations - kLast; allowed <= allocations; ++allowed) {
      prepare();
      const Outcome outcome =
          varnhost(command, oneFails + failingAllocations(allowed) + "timeout 20");
      std::set<std::string> left = otherFiles();
      for (const char* output : {"out.xml", "out.pdf", "second-out.xml", "second-out.pdf"}) {
        left.erase(output);
      }
      for (const std::string& file : left) {
        EXPECT_THAT(outcome.err, HasSubstr(file + ", which cannot be removed: Input/output error"))
            << removal << " " << secondNames << " " << allowed << ": " << outcome.err;
        ++named;
      }
    }
    // The sweep met files left.
    EXPECT_GT(named, kLast / 2) << removal << " " << secondNames;
  }
}

// Where the system has no memory to write an output, or to set up the reading of the declaration,
// the command ends as for any other lack of memory, not as a refusal of that file.
TEST_F(Varnhost, EndsAsForLackOfMemoryWhereTheSystemHasNoneForAFile) {
  if (!canTrace()) GTEST_SKIP() << "strace cannot run here";
  const std::string noWrite = "-P /dev/null -e trace=write -e inject=write:error=ENOMEM";
  // The C library asks for the descriptor's flags as it sets up a stream.
  const std::string noStream =
      "-P '" + directory.file("valid.xml") + "' -e trace=fcntl -e inject=fcntl:error=ENOMEM";
  const Table<std::string, std::string> cases = {
      {"check valid.xml --write /dev/null", noWrite,
       "the declaration cannot be written to /dev/null: Cannot allocate memory\n"
       "error: not enough memory\n"},
      {"check valid.xml --pdf /dev/null", noWrite, "print: Nicht genuegend Arbeitsspeicher"},
      {"check valid.xml", noStream, "error: not enough memory\n"},
  };
  for (const auto& [arguments, injection, said] : cases) {
    // Standard output goes to a file, and so takes no injection.
    const Outcome outcome = varnhost(arguments, underStrace("-o /dev/null " + injection));
    EXPECT_THAT(outcome, Ends(2, "610001032: internal error")) << arguments;
    EXPECT_THAT(outcome.err, HasSubstr(said)) << arguments;
    EXPECT_THAT(otherFiles(), IsEmpty()) << arguments;
  }
}

// The converters' lack of memory was said as an encoding that none reads, or not at all where the
// name of an encoding went unread, so that UTF-16 without a mark passed; and Xerces-C's, which
// starts on them, as a code page that it cannot load.
TEST_F(Varnhost, EndsAsForLackOfMemoryWhereverTheUnicodeLibraryRunsOutOfIt) {
  std::string utf16 = test_support::DeclarationBuilder().vds();
  utf16.replace(utf16.find("UTF-8"), 5, "UTF-16");
  directory.write("no-mark.xml", test_support::encoded(utf16, "UTF-16LE"));
  const std::string outputs = " --write out.xml --pdf out.pdf";
  const std::string ranOutOfMemory = "not enough memory|Nicht genuegend Arbeitsspeicher";
  // The status, last line and words of each where memory does not run out.
  for (const auto& [declaration, status, lastLine, words] : Table<int, std::string, std::string>{
           {"valid.xml", 0, "0: success", "success"},
           {"no-mark.xml", 2, "610301006: ", "does not begin with a byte-order mark"},
       }) {
    const std::string command = "check " + declaration + outputs;
    const auto clear = [&] {
      for (const std::string name : {"count", "out.xml", "out.pdf"}) {
        std::filesystem::remove(directory.file(name));
      }
    };
    const Outcome whole = varnhost(command, countingAllocations(directory.file("count"), "libicu"));
    ASSERT_THAT(whole, Ends(status, lastLine)) << whole.err;
    const long allocations = std::stol(directory.read("count"));
    ASSERT_GT(allocations, 5) << declaration;
    const std::size_t wholeSize = status == 0 ? directory.read("out.xml").size() : 0;
    clear();
    const std::set<std::string> before = otherFiles();
    int ranOut = 0;
    for (const bool once : {false, true}) {
      for (long number = 0; number < allocations; ++number) {
        SCOPED_TRACE(declaration + (once ? " once " : " from ") + std::to_string(number));
        clear();
        const Outcome outcome = varnhost(command, (once ? failingOneAllocation(number, "libicu")
                                                        : failingAllocations(number, "libicu")) +
                                                      "timeout 20");
        // The library does without a block for its cache, where one allocation alone fails.
        if (once && outcome.status == status && !outcome.err.ends_with("internal error\n")) {
          EXPECT_THAT(outcome, Ends(status, lastLine));
          EXPECT_THAT(outcome.err, HasSubstr(words));
          if (status != 0) continue;
          // Whole, as the first; only the time of its making may differ.
          EXPECT_EQ(directory.read("out.xml").size(), wholeSize);
          EXPECT_TRUE(std::filesystem::exists(directory.file("out.pdf")));
          continue;
        }
        ranOut += once ? 1 : 0;
        EXPECT_THAT(outcome, Ends(2, "610001032: internal error"));
        EXPECT_THAT(outcome.err, testing::ContainsRegex(ranOutOfMemory));
        EXPECT_EQ(otherFiles(), before);
      }
    }
    EXPECT_GT(ranOut, allocations / 2) << declaration;
  }
}

// Wherever an allocation fails, of the whole run or of one library, once or from then on, the
// command ends as for a lack of memory and says so, with no output in place and none left behind;
// or, where what failed was done without, it succeeds with the outputs whole.
TEST_F(Varnhost, EndsAsForLackOfMemoryOrWithWholeOutputsWhereverAnAllocationFails) {
  const std::string command =
      "check '" TOBRIX_EXAMPLES "'/valid-vds.xml --write out.xml --pdf out.pdf";
  const auto clear = [&] {
    for (const std::string name : {"count", "out.xml", "out.pdf"}) {
      std::filesystem::remove(directory.file(name));
    }
  };
  // What the outputs hold, as read back.
  const auto outputs = [&] {
    std::string text = directory.read("out.xml");
    for (const std::string& page : test_support::readPdfPages(directory.file("out.pdf"))) {
      text += page;
    }
    return text;
  };
  // Each run draws a tele number of its own: those of both are made one, wherever they stand.
  const auto withoutTeleNumbers = [](std::string text, const Texts& teleNumbers) {
    for (const std::string& tele : teleNumbers) {
      for (std::size_t at = text.find(tele); at != std::string::npos; at = text.find(tele, at)) {
        text.replace(at, tele.size(), "TELE");
      }
    }
    return text;
  };
  // Whose allocations are counted (all where empty; the system's loader's as it loads the plug-in),
  // and every how many of them fails; each of the last fails in turn, where the outputs are put in
  // place.
  constexpr long kLast = 100;
  for (const auto& [library, stride] :
       Table<long>{{"", 89}, {"libxerces-c", 131}, {"libpcre2", 1}, {"ld-linux", 1}}) {
    const Outcome first = varnhost(command, countingAllocations(directory.file("count"), library));
    ASSERT_THAT(first, Ends(0, "0: success\n"));
    const long allocations = std::stol(directory.read("count"));
    ASSERT_GT(allocations, 10) << library;
    const std::string whole = outputs();
    const std::string firstTele = elements(first.out, "Telenummer").at(0);
    int runs = 0;
    int ranOut = 0;
    for (const bool once : {false, true}) {
      for (long number = 0; number < allocations;
           number += number + kLast < allocations ? stride : 1) {
        ++runs;
        SCOPED_TRACE(library + (once ? " once " : " from ") + std::to_string(number));
        clear();
        // The limit of time is set outside, so that only the command's allocations fail.
        const Outcome outcome =
            varnhost(command, "timeout 20 env " + (once ? failingOneAllocation(number, library)
                                                        : failingAllocations(number, library)));
        if (outcome.status == 0) {
          EXPECT_THAT(outcome, Ends(0, "0: success\n"));
          // A library that the command does not use may say that it started without something, and
          // the command that memory ran out once the outcome was known.
          EXPECT_THAT(outcome.err, Not(testing::ContainsRegex("(^|\n)error:")));
          EXPECT_THAT(otherFiles(), ElementsAre("out.pdf", "out.xml"));
          const Texts teleNumbers = {elements(outcome.out, "Telenummer").at(0), firstTele};
          EXPECT_EQ(withoutTeleNumbers(outputs(), teleNumbers),
                    withoutTeleNumbers(whole, teleNumbers));
          continue;
        }
        ++ranOut;
        EXPECT_THAT(outcome, Ends(2, "610001032: internal error"));
        EXPECT_THAT(outcome.err,
                    testing::ContainsRegex("not enough memory|Nicht genuegend Arbeitsspeicher"));
        EXPECT_THAT(otherFiles(), IsEmpty());
      }
    }
    EXPECT_GT(ranOut, runs / 2) << library;
  }
}

TEST_F(Varnhost, ReadsAHeaderValueWholeAroundAnElementThatItIgnores) {
  test_support::DeclarationBuilder taxNumber;
  taxNumber.steuernummer = "1111<y/>9198012345675";
  directory.write("tax-number.xml", taxNumber.vds());
  const Outcome refused = varnhost("check tax-number.xml --write out.xml");
  EXPECT_THAT(refused, Ends(1, "610001002"));
  EXPECT_THAT(errorIds(refused.out), ElementsAre("10010", "ungueltigeSteuernummer"));
  EXPECT_THAT(refused.err, HasSubstr("Unbekanntes Element y in Vorsatz wird ignoriert"));
  EXPECT_FALSE(std::filesystem::exists(directory.file("out.xml")));

  test_support::DeclarationBuilder recipient;
  recipient.empfaenger = R"(<Empfaenger id="F">91<x>00</x>98</Empfaenger>)";
  directory.write("recipient.xml", recipient.nds());
  const Outcome accepted = varnhost("check recipient.xml --notation nds --write out.xml");
  EXPECT_THAT(accepted, Ends(0, "0: "));
  EXPECT_THAT(accepted.err, HasSubstr("Unbekanntes Element x Nutzdatenheader wird ignoriert"));
  EXPECT_THAT(directory.read("out.xml"), HasSubstr(R"(<Empfaenger id="F">9198</Empfaenger>)"));
}

TEST_F(Varnhost, ShowsWhatThePluginOffers) {
  const Table<std::string> cases = {
      {"info", "Product version:   37, 2, 2, 0\n"},
      {"info", "Tobrix_2017: schemas (kind 7) by varn_plugin_get_schema_resolver_service_tobrix"},
      {"info", "of TobrixDueWym_2017\n  verfahren = VelmorDatenuebernahmeWym\n"},
      {"select-lists", "<ListenElement>Zypern<"},
      {"select-lists 4101601", "<ListenElement>Abbaufläche<"},
      {"schema", R"(<xs:element name="Velmor">)"},
      {"schema vds_000002_11.xsd", R"(name="FeldType")"},
  };
  for (const auto& [arguments, part] : cases) {
    const Outcome outcome = varnhost(arguments);
    EXPECT_THAT(outcome, Ends(0, "0: ")) << arguments;
    EXPECT_THAT(outcome.out, HasSubstr(part)) << arguments;
  }
  EXPECT_THAT(varnhost("check --help").out, HasSubstr("--max-errors"));
}

TEST_F(Varnhost, TakesThePluginFromTheCurrentDirectory) {
  std::filesystem::create_symlink(TOBRIX_PLUGIN, directory.file("other.so"));
  EXPECT_THAT(varnhost("--plugin other.so check valid.xml"), Ends(0, "0: "));
}

TEST_F(Varnhost, LoadsNoPluginFromTheCurrentDirectoryWhereItsOwnFileIsUnknown) {
  if (!canTrace()) GTEST_SKIP() << "strace cannot run here";
  // Where the program cannot read its own name, as without /proc, "lib/" beside it is no place.
  std::filesystem::create_directory(directory.file("lib"));
  std::filesystem::copy_file(TOBRIX_VARNAPI, directory.file("lib/libtobrix_2017.so"));
  const Outcome outcome =
      varnhost("info", underStrace("-o /dev/null -e trace=readlink,readlinkat "
                                   "-e inject=readlink,readlinkat:error=EACCES"));
  EXPECT_EQ(outcome.status, 2);
  EXPECT_THAT(outcome.err, HasSubstr("--plugin: the plug-in beside varnhost cannot be found"));
  EXPECT_THAT(outcome.err, Not(HasSubstr("varn_plugin_get_types")));
}

TEST_F(Varnhost, SaysWhyItFails) {
  directory.write("broken.xml", "<VarnBearbeiteVorgang>");
  directory.write("empty.xml", "");
  ASSERT_EQ(::mkfifo(directory.file("pipe").c_str(), 0600), 0);
  const Table<std::string> cases = {
      {"", "subcommand"},
      {"chek valid.xml", "chek"},
      {"check", "FILE"},
      {"check valid.xml --colour", "--colour"},
      {"check valid.xml --notation xml", "--notation"},
      {"check valid.xml --log-level 5", "--log-level"},
      {"check valid.xml --max-errors many", "--max-errors"},
      {"check valid.xml --max-hints ''", "--max-hints"},
      {"check valid.xml --write ''", "--write"},
      {"check valid.xml --write -", "--write"},
      // An empty value after "=" takes no next word for its own.
      {"check valid.xml --write= --test-case", "--write: the file name is empty"},
      {"check valid.xml --max-errors= 5", "--max-errors: \"\" is no whole number"},
      {"check valid.xml --max-file-size -1", "--max-file-size: \"-1\" is negative"},
      {"check valid.xml --max-file-size -18446744073709551617", "is no whole number, or too large"},
      {"check valid.xml --max-file-size 18446744073709551616", "is no whole number, or too large"},
      {"--plugin= info", "--plugin: the file name is empty"},
      {"check valid.xml --preview", "--pdf"},
      {"check missing.xml", "missing.xml: No such file"},
      {"check .", "Is a directory"},
      {"check valid.xml --result-in missing.xml", "missing.xml: No such file"},
      {"check valid.xml --result-in broken.xml", "the plug-in failed: Fehler beim Einlesen"},
      {"check valid.xml --result-in empty.xml", "empty.xml: an empty document is no result"},
      {"check valid.xml >/dev/full", "standard output: No space"},
      {"--help >/dev/full", "standard output: No space"},
      {"check --help >/dev/full", "standard output: No space"},
      {"info --plugin valid.xml", "cannot load the plug-in"},
      {"info --plugin '" TOBRIX_VARNAPI "'", "does not export varn_plugin_get_types"},
      {"info --plugin pipe", "cannot load the plug-in: pipe: not a regular file"},
      {"select-lists 4100301", "610001008: there is no select list"},
      {"schema other.xsd", "no schema \"other.xsd\""},
  };
  for (const auto& [arguments, reason] : cases) {
    const Outcome outcome = varnhost(arguments, "timeout 10");
    EXPECT_EQ(outcome.status, 2) << arguments;
    EXPECT_THAT(outcome.out, IsEmpty()) << arguments;
    EXPECT_THAT(outcome.err, HasSubstr(reason)) << arguments;
  }
}

}  // namespace
}  // namespace varn::host
