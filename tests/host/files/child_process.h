#pragma once

#include <array>
#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace varn::host {

/// Reads what comes through `descriptor` until its other end is closed, and closes it.
inline std::string readToEnd(int descriptor) {
  std::string text;
  std::array<char, 512> buffer{};
  for (ssize_t read = 0; (read = ::read(descriptor, buffer.data(), buffer.size())) > 0;) {
    text.append(buffer.data(), read);
  }
  ::close(descriptor);
  return text;
}

/// Runs `step` in a child process, as a limit set there or a signal that ends it would otherwise
/// hit the test, and answers what it answers. With `strace`, the words of options of strace (as
/// {"-P", DIR, "-e", "inject=fsync:error=EIO:when=1"}), strace traces the child from the moment
/// that `step` stops itself with SIGSTOP, once it has prepared what is to be traced.
inline std::string inChild(const std::function<std::string()>& step,
                           const std::vector<std::string>& strace = {}) {
  std::array<int, 2> pipe{};
  if (::pipe(pipe.data()) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe[0]);
    const std::string answer = step();
    const ssize_t written = ::write(pipe[1], answer.data(), answer.size());
    ::_exit(written == static_cast<ssize_t>(answer.size()) ? 0 : 1);
  }
  ::close(pipe[1]);
  pid_t tracer = -1;
  if (!strace.empty()) {
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, WUNTRACED), child);
    EXPECT_TRUE(WIFSTOPPED(status)) << status;
    const std::string traced = std::to_string(child);
    std::vector<std::string> words = {"strace", "-qq", "-o", "/dev/null", "-p", traced};
    words.insert(words.end(), strace.begin(), strace.end());
    tracer = ::fork();
    if (tracer == 0) {
      std::vector<char*> argv;
      for (std::string& word : words) argv.push_back(word.data());
      argv.push_back(nullptr);
      ::execvp(argv.front(), argv.data());
      ::_exit(127);
    }
    // Once it is attached, the child goes on only as strace lets it, and so under its eyes.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    const std::string expected = "TracerPid:\t" + std::to_string(tracer);
    for (bool attached = false; !attached && std::chrono::steady_clock::now() < deadline;) {
      std::ifstream lines("/proc/" + traced + "/status");
      for (std::string line; !attached && std::getline(lines, line);) attached = line == expected;
      if (!attached) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ::kill(child, SIGCONT);
  }
  const std::string answer = readToEnd(pipe[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (tracer > 0) ::waitpid(tracer, nullptr, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << ": " << answer;
  return answer;
}

}  // namespace varn::host
