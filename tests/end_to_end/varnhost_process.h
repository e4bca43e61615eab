#pragma once

#include <chrono>
#include <csignal>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include "end_to_end/varnhost_fixture.h"
#include "support/temp_directory.h"

namespace varn::host {

inline constexpr std::chrono::seconds kLongestRun{60};
inline constexpr rlim_t kAddressSpace = rlim_t{4} << 30;
/// What every file that a writer makes for itself is named with.
inline constexpr std::string_view kTemporaryMark = ".varn-";
inline constexpr std::string_view kBackupMark = ".varn-backup-";

/// A `varnhost` of its own, started in `directory` with `TMPDIR` set, its document dropped and its
/// standard error kept in `errors`; where `before` is given, that command runs it, and is to keep
/// its process id, as `strace -D` does. Waited for, and killed should it run too long.
class Process {
 public:
  Process(const std::string& directory, const std::vector<std::string>& arguments,
          const std::string& temporary, const std::string& errors,
          const std::vector<std::string>& before = {}) {
    std::vector<const char*> argv;
    for (const std::string& word : before) argv.push_back(word.c_str());
    argv.push_back(TOBRIX_VARNHOST);
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    argv.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ != 0) return;
    // A runner that ignores or blocks a signal would pass that on.
    for (int number = 1; number < NSIG; ++number) ::signal(number, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    const int error = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int nothing = ::open("/dev/null", O_WRONLY);
    const rlimit space{.rlim_cur = kAddressSpace, .rlim_max = kAddressSpace};
    if (error < 0 || nothing < 0 || ::dup2(error, STDERR_FILENO) < 0 ||
        ::dup2(nothing, STDOUT_FILENO) < 0 || ::chdir(directory.c_str()) != 0 ||
        ::setenv("TMPDIR", temporary.c_str(), 1) != 0 ||
        (kLackOfMemoryThrows && ::setrlimit(RLIMIT_AS, &space) != 0)) {
      ::_exit(127);
    }
    ::execvp(argv.front(), const_cast<char* const*>(argv.data()));
    ::_exit(127);
  }

  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;
  ~Process() { wait(); }

  pid_t pid() const { return pid_; }

  bool hasEnded() {
    if (!status_ && ::waitpid(pid_, &lastStatus_, WNOHANG) == pid_) status_ = lastStatus_;
    return status_.has_value();
  }

  void signal(int signal) const { ::kill(pid_, signal); }

  /// The wait status.
  int wait() {
    const auto deadline = std::chrono::steady_clock::now() + kLongestRun;
    while (!hasEnded()) {
      if (std::chrono::steady_clock::now() > deadline) {
        ADD_FAILURE() << "varnhost runs for too long";
        signal(SIGKILL);
        ::waitpid(pid_, &lastStatus_, 0);
        status_ = lastStatus_;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return *status_;
  }

 private:
  pid_t pid_;
  int lastStatus_ = 0;
  std::optional<int> status_;
};

/// The names in a directory that hold `mark`.
inline std::vector<std::string> namesWith(const std::string& directory, std::string_view mark) {
  std::vector<std::string> names;
  DIR* listing = ::opendir(directory.c_str());
  if (listing == nullptr) return names;
  while (const dirent* entry = ::readdir(listing)) {
    if (std::string_view(entry->d_name).find(mark) != std::string_view::npos) {
      names.emplace_back(entry->d_name);
    }
  }
  ::closedir(listing);
  return names;
}

/// A written declaration without the time at which it was made and its random number, which
/// differ from one run to the next.
inline std::string withoutStamps(std::string xml) {
  for (const std::string_view open : {"<Erstellzeit>", "<TeleNummer>", "nr=\"0100070\" wert=\""}) {
    const std::size_t start = xml.find(open);
    if (start == std::string::npos) continue;
    const std::size_t from = start + open.size();
    xml.erase(from, xml.find_first_of("<\"", from) - from);
  }
  return xml;
}

/// Whether the process is stopped, by a signal or by its tracer.
inline bool isStopped(pid_t process) {
  std::ifstream status("/proc/" + std::to_string(process) + "/stat");
  std::string line;
  std::getline(status, line);
  // The state follows the name, which is in brackets.
  const std::size_t state = line.rfind(") ");
  return state != std::string::npos && (line[state + 2] == 'T' || line[state + 2] == 't');
}

inline ino_t inode(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

/// Runs each `varnhost` as a `Process` of its own, in the fixture's directory, with a `TMPDIR`
/// of its own and the standard error kept in `streams`.
class VarnhostProcesses : public VarnhostFixture {
 protected:
  /// `before` is a command, with its words, that runs varnhost.
  Process start(const std::vector<std::string>& arguments, const std::string& errors = "err",
                const std::vector<std::string>& before = {}) {
    return Process(directory.path(), arguments, temporary.path(), streams.file(errors), before);
  }

  /// What is written of `input` to a file of its own.
  std::string writtenAlone(const std::string& input, const std::string& option) {
    const std::string output = "alone-" + input + (option == "--pdf" ? ".pdf" : ".xml");
    Process run = start({"check", input, option, output});
    EXPECT_EQ(run.wait(), 0) << streams.read("err");
    std::string written = directory.read(output);
    std::filesystem::remove(directory.file(output));
    return written;
  }

  test_support::TempDirectory temporary;
  test_support::TempDirectory streams;
};

}  // namespace varn::host
