#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "end_to_end/documents.h"
#include "end_to_end/varnhost_fixture.h"
#include "end_to_end/varnhost_process.h"
#include "support/declaration_builder.h"
#include "support/pdf_reader.h"
#include "support/table.h"

namespace varn::host {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test_support::Table;

/// Two commands at once, "first" (of "valid.xml") and "second" (of "second.xml", a declaration with
/// one establishment more), each told which outputs to write.
class CommandsAtOnce : public VarnhostProcesses {
 protected:
  CommandsAtOnce() { directory.write("second.xml", test_support::DeclarationBuilder(3).vds()); }

  /// What runs a command that stops at its first `call` in the fixture's directory, or anywhere
  /// where `anywhere` is set.
  std::vector<std::string> stoppedAtFirst(const std::string& call, bool anywhere = false) const {
    // The leak checker of the address sanitizer cannot work under a tracer.
    const char* const sanitizer = std::getenv("ASAN_OPTIONS");
    const std::string options = sanitizer != nullptr && *sanitizer != '\0'
                                    ? std::string(sanitizer) + ":detect_leaks=0"
                                    : "detect_leaks=0";
    std::vector<std::string> words = {
        "env", "ASAN_OPTIONS=" + options, "strace", "-D", "-f", "-qq", "-o", "/dev/null"};
    if (!anywhere) words.insert(words.end(), {"-P", fs::canonical(directory.path())});
    words.insert(words.end(),
                 {"-e", "trace=" + call, "-e", "inject=" + call + ":signal=SIGSTOP:when=1"});
    return words;
  }

  /// Whether it stopped before `deadline` once it has done what `done` tells: its tracer stops it
  /// for moments too, as long as a busy machine makes it wait.
  template <class Done>
  static bool awaitStop(Process& process, std::chrono::steady_clock::time_point deadline,
                        const Done& done) {
    while (!(isStopped(process.pid()) && done()) && !process.hasEnded() &&
           std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(1ms);
    }
    return isStopped(process.pid()) && done();
  }

  /// The first, to "a" and "b", under a tracer that stops it as it puts its first output in place.
  Process startFirst() {
    return start({"check", "valid.xml", "--write", "a", "--pdf", "b"}, "err-first",
                 stoppedAtFirst("renameat2"));
  }

  /// Whether `first` stopped with "a" in place: it then holds the file that it made there, and the
  /// name "b", which is not there yet.
  bool holdsBoth(Process& first) const {
    const auto placed = [this] { return fs::exists(directory.file("a")); };
    return awaitStop(first, std::chrono::steady_clock::now() + kLongestRun, placed);
  }

  /// That `xml` holds what the second command writes, and `pdf` the print that goes with it.
  void expectSecondsOutputs(const std::string& xml, const std::string& pdf) {
    const std::string written = directory.read(xml);
    EXPECT_EQ(withoutStamps(written), withoutStamps(secondsDeclaration_)) << xml;
    std::string printed;
    for (const std::string& page : test_support::readPdfPages(directory.file(pdf))) printed += page;
    const Texts tele = elements(written, "TeleNummer");
    ASSERT_EQ(tele.size(), 1U) << xml;
    EXPECT_THAT(printed, testing::HasSubstr(tele.front())) << pdf << " is not the print of " << xml;
    EXPECT_EQ(otherFiles(), (std::set<std::string>{"a", "b", "second.xml"}));
  }

  void SetUp() override { secondsDeclaration_ = writtenAlone("second.xml", "--write"); }

  const std::string& secondsDeclaration() const { return secondsDeclaration_; }

