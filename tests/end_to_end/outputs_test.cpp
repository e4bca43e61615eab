#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <sys/wait.h>

#include "end_to_end/varnhost_fixture.h"
#include "end_to_end/varnhost_process.h"
#include "support/declaration_builder.h"
#include "support/literally.h"
#include "support/table.h"

namespace varn::host {
namespace {

namespace fs = std::filesystem;
using test_support::DeclarationBuilder;
using test_support::literally;
using test_support::Table;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using namespace std::chrono_literals;

constexpr std::string_view kOldDeclaration = "old declaration";
constexpr std::string_view kOldPrint = "old print";
constexpr std::string_view kCannotPrint = "error: Die PDF-Datei kann nicht geschrieben werden: ";

/// `--write w.xml --pdf p.pdf` over an old declaration and an old print in the fixture's directory.
class Outputs : public VarnhostProcesses {
 protected:
  Outputs() {
    directory.write("w.xml", kOldDeclaration);
    directory.write("p.pdf", kOldPrint);
  }

  /// Shell words that run the next command under strace, which does to the calls on the fixture's
  /// directory (or on `path`) what `rules` say, as "-e inject=fsync:error=EIO:when=1".
  std::string injecting(const std::string& rules, const std::string& path = "") const {
    return underStrace("-o /dev/null -P '" +
                       (path.empty() ? fs::canonical(directory.path()).string() : path) + "' " +
                       rules);
  }

