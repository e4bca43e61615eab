#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <gmock/gmock.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "end_to_end/varnhost_fixture.h"
#include "end_to_end/varnhost_process.h"
#include "support/declaration_builder.h"
#include "support/table.h"
#include "support/temp_directory.h"

namespace varn::host {
namespace {

namespace fs = std::filesystem;
using test_support::DeclarationBuilder;
using test_support::Table;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using namespace std::chrono_literals;

std::string repeated(std::string_view text, int count) {
  std::string all;
  for (int time = 0; time < count; ++time) all += text;
  return all;
}

class WritingTest : public VarnhostProcesses {};

TEST_F(WritingTest, WritersSideBySideLeaveOneWholeDeclarationAndOneFile) {
  constexpr int kWriters = 80;
  constexpr int kRounds = 20;
  // Declarations of about 100 KiB, each of a length of its own, which take about as long to check,
  // so that their writers come together.
  constexpr int kFewestEstablishments = 200;
  std::vector<std::string> inputs;
  for (int writer = 0; writer < kWriters; ++writer) {
    inputs.push_back("in-" + std::to_string(writer) + ".xml");
    directory.write(inputs.back(), DeclarationBuilder(kFewestEstablishments + writer)
                                       .set("4100401", "Schreinerei " + std::to_string(writer))
                                       .vds());
  }
  const auto writeAll = [&](const std::function<std::string(int)>& output) {
    std::vector<std::optional<Process>> writers(kWriters);
    for (int writer = 0; writer < kWriters; ++writer) {
      writers[writer].emplace(
          directory.path(),
          std::vector<std::string>{"check", inputs[writer], "--write", output(writer)},
          temporary.path(), streams.file("err-" + std::to_string(writer)));
    }
    std::vector<int> statuses;
    for (std::optional<Process>& writer : writers) statuses.push_back(writer->wait());
    return statuses;
  };
  // Each alone, to a file of its own.
  std::vector<std::string> expected;
  const auto alone = [](int writer) { return "alone-" + std::to_string(writer) + ".xml"; };
  const std::vector<int> aloneStatuses = writeAll(alone);
  for (int writer = 0; writer < kWriters; ++writer) {
    ASSERT_EQ(aloneStatuses[writer], 0) << writer << streams.read("err-" + std::to_string(writer));
    expected.push_back(withoutStamps(directory.read(alone(writer))));
    ASSERT_THAT(expected.back(), testing::EndsWith("</Nutzdatenblock>")) << writer;
  }
  const std::string shared = directory.write("shared.xml", "old");
  fs::create_hard_link(shared, directory.file("link.xml"));
  const ino_t sharedInode = inode(shared);

  for (int round = 0; round < kRounds; ++round) {
    const std::vector<int> statuses = writeAll([](int) { return "shared.xml"; });
    int refused = 0;
    for (int writer = 0; writer < kWriters; ++writer) {
      const int status = statuses[writer];
      const std::string errors = streams.read("err-" + std::to_string(writer));
      ASSERT_TRUE(WIFEXITED(status)) << status;
      if (WEXITSTATUS(status) == 0) continue;
      ++refused;
      EXPECT_EQ(WEXITSTATUS(status), 2) << errors;
      EXPECT_THAT(errors, HasSubstr("locked by another process"));
      EXPECT_THAT(errors, HasSubstr("610001001"));
    }
    EXPECT_LT(refused, kWriters) << round;
    const std::string written = withoutStamps(directory.read("shared.xml"));
    EXPECT_EQ(std::count(expected.begin(), expected.end(), written), 1)
        << round << ": " << written.size() << " bytes";
    EXPECT_EQ(inode(shared), sharedInode);
    EXPECT_EQ(fs::hard_link_count(shared), 2U);
    EXPECT_EQ(directory.read("link.xml"), directory.read("shared.xml"));
    EXPECT_THAT(namesWith(directory.path(), kTemporaryMark), testing::IsEmpty());
  }
}

TEST_F(WritingTest, RefusesAFileThatAnotherProgramKeepsLocked) {
  for (const bool inPlace : {false, true}) {
    const std::string target = directory.write("out.xml", "old");
    if (inPlace) fs::create_hard_link(target, directory.file("link.xml"));
    // flock(1) holds it while the command runs.
    const Outcome outcome = varnhost("check valid.xml --write out.xml", "flock out.xml");
    EXPECT_THAT(outcome, Ends(2, "610001001: ")) << inPlace;
    EXPECT_THAT(outcome.err, HasSubstr("out.xml: locked by another process"));
    EXPECT_EQ(directory.read("out.xml"), "old");
    EXPECT_THAT(namesWith(directory.path(), kTemporaryMark), testing::IsEmpty());
  }
}

bool isWholePdf(const std::string& content) {
  return content.starts_with("%PDF-") && content.ends_with("%%EOF\n");
}

TEST_F(WritingTest, WaitsForAnotherProgramThatLetsGoOfAnOutputInTime) {
  const Table<std::string> cases = {{"--pdf", "%PDF-"}, {"--write", "<Nutzdatenblock>"}};
  for (const auto& [option, head] : cases) {
    const std::string target = directory.write("out", "old");
    // Held before the command starts, and let go while it waits.
    const int holder = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
    Process writer = start({"check", "valid.xml", option, "out"});
    std::this_thread::sleep_for(500ms);
    ::close(holder);
    EXPECT_EQ(writer.wait(), 0) << option << "\n" << streams.read("err");
    EXPECT_THAT(directory.read("out"), testing::StartsWith(head)) << option;
    EXPECT_THAT(otherFiles(), ElementsAre("out"));
  }
}

TEST_F(WritingTest, PrintersSideBySideLeaveOneWholePdf) {
  constexpr int kPrinters = 6;
  constexpr int kRounds = 20;
  for (const bool existed : {true, false}) {
    for (int round = 0; round < kRounds; ++round) {
      if (existed) directory.write("out.pdf", "old");
      std::vector<std::optional<Process>> printers(kPrinters);
      for (int printer = 0; printer < kPrinters; ++printer) {
        printers[printer].emplace(
            directory.path(), std::vector<std::string>{"check", "valid.xml", "--pdf", "out.pdf"},
            temporary.path(), streams.file("err-" + std::to_string(printer)));
      }
      for (int printer = 0; printer < kPrinters; ++printer) {
        EXPECT_EQ(printers[printer]->wait(), 0) << existed << " " << round << "\n"
                                                << streams.read("err-" + std::to_string(printer));
      }
      EXPECT_TRUE(isWholePdf(directory.read("out.pdf"))) << existed << " " << round;
      EXPECT_THAT(otherFiles(), ElementsAre("out.pdf"));
      fs::remove(directory.file("out.pdf"));
    }
  }
}

/// Reports the files that are made in one directory.
class CreationWatch {
 public:
  explicit CreationWatch(const std::string& directory)
      : watch_(::inotify_init1(IN_CLOEXEC | IN_NONBLOCK)) {
    if (watch_ < 0 || ::inotify_add_watch(watch_, directory.c_str(), IN_CREATE) < 0) {
      ADD_FAILURE() << "cannot watch " << directory;
    }
  }
  CreationWatch(const CreationWatch&) = delete;
  CreationWatch& operator=(const CreationWatch&) = delete;
  ~CreationWatch() { ::close(watch_); }