 private:
  std::string secondsDeclaration_;
};

TEST_F(CommandsAtOnce, WithOutputsNotThereYetTakeTurnsAndTheLaterReplacesTheEarliersWhole) {
  if (!canTrace()) GTEST_SKIP() << "strace cannot run here";
  // The outputs of the second, swapped or the same as those of the first.
  const Table<std::string, std::string> cases = {{"swapped", "b", "a"}, {"the same", "a", "b"}};
  for (const auto& [name, xml, pdf] : cases) {
    for (const char* file : {"a", "b"}) fs::remove(directory.file(file));
    // Stopped as it puts its first output in place, and so holding both.
    Process first = startFirst();
    ASSERT_TRUE(holdsBoth(first)) << name << streams.read("err-first");
    Process second = start({"check", "second.xml", "--write", xml, "--pdf", pdf}, "err-second");
    // It waits for the first, which it would otherwise have overtaken by now.
    const auto deadline = std::chrono::steady_clock::now() + 1s;
    while (!second.hasEnded() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(1ms);
    }
    EXPECT_FALSE(second.hasEnded()) << name << streams.read("err-second");
    first.signal(SIGCONT);
    EXPECT_EQ(first.wait(), 0) << name << streams.read("err-first");
    EXPECT_EQ(second.wait(), 0) << name << streams.read("err-second");
    expectSecondsOutputs(xml, pdf);
  }
}

TEST_F(CommandsAtOnce, WithOtherOutputsNotThereYetInOneDirectoryWaitForNeither) {
  if (!canTrace()) GTEST_SKIP() << "strace cannot run here";
  // Stopped as it puts its first output in place: it holds the file that it made, and the name of
  // the other, which is not there yet.
  Process first = startFirst();
  ASSERT_TRUE(holdsBoth(first)) << streams.read("err-first");
  EXPECT_THAT(varnhost("check second.xml --write c --pdf d"), Ends(0, "0: "));
  EXPECT_TRUE(isStopped(first.pid()));
  first.signal(SIGCONT);
  EXPECT_EQ(first.wait(), 0) << streams.read("err-first");
  EXPECT_EQ(withoutStamps(directory.read("c")), withoutStamps(secondsDeclaration()));
  EXPECT_EQ(otherFiles(), (std::set<std::string>{"a", "b", "c", "d", "second.xml"}));
}

TEST_F(CommandsAtOnce, ThatCannotHoldANameNotThereYetRefuseToWriteItRatherThanOvertake) {
  if (!canTrace()) GTEST_SKIP() << "strace cannot run here";
  Process first = startFirst();
  ASSERT_TRUE(holdsBoth(first)) << streams.read("err-first");
  // Another, which the system gives no socket to hold "b" with, for want of descriptors.
  const Outcome second =
      varnhost("check second.xml --write b",
               underStrace("-o /dev/null -e trace=socket -e inject=socket:error=EMFILE"));
  EXPECT_THAT(second, Ends(2, "610001001: "));
  EXPECT_THAT(second.err,
              testing::HasSubstr(std::string(kCannotWrite) + "b: Too many open files\n"));
  first.signal(SIGCONT);
  EXPECT_EQ(first.wait(), 0) << streams.read("err-first");
  EXPECT_TRUE(directory.read("b").starts_with("%PDF-"));
  EXPECT_EQ(otherFiles(), (std::set<std::string>{"a", "b", "second.xml"}));
}

TEST_F(CommandsAtOnce, HoldAFileJustMadeUntilTheCommitOfAllEnds) {
  if (!canTrace()) GTEST_SKIP() << "strace cannot run here";
  // Stopped once the declaration, not there before, has its name, and the print not yet.
  Process first = startFirst();
  ASSERT_TRUE(holdsBoth(first)) << streams.read("err-first");
  // Another that writes only the declaration, in a directory of its own, waits all the same.
  fs::create_directory(directory.file("elsewhere"));
  Process second =
      start({"check", "second.xml", "--write", "a", "--pdf", "elsewhere/b"}, "err-second");
  const auto deadline = std::chrono::steady_clock::now() + 1s;
  while (!second.hasEnded() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_FALSE(second.hasEnded()) << streams.read("err-second");
  first.signal(SIGCONT);
  EXPECT_EQ(first.wait(), 0) << streams.read("err-first");
  EXPECT_EQ(second.wait(), 0) << streams.read("err-second");
  EXPECT_EQ(withoutStamps(directory.read("a")), withoutStamps(secondsDeclaration()));
}

TEST_F(CommandsAtOnce, WithSwappedOutputsThatAreThereTakeTheirFirstLocksTogetherAndBothSucceed) {
  if (!canTrace()) GTEST_SKIP() << "strace cannot run here";
  directory.write("a", "old a");
  directory.write("b", "old b");
  // Each stops as it first gives a file beside an output that output's mode, and so once it holds
  // that output's lock.
  Process first = start({"check", "valid.xml", "--write", "a", "--pdf", "b"}, "err-first",
                        stoppedAtFirst("fchmod", true));
  Process second = start({"check", "second.xml", "--write", "b", "--pdf", "a"}, "err-second",
                         stoppedAtFirst("fchmod", true));
  // One waits for the other's locks, where it does not hold one of its own meanwhile.
  const auto deadline = std::chrono::steady_clock::now() + 1500ms;
  // The file beside its output is there by then, and so is the other's once both are stopped.
  const auto filesBeside = [this](std::size_t count) {
    return [this, count] { return namesWith(directory.path(), kTemporaryMark).size() >= count; };
  };
  const bool firstStopped = awaitStop(first, deadline, filesBeside(1));
  const bool secondStopped = awaitStop(second, deadline, filesBeside(2));
  EXPECT_FALSE(firstStopped && secondStopped) << "both hold a lock that the other waits for";
  // The one that waited stops too, once it holds the locks.
  const auto end = std::chrono::steady_clock::now() + kLongestRun;
  while (!(first.hasEnded() && second.hasEnded()) && std::chrono::steady_clock::now() < end) {
    for (Process* process : {&first, &second}) {
      if (isStopped(process->pid())) process->signal(SIGCONT);
    }
    std::this_thread::sleep_for(1ms);
  }
  // Whichever went first, the other replaces its outputs whole.
  EXPECT_EQ(first.wait(), 0) << streams.read("err-first");
  EXPECT_EQ(second.wait(), 0) << streams.read("err-second");
  const std::string a = directory.read("a");
  const std::string xml = a.starts_with("%PDF-") ? "b" : "a";
  const std::string pdf = xml == "a" ? "b" : "a";
  const Texts tele = elements(directory.read(xml), "TeleNummer");
  ASSERT_EQ(tele.size(), 1U) << directory.read(xml);
  std::string printed;
  for (const std::string& page : test_support::readPdfPages(directory.file(pdf))) printed += page;
  EXPECT_THAT(printed, testing::HasSubstr(tele.front()));
}

TEST_F(CommandsAtOnce, WhoseTwoOutputsBecomeOneFileMeanwhileRefuseAsTheCheckBeforeWouldHave) {
  if (!canTrace()) GTEST_SKIP() << "strace cannot run here";
  const std::string a = directory.file("a");
  const std::string b = directory.file("b");
  // What another process does once the command holds its first lock; "a" is there before, or made
  // by it then.
  const Table<bool, std::function<void()>> cases = {
      {"a second name of the file", true, [&] { fs::create_hard_link(a, b); }},
      {"a link to the file", true, [&] { fs::create_symlink("a", b); }},
      {"a second name of a file made meanwhile", false,
       [&] { fs::create_hard_link(directory.write("a", "old"), b); }},
      {"a link to a name not there yet", false, [&] { fs::create_symlink("a", b); }},
  };
  std::istringstream asOtherUser(kAsOtherUser);
  const std::vector<std::string> otherUser{std::istream_iterator<std::string>(asOtherUser), {}};
  for (const bool isOtherUser : {false, true}) {
    if (isOtherUser) {
      ASSERT_EQ(::chown(directory.path().c_str(), kOtherUser, kOtherUser), 0);
    }
    for (const auto& [name, isThere, makeOne] : cases) {
      const std::string shown = name + (isOtherUser ? ", as another user" : "");
      for (const std::string& file : {a, b}) fs::remove(file);
      if (isThere) directory.write("a", "old");
      const auto giveAway = [&] {
        for (const std::string& made : {a, b}) {
          if (isOtherUser && fs::exists(fs::symlink_status(made))) {
            EXPECT_EQ(::lchown(made.c_str(), kOtherUser, kOtherUser), 0) << shown;
          }
        }
      };
      giveAway();
      // Stopped at its first lock of a file or of a name, with the two told apart by then.
      std::vector<std::string> before = stoppedAtFirst("flock,bind", true);
      if (isOtherUser) before.insert(before.end(), otherUser.begin(), otherUser.end());
      Process command = start({"check", "valid.xml", "--write", "a", "--pdf", "b"}, "err", before);
      // Its tracer stops it for moments too, at every call it makes: only the stop within the
      // call that locks is the one that stays.
      const auto stays = [&command] {
        std::this_thread::sleep_for(50ms);
        long call = -1;
        std::ifstream("/proc/" + std::to_string(command.pid()) + "/syscall") >> call;
        return isStopped(command.pid()) && (call == SYS_flock || call == SYS_bind);
      };
      ASSERT_TRUE(awaitStop(command, std::chrono::steady_clock::now() + kLongestRun, stays))
          << shown << streams.read("err");
      makeOne();
      giveAway();
      // Well past the longest wait for a lock, it is taken for one that waits for itself forever.
      const auto deadline = std::chrono::steady_clock::now() + 15s;
      while (!command.hasEnded() && std::chrono::steady_clock::now() < deadline) {
        if (isStopped(command.pid())) command.signal(SIGCONT);
        std::this_thread::sleep_for(1ms);
      }
      if (!command.hasEnded()) {
        ADD_FAILURE() << shown << ": it still runs";
        command.signal(SIGKILL);
      }
      const int status = command.wait();
      const Outcome outcome{WIFEXITED(status) ? WEXITSTATUS(status) : -1, "", streams.read("err")};
      EXPECT_THAT(outcome, Ends(2, "610001001: ")) << shown;
      EXPECT_THAT(outcome.err, testing::HasSubstr("error: --write a and --pdf b are one file\n"))
          << shown;
      // Nothing written, nothing left.
      std::set<std::string> left = {"b", "second.xml"};
      if (fs::exists(a)) {
        EXPECT_EQ(directory.read("a"), "old") << shown;
        left.insert("a");
      }
      EXPECT_EQ(otherFiles(), left) << shown;
    }
  }
}

}  // namespace
}  // namespace varn::host