  bool isOld() const {
    return directory.read("w.xml") == kOldDeclaration && directory.read("p.pdf") == kOldPrint;
  }
  bool isNew() const {
    return directory.read("w.xml").ends_with("</Nutzdatenblock>") &&
           directory.read("p.pdf").starts_with("%PDF-");
  }
};

TEST_F(Outputs, ADeclarationThatCannotBeWrittenLeavesThePdfAsItWas) {
  // The declaration is larger than its PDF, and larger than the limit; and is written in place.
  directory.write("large.xml", DeclarationBuilder(50).vds());
  fs::create_hard_link(directory.file("w.xml"), directory.file("link.xml"));
  constexpr int kLimit = 20 * 1024;
  const Outcome outcome =
      varnhost("check large.xml --write w.xml --pdf p.pdf",
               "prlimit --fsize=" + std::to_string(kLimit) + ":" + std::to_string(kLimit));

  EXPECT_THAT(outcome, Ends(2, "610001001: "));
  EXPECT_THAT(outcome.err, HasSubstr(std::string(kCannotWrite) +
                                     "w.xml: File too large; p.pdf is kept as it was\n"));
  EXPECT_TRUE(isOld());
  EXPECT_EQ(directory.read("link.xml"), kOldDeclaration);
  EXPECT_THAT(otherFiles(), ElementsAre("large.xml", "link.xml", "p.pdf", "w.xml"));
  ASSERT_THAT(varnhost("check large.xml --write w.xml --pdf p.pdf"), Ends(0, "0: "));
  EXPECT_GT(directory.read("w.xml").size(), kLimit);
  EXPECT_LT(directory.read("p.pdf").size(), kLimit);
}

TEST_F(Outputs, ASignalWhileTheyArePutInPlaceLeavesEveryOutputOldOrEveryOutputNew) {
  if (!canTrace()) GTEST_SKIP() << "strace cannot run here";
  // Stopped right after the first output has taken its place, and ended meanwhile.
  Process writer = start(
      {"check", "valid.xml", "--write", "w.xml", "--pdf", "p.pdf"}, "err",
      {"strace", "-D", "-f", "-qq", "-o", "/dev/null", "-P", fs::canonical(directory.path()), "-e",
       "trace=renameat,renameat2", "-e", "inject=renameat,renameat2:signal=SIGSTOP:when=1"});
  const auto deadline = std::chrono::steady_clock::now() + kLongestRun;
  while (!(isStopped(writer.pid()) && !isOld()) && !writer.hasEnded() &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(1ms);
  }
  ASSERT_TRUE(isStopped(writer.pid())) << streams.read("err");
  for (const int signal : {SIGTERM, SIGCONT}) writer.signal(signal);
  const int status = writer.wait();

  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
  EXPECT_TRUE(isNew()) << "w.xml: " << directory.read("w.xml").size()
                       << " bytes, p.pdf: " << directory.read("p.pdf").size();
  EXPECT_THAT(otherFiles(), ElementsAre("p.pdf", "w.xml"));
}

TEST_F(Outputs, PutsBackWhatIsInPlaceWhereTheNextCannotBeAndSaysWhatEachHolds) {
  if (!canTrace()) GTEST_SKIP() << "strace cannot run here";
  const std::string putBack = "; w.xml is put back as it was\n";
  // The rules for strace, the code, the message, and what the file that it names holds; the
  // declaration comes first.
  const Table<std::string, std::string, std::string, std::string> cases = {
      {"the second renaming fails", "-e trace=renameat2 -e inject=renameat2:error=EIO:when=2",
       "610501004: ", literally(std::string(kCannotPrint) + "p.pdf: Input/output error" + putBack),
       ""},
      {"the directory cannot be synced", "-e trace=fsync -e inject=fsync:error=EIO:when=1",
       "610001001: ",
       literally(std::string(kCannotWrite) +
                 "w.xml: its directory cannot be synced (Input/output error), and it is put back "
                 "as it was; p.pdf is kept as it was\n"),
       ""},
      {"the new file cannot be removed once put back",
       "-e trace=renameat2,unlinkat -e inject=renameat2:error=EIO:when=2 "
       "-e inject=unlinkat:error=EIO:when=1",
       "610501004: ",
       literally(std::string(kCannotPrint) + "p.pdf: Input/output error; w.xml is put back as it "
                                             "was; w.xml: its new content is left in ./") +
           R"((\.w\.xml\.varn-\d+\.tmp), which cannot be removed: Input/output error\n)",
       "new"},
      {"the first cannot be put back", "-e trace=renameat2 -e inject=renameat2:error=EIO:when=2+",
       "610501004: ",
       literally(std::string(kCannotPrint) +
                 "p.pdf: Input/output error; w.xml cannot be put back (Input/output error): it "
                 "holds the new content, and its old content is in ./") +
           R"((\.w\.xml\.varn-\d+\.tmp)\n)",
       "old"},
  };
  for (const auto& [name, rules, code, message, left] : cases) {
    directory.write("w.xml", kOldDeclaration);
    const Outcome outcome = varnhost("check valid.xml --write w.xml --pdf p.pdf", injecting(rules));
    EXPECT_THAT(outcome, Ends(2, code)) << name;
    std::smatch match;
    if (!std::regex_search(outcome.err, match, std::regex(message))) {
      ADD_FAILURE() << name << outcome;
      continue;
    }
    EXPECT_TRUE(directory.read("p.pdf") == kOldPrint) << name;
    // Only where the old declaration is elsewhere, the new one holds its place.
    EXPECT_EQ(directory.read("w.xml") == kOldDeclaration, left != "old") << name;
    if (left.empty()) {
      EXPECT_THAT(otherFiles(), ElementsAre("p.pdf", "w.xml")) << name;
      continue;
    }
    // The file that the message names holds what it says.
    const std::string named = match[1];
    if (left == "old") {
      EXPECT_EQ(directory.read(named), kOldDeclaration) << name;
    } else {
      EXPECT_THAT(directory.read(named), testing::EndsWith("</Nutzdatenblock>")) << name;
    }
    EXPECT_THAT(otherFiles(), ElementsAre(named, "p.pdf", "w.xml")) << name;
    fs::remove(directory.file(named));
  }
}

TEST_F(Outputs, SaysWhatIsLeftBeforeASignalThatCameDuringAFailedPutBackEndsIt) {
  if (!canTrace()) GTEST_SKIP() << "strace cannot run here";
  // The PDF cannot take its name, nor the declaration its old name back, and SIGTERM comes at both.
  const Outcome outcome = varnhost(
      "check valid.xml --write w.xml --pdf p.pdf",
      injecting("-e trace=renameat2 -e inject=renameat2:error=EIO:signal=SIGTERM:when=2+"));

  EXPECT_EQ(outcome.status, 128 + SIGTERM) << outcome;
  std::smatch match;
  const std::regex said(
      literally(std::string(kCannotPrint) +
                "p.pdf: Input/output error; w.xml cannot be put back (Input/output error): it "
                "holds the new content, and its old content is in ./") +
      R"((\.w\.xml\.varn-\d+\.tmp)\n)");
  ASSERT_TRUE(std::regex_search(outcome.err, match, said)) << outcome;
  EXPECT_EQ(directory.read(match[1].str()), kOldDeclaration);
  EXPECT_TRUE(directory.read("p.pdf") == kOldPrint);
}

TEST_F(Outputs, PutsInPlaceLastAnOutputWhoseOldContentCannotBeKeptMeanwhile) {
  if (!canTrace()) GTEST_SKIP() << "strace cannot run here";
  // The declaration in a directory that can neither exchange two names nor give a file a second
  // one, so that it simply takes the name of the old; the PDF, written in place, does not fit.
  fs::create_directory(directory.file("d"));
  directory.write("d/w.xml", kOldDeclaration);
  fs::create_hard_link(directory.file("p.pdf"), directory.file("link.pdf"));
  const std::string refusing = injecting(
      "-e trace=renameat2,linkat -e inject=renameat2:error=EINVAL "
      "-e inject=linkat:error=EPERM",
      fs::canonical(directory.file("d")));
  const Outcome outcome =
      varnhost("check valid.xml --write d/w.xml --pdf p.pdf", refusing + "prlimit --fsize=4096 ");

  EXPECT_THAT(outcome, Ends(2, "610501004: "));
  EXPECT_THAT(outcome.err, HasSubstr(std::string(kCannotPrint) +
                                     "p.pdf: File too large; d/w.xml is kept as it was\n"));
  EXPECT_EQ(directory.read("d/w.xml"), kOldDeclaration);
  EXPECT_TRUE(directory.read("p.pdf") == kOldPrint);
  EXPECT_THAT(otherFiles(), ElementsAre("d", "link.pdf", "p.pdf", "w.xml"));
  EXPECT_THAT(namesWith(directory.file("d"), kTemporaryMark), IsEmpty());

  // Where both are so, each keeps its old content in a backup until both are in place: where the
  // second cannot take its name, the first gets its old content back. The backups are named by the
  // first and the third renaming.
  fs::remove(directory.file("link.pdf"));
  const std::string neither =
      "-e trace=renameat2,linkat,renameat -e inject=renameat2:error=EINVAL "
      "-e inject=linkat:error=EPERM ";
  const Outcome both = varnhost("check valid.xml --write w.xml --pdf p.pdf",
                                injecting(neither + "-e inject=renameat:error=EIO:when=4"));
  EXPECT_THAT(both, Ends(2, "610501004: "));
  EXPECT_THAT(both.err, HasSubstr(std::string(kCannotPrint) +
                                  "p.pdf: Input/output error; w.xml is put back as it was\n"));
  EXPECT_EQ(directory.read("w.xml"), kOldDeclaration);
  EXPECT_TRUE(directory.read("p.pdf") == kOldPrint);
  EXPECT_THAT(otherFiles(), ElementsAre("d", "p.pdf", "w.xml"));

  // Killed once the first is in place, the first one's old content is in its backup.
  const Outcome killed = varnhost("check valid.xml --write w.xml --pdf p.pdf",
                                  injecting(neither + "-e inject=renameat:signal=SIGKILL:when=3"));
  EXPECT_EQ(killed.status, 128 + SIGKILL) << killed;
  EXPECT_THAT(directory.read("w.xml"), testing::EndsWith("</Nutzdatenblock>"));
  const std::vector<std::string> backups = namesWith(directory.path(), "w.xml.varn-backup-");
  ASSERT_EQ(backups.size(), 1U) << killed;
  EXPECT_EQ(directory.read(backups.front()), kOldDeclaration);
}

TEST_F(Outputs, SaysThatADeviceHasHadTheNewContentWhereAnotherOutputFails) {
  // The file does not fit, written in place at the commit or beside while it is printed; the device
  // has had its content as it came, whichever comes first.
  const std::string device = "/dev/null holds the new content, as a device takes it at once\n";
  const Table<std::string, std::string> cases = {
      {"the declaration fails", "--write w.xml --pdf /dev/null",
       std::string(kCannotWrite) + "w.xml: File too large; " + device},
      {"the PDF fails", "--write /dev/null --pdf p.pdf",
       std::string(kCannotPrint) + "p.pdf: File too large; " + device},
      {"the print fails", "--write /dev/null --pdf new.pdf", "warning: " + device},
  };
  for (const auto& [name, outputs, message] : cases) {
    for (const std::string& other : otherFiles()) fs::remove(directory.file(other));
    directory.write("w.xml", kOldDeclaration);
    directory.write("p.pdf", kOldPrint);
    fs::create_hard_link(directory.file("w.xml"), directory.file("w.link"));
    fs::create_hard_link(directory.file("p.pdf"), directory.file("p.link"));
    const Outcome outcome = varnhost("check valid.xml " + outputs, "prlimit --fsize=1024 ");
    EXPECT_EQ(outcome.status, 2) << name;
    EXPECT_THAT(outcome.err, HasSubstr(message)) << name;
    EXPECT_TRUE(isOld()) << name;
  }
}

TEST_F(Outputs, PutsBackEveryOutputWhereOneWhoseOldContentIsInABackupCannotBeSynced) {
  if (!canTrace()) GTEST_SKIP() << "strace cannot run here";
  // The declaration takes the name of the old, whose content is in a backup, in a directory that
  // cannot be synced then; the first sync there is that of the backup's name.
  fs::create_directory(directory.file("d"));
  directory.write("d/w.xml", kOldDeclaration);
  directory.write("p.pdf", kOldPrint);
  const Outcome outcome =
      varnhost("check valid.xml --write d/w.xml --pdf p.pdf",
               injecting("-e trace=renameat2,linkat,fsync -e inject=renameat2:error=EINVAL "
                         "-e inject=linkat:error=EPERM -e inject=fsync:error=EIO:when=2",
                         fs::canonical(directory.file("d"))));

  EXPECT_THAT(outcome, Ends(2, "610001001: "));
  EXPECT_THAT(outcome.err, HasSubstr(std::string(kCannotWrite) +
                                     "d/w.xml: its directory cannot be synced (Input/output "
                                     "error), and it is put back as it was; p.pdf is put back as "
                                     "it was\n"));
  EXPECT_EQ(directory.read("d/w.xml"), kOldDeclaration);
  EXPECT_TRUE(directory.read("p.pdf") == kOldPrint);
  EXPECT_THAT(otherFiles(), ElementsAre("d", "p.pdf", "w.xml"));
  EXPECT_THAT(namesWith(directory.file("d"), kTemporaryMark), IsEmpty());
}

TEST_F(Outputs, NamesAFileThatCannotBeRemovedOnceTheOutputsAreInPlace) {
  if (!canTrace()) GTEST_SKIP() << "strace cannot run here";
  // The first removal in the directory is that of the old declaration, or of its backup.
  const Table<bool, std::string> cases = {
      {"beside", false,
       R"(w\.xml: its old content is left in \./(\.w\.xml\.varn-\d+\.tmp), which)"},
      {"in place", true,
       R"(w\.xml: a copy of its old content is left in \./(w\.xml\.varn-backup-\w{6}), which)"},
  };
  for (const auto& [name, inPlace, left] : cases) {
    for (const std::string& other : otherFiles()) fs::remove(directory.file(other));
    directory.write("w.xml", kOldDeclaration);
    if (inPlace) fs::create_hard_link(directory.file("w.xml"), directory.file("link.xml"));
    const Outcome outcome =
        varnhost("check valid.xml --write w.xml",
                 injecting("-e trace=unlinkat -e inject=unlinkat:error=EIO:when=1"));
    EXPECT_THAT(outcome, Ends(0, "0: ")) << name;
    std::smatch match;
    const std::regex warning("(?:^|\n)warning: " + left +
                             ".* cannot be removed: Input/output error\n");
    if (!std::regex_search(outcome.err, match, warning)) {
      ADD_FAILURE() << name << outcome;
      continue;
    }
    EXPECT_THAT(directory.read("w.xml"), testing::EndsWith("</Nutzdatenblock>")) << name;
    EXPECT_EQ(directory.read(match[1].str()), kOldDeclaration) << name;
  }
}

TEST_F(Outputs, PutNoFileAtANameThatHadNoneBeforeItsContentIsThere) {
  if (!canTrace()) GTEST_SKIP() << "strace cannot run here";
  // Every call that may give a name a file, and whether the run puts the outputs in place.
  const std::string calls = "openat,open,creat,mknodat,linkat,symlinkat,renameat,renameat2";
  for (const auto& [options, written] : Table<bool>{{"", true}, {"--template broken.xml", false}}) {
    for (const std::string& other : otherFiles()) fs::remove(directory.file(other));
    directory.write("broken.xml", "<?xml version='1.0'?><varnprint>");
    const std::string trace = streams.file("trace");
    const Outcome outcome = varnhost("check valid.xml --write new.xml --pdf new.pdf " + options,
                                     underStrace("-e trace=" + calls + " -o '" + trace + "'"));
    EXPECT_EQ(outcome.status, written ? 0 : 2) << options << outcome;
    // The check before printing, the preparation and a failed print make none, and the commit
    // gives each name its whole file in one step.
    std::istringstream lines(streams.read("trace"));
    std::vector<std::string> giving;
    for (std::string line; std::getline(lines, line);) {
      const bool named = line.find("\"new.pdf\"") != std::string::npos ||
                         line.find("\"new.xml\"") != std::string::npos;
      if (named &&
          (line.find("O_CREAT") != std::string::npos || line.find("rename") != std::string::npos ||
           line.find("link") != std::string::npos || line.find("mknod") != std::string::npos)) {
        // After the process id.
        giving.push_back(line.substr(line.find_first_not_of(' ', line.find(' '))));
      }
    }
    EXPECT_THAT(giving, testing::Each(testing::StartsWith("renameat2(")))
        << options << testing::PrintToString(giving);
    EXPECT_EQ(giving.size(), written ? 2U : 0U) << options << testing::PrintToString(giving);
    const std::set<std::string> left = {"broken.xml", "new.pdf", "new.xml"};
    EXPECT_EQ(otherFiles(), written ? left : std::set<std::string>{"broken.xml"}) << options;
  }
}

TEST_F(Outputs, NamesAFileThatCannotBeRemovedAfterAnOutputFailsToBePrepared) {
  if (!canTrace()) GTEST_SKIP() << "strace cannot run here";
  const std::string here = fs::canonical(directory.path()).string();
  const std::string noRemoval = "-e inject=unlinkat:error=EIO ";
  // The rules for strace on the directory and on w.xml, what runs the command, whether w.xml is
  // written in place, the message, and what the file that it names holds.
  const Table<std::string, std::string, bool, std::string, std::string> cases = {
      {"the PDF does not fit beside", "-e trace=unlinkat " + noRemoval, "prlimit --fsize=4096 ",
       false,
       literally(std::string(kCannotPrint) + "p.pdf: File too large; p.pdf: a part of its new "
                                             "content is left in ./") +
           R"((\.p\.pdf\.varn-\d+\.tmp), which cannot be removed: Input/output error\n)",
       "%PDF-"},
      {"no room is kept for the declaration",
       "-e trace=unlinkat,fallocate " + noRemoval + "-e inject=fallocate:error=ENOSPC", "", true,
       literally(std::string(kCannotWrite) +
                 "w.xml: No space left on device; w.xml: a copy of its old content is left in ./") +
           R"((w\.xml\.varn-backup-\w{6}), which cannot be removed: Input/output error\n)",
       std::string(kOldDeclaration)},
      {"the backup cannot be copied",
       "-e trace=unlinkat,copy_file_range " + noRemoval + "-e inject=copy_file_range:error=EIO", "",
       true,
       literally(std::string(kCannotWrite) + "w.xml: no backup can be made in .: Input/output "
                                             "error; w.xml: an unfinished copy of its old content "
                                             "is left in ./") +
           R"((\.w\.xml\.varn-\d+\.tmp), which cannot be removed: Input/output error\n)",
       ""},
  };
  for (const auto& [name, rules, before, inPlace, message, held] : cases) {
    for (const std::string& other : otherFiles()) fs::remove(directory.file(other));
    directory.write("w.xml", kOldDeclaration);
    directory.write("p.pdf", kOldPrint);
    if (inPlace) fs::create_hard_link(directory.file("w.xml"), directory.file("link.xml"));
    const Outcome outcome = varnhost("check valid.xml --write w.xml --pdf p.pdf",
                                     injecting("-P '" + here + "/w.xml' " + rules) + before);
    EXPECT_EQ(outcome.status, 2) << name;
    EXPECT_TRUE(isOld()) << name;
    std::smatch match;
    if (!std::regex_search(outcome.err, match, std::regex("(?:^|\n)" + message))) {
      ADD_FAILURE() << name << outcome;
      continue;
    }
    EXPECT_TRUE(directory.read(match[1].str()).starts_with(held)) << name;
  }
}

}  // namespace
}  // namespace varn::host