  /// Forgets what was made so far.
  void clear() {
    while (next()) {
    }
  }

  /// Whether a file whose name `matches` was made before `writer` ended, without end but that of
  /// the writer's run.
  template <class Matches>
  bool awaitCreationOf(const Matches& matches, Process& writer) {
    const auto deadline = std::chrono::steady_clock::now() + kLongestRun;
    while (!writer.hasEnded() && std::chrono::steady_clock::now() < deadline) {
      // Without sleeping, so that the signal follows at once.
      while (const std::optional<std::string> made = next()) {
        if (matches(*made)) return true;
      }
    }
    return false;
  }

 private:
  /// The name of the next file made, if one is known yet.
  std::optional<std::string> next() {
    if (pending_.empty()) {
      std::array<char, 4096> buffer{};
      const ssize_t size = ::read(watch_, buffer.data(), buffer.size());
      if (size <= 0) return std::nullopt;
      for (ssize_t at = 0; at < size;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
        pending_.emplace_back(event->len > 0 ? event->name : "");
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    std::string name = std::move(pending_.front());
    pending_.erase(pending_.begin());
    return name;
  }

  int watch_;
  std::vector<std::string> pending_;
};

// The first file that a print makes is its temporary one, never one at the PDF's name; a signal
// then must leave neither.
TEST_F(WritingTest, LeavesNoPdfWhenASignalFollowsTheFirstFileThatThePrintMakes) {
  constexpr int kRounds = 200;
  constexpr std::array kSignals = {SIGTERM, SIGINT, SIGHUP};
  CreationWatch watch(directory.path());
  int killed = 0;
  int left = 0;
  for (int round = 0; round < kRounds; ++round) {
    const int signal = kSignals[round % kSignals.size()];
    watch.clear();
    Process printer = start({"check", "valid.xml", "--pdf", "out.pdf"});
    if (watch.awaitCreationOf([](std::string_view) { return true; }, printer)) {
      printer.signal(signal);
    }
    const int status = printer.wait();
    if (WIFSIGNALED(status) && WTERMSIG(status) == signal) {
      ++killed;
      // A signal that comes late, on a busy machine, may find the new PDF already in place.
      const bool printed =
          otherFiles() == std::set<std::string>{"out.pdf"} && isWholePdf(directory.read("out.pdf"));
      if (!otherFiles().empty() && !printed) ++left;
      EXPECT_TRUE(otherFiles().empty() || printed) << signal << " " << round;
    } else {
      EXPECT_EQ(status, 0) << signal << " " << round << "\n" << streams.read("err");
      EXPECT_TRUE(isWholePdf(directory.read("out.pdf"))) << signal << " " << round;
      EXPECT_THAT(otherFiles(), ElementsAre("out.pdf"));
    }
    for (const std::string& name : otherFiles()) fs::remove(directory.file(name));
  }
  EXPECT_EQ(left, 0) << "of " << killed << " killed";
  // Most signals came while the command ran.
  EXPECT_GT(killed, kRounds / 2);
}

// The declaration that waits for the print to succeed has room kept for it at the end of a file
// written in place; a signal during the print leaves that file as it was, its time and the room on
// the disk too.
TEST_F(WritingTest, LeavesAFileWrittenInPlaceAsItWasWhenASignalEndsThePrint) {
  constexpr int kEstablishments = 2000;
  constexpr timespec kLongAgo{.tv_sec = 1'000'000'000, .tv_nsec = 0};
  directory.write("large.xml", DeclarationBuilder(kEstablishments).vds());
  fs::create_directory(directory.file("print"));
  CreationWatch watch(directory.file("print"));
  for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGUSR1}) {
    const std::string target = directory.write("target", "old");
    if (!fs::exists(directory.file("link"))) fs::create_hard_link(target, directory.file("link"));
    const std::array<timespec, 2> times = {kLongAgo, kLongAgo};
    ASSERT_EQ(::utimensat(AT_FDCWD, target.c_str(), times.data(), 0), 0);
    struct stat before {};
    ASSERT_EQ(::stat(target.c_str(), &before), 0);
    watch.clear();

    Process writer = start({"check", "large.xml", "--write", "target", "--pdf", "print/out.pdf"});
    // The print's own temporary file: by then the declaration waits.
    const bool printing = watch.awaitCreationOf(
        [](std::string_view made) { return made.find(kTemporaryMark) != std::string_view::npos; },
        writer);
    ASSERT_TRUE(printing) << streams.read("err");
    writer.signal(signal);
    const int status = writer.wait();

    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << signal << ": " << status;
    struct stat after {};
    ASSERT_EQ(::stat(target.c_str(), &after), 0);
    EXPECT_EQ(directory.read("target"), "old") << signal;
    EXPECT_EQ(after.st_mtim.tv_sec, kLongAgo.tv_sec) << signal;
    EXPECT_EQ(after.st_blocks, before.st_blocks) << signal << ": the room kept is still taken";
    EXPECT_EQ(otherFiles(), (std::set<std::string>{"large.xml", "link", "print", "target"}));
    EXPECT_TRUE(fs::is_empty(directory.file("print"))) << signal;
  }
}

TEST_F(WritingTest, WritesInPlaceWithMemoryForTheDeclarationAloneAndKeepsTheOldUntilThen) {
  constexpr off_t kGibibyte = off_t{1} << 30;
  constexpr std::string_view kHead = "the old head";
  constexpr std::string_view kTail = "the old tail";
  const std::string large = directory.file("large");
  const auto readAt = [&large](off_t offset, std::size_t size) {
    std::string bytes(size, '\0');
    const int file = ::open(large.c_str(), O_RDONLY | O_CLOEXEC);
    bytes.resize(std::max<ssize_t>(::pread(file, bytes.data(), size, offset), 0));
    ::close(file);
    return bytes;
  };
  // A hole of 1 GiB but for a line at each end.
  {
    const int file = ::open(large.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_EQ(::pwrite(file, kHead.data(), kHead.size(), 0), ssize_t(kHead.size()));
    ASSERT_EQ(::pwrite(file, kTail.data(), kTail.size(), kGibibyte - off_t(kTail.size())),
              ssize_t(kTail.size()));
    ::close(file);
  }
  fs::create_hard_link(large, directory.file("link"));

  const Outcome outcome = varnhost("check valid.xml --write large", memoryLimit(500));

  if (outcome.status != 0) {
    EXPECT_EQ(fs::file_size(large), std::uintmax_t(kGibibyte));
    EXPECT_EQ(readAt(0, kHead.size()), kHead);
    EXPECT_EQ(readAt(kGibibyte - off_t(kTail.size()), kTail.size()), kTail);
  }
  ASSERT_THAT(outcome, Ends(0, "0: "));
  EXPECT_LT(fs::file_size(large), std::uintmax_t{1} << 20);
  EXPECT_THAT(directory.read("link"), testing::EndsWith("</Nutzdatenblock>"));
  EXPECT_EQ(directory.read("link"), directory.read("large"));
  EXPECT_THAT(namesWith(directory.path(), kTemporaryMark), testing::IsEmpty());
}

/// One way of writing a file, and what it leaves when it is done.
struct Way {
  std::string option;
  bool hardLink;
  int establishments;
  /// The delays of the rounds are 0, 1, 2, 4, 8 and 16 times this, which together cover the time
  /// it takes to write the file.
  std::chrono::microseconds delayStep;

  friend std::ostream& operator<<(std::ostream& stream, const Way& way) {
    return stream << way.option << (way.hardLink ? " in place" : " beside");
  }
};

/// The first bytes of a file.
std::string headOf(const std::string& path) {
  constexpr std::size_t kHeadSize = 64;
  std::string head(kHeadSize, '\0');
  const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  head.resize(std::max<ssize_t>(::pread(file, head.data(), head.size(), 0), 0));
  ::close(file);
  return head;
}

/// Signals `signal` to a writer `delay` after it has begun to write `target`: after a file of its
/// own has appeared beside it, or the target has begun to change; with `onceChanged`, only the
/// latter.
void signalWhileWriting(Process& writer, const std::string& target, int signal,
                        std::chrono::microseconds delay, bool onceChanged = false) {
  const std::string head = headOf(target);
  const std::string directory = fs::path(target).parent_path();
  while ((onceChanged || namesWith(directory, kTemporaryMark).empty()) && headOf(target) == head) {
    if (writer.hasEnded()) return;
  }
  std::this_thread::sleep_for(delay);
  writer.signal(signal);
}

class KilledWhileWriting : public WritingTest, public testing::WithParamInterface<Way> {
 protected:
  /// Longer than the new, so that a new head on it leaves an old tail.
  const std::string old_ = repeated("the old content\n", 1 << 19);

  /// Whether the file holds the old content or all of the new.
  bool isWhole(const std::string& content, const std::string& expected) const {
    if (content == old_) return true;
    if (GetParam().option == "--pdf") {
      // A PDF names the time at which it was made, and so is not always as long.
      constexpr std::size_t kSlack = 64;
      return content.starts_with("%PDF-") && content.ends_with("%%EOF\n") &&
             content.size() + kSlack > expected.size() && content.size() < expected.size() + kSlack;
    }
    return withoutStamps(content) == expected;
  }

  void SetUp() override {
    directory.write("large.xml", DeclarationBuilder(GetParam().establishments).vds());
    expected_ = writtenAlone("large.xml", GetParam().option);
    if (GetParam().option != "--pdf") expected_ = withoutStamps(expected_);
  }

  void writeOld() {
    const std::string target = directory.write("target", old_);
    if (GetParam().hardLink && !fs::exists(directory.file("link"))) {
      fs::create_hard_link(target, directory.file("link"));
    }
  }

  Process startWriting() { return start({"check", "large.xml", GetParam().option, "target"}); }

  /// From where the rounds count their delays: the start of the writing, and, in place, also the
  /// change of the target, since the backup shows long before the file changes, which then takes a
  /// few milliseconds alone. Those rounds have delays shorter by `kShorterOnceChanged`.
  std::vector<bool> momentsToSignal() const {
    if (GetParam().hardLink) return {false, true};
    return {false};
  }
  static constexpr int kShorterOnceChanged = 16;

  /// Sends `signal` to a writer of the old target at the moment that `signalWhileWriting` aims at,
  /// expects the target whole and nothing beside it, and answers whether the signal ended it.
  bool signalAndLook(int signal, bool onceChanged, std::chrono::microseconds delay) {
    writeOld();
    Process writer = startWriting();
    signalWhileWriting(writer, directory.file("target"), signal,
                       onceChanged ? delay / kShorterOnceChanged : delay, onceChanged);
    const int status = writer.wait();
    const std::string content = directory.read("target");
    const std::string moment = std::to_string(signal) + (onceChanged ? " once changed " : " ") +
                               std::to_string(delay.count()) + " us";
    EXPECT_TRUE(isWhole(content, expected_)) << moment << ": " << content.size();
    EXPECT_THAT(namesWith(directory.path(), kTemporaryMark), testing::IsEmpty()) << moment;
    EXPECT_THAT(namesWith(temporary.path(), kTemporaryMark), testing::IsEmpty()) << moment;
    if (GetParam().hardLink) {
      EXPECT_EQ(directory.read("link"), content) << moment;
    }
    if (WIFSIGNALED(status) && WTERMSIG(status) == signal) return true;
    // Only a writer that had ended before the signal came may end otherwise.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0 && content != old_)
        << moment << ": " << status << "\n"
        << streams.read("err");
    return false;
  }

  std::string expected_;
};

TEST_P(KilledWhileWriting, LeavesTheOldOrTheNewAndNothingBeside) {
  constexpr int kRoundsPerSignal = 6;
  const std::vector<bool> moments = momentsToSignal();
  int killed = 0;
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    for (const bool onceChanged : moments) {
      for (int round = 0; round < kRoundsPerSignal; ++round) {
        killed += signalAndLook(signal, onceChanged, ((1 << round) >> 1) * GetParam().delayStep);
      }
    }
  }
  // Most signals came while the file was written.
  EXPECT_GT(killed, kRoundsPerSignal * static_cast<int>(moments.size()));
}

// As a user, a timer, a limit of processor time or a power supply may send them.
TEST_P(KilledWhileWriting, LeavesTheOldOrTheNewAndNothingBesideAfterEverySignalThatEndsIt) {
  const std::vector<int> signals = {SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM,   SIGVTALRM, SIGPROF,
                                    SIGXCPU, SIGPOLL, SIGPWR,  SIGSTKFLT, SIGRTMIN,  SIGRTMAX};
  const std::vector<bool> moments = momentsToSignal();
  int killed = 0;
  for (std::size_t index = 0; index < signals.size(); ++index) {
    // As soon as the writing is seen, each moment in turn.
    killed += signalAndLook(signals[index], moments[index % moments.size()], 0us);
  }
  EXPECT_GT(killed, static_cast<int>(signals.size()) / 2);
}

/// Only a file written in place has a backup.
class KilledForGood : public KilledWhileWriting {};

TEST_P(KilledForGood, KeepsTheOldContentInABackup) {
  constexpr int kRounds = 10;
  for (const bool onceChanged : momentsToSignal()) {
    for (int round = 0; round < kRounds; ++round) {
      writeOld();
      Process writer = startWriting();
      const auto delay = round * GetParam().delayStep;
      signalWhileWriting(writer, directory.file("target"), SIGKILL,
                         onceChanged ? delay / kShorterOnceChanged : delay, onceChanged);
      writer.wait();
      const std::string content = directory.read("target");
      const std::vector<std::string> backups = namesWith(directory.path(), kBackupMark);
      ASSERT_LE(backups.size(), 1U);
      const bool recoverable = !backups.empty() && directory.read(backups.front()) == old_;
      EXPECT_TRUE(isWhole(content, expected_) || recoverable)
          << onceChanged << " " << round << ": " << content.size();
      for (const std::string& name : namesWith(directory.path(), kTemporaryMark)) {
        fs::remove(directory.file(name));
      }
    }
  }
}

// Large enough that writing takes a while; a PDF takes longer to make than a declaration.
INSTANTIATE_TEST_SUITE_P(
    Ways, KilledWhileWriting,
    testing::Values(Way{"--write", true, 10000, 4ms}, Way{"--write", false, 10000, 2ms},
                    Way{"--pdf", true, 2000, 5ms}, Way{"--pdf", false, 2000, 5ms}),
    [](const auto& way) {
      return way.param.option.substr(2) + (way.param.hardLink ? "InPlace" : "Beside");
    });
INSTANTIATE_TEST_SUITE_P(InPlace, KilledForGood, testing::Values(Way{"--write", true, 10000, 4ms}));

}  // namespace
}  // namespace varn::host
