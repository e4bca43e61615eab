/*
 * Starts child processes by fork and waits for each with wait4, which gives the exit status and
 * the peak memory of that one child. One way replaces the child by another program and also times
 * it, the other runs a function in the copied process. Failures inside a child come back as its
 * exit status and become exceptions here.
 */
#include "child_process.h"

#include <exception>
#include <stdexcept>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "stopwatch.h"

namespace bench {
namespace {

// The child ends with this status when execv returns, so a program that itself ends with 127 also
// counts as not started.
constexpr int kCannotStart = 127;

/// Forks rather than spawns: a spawned child would inherit the peak of this process.
pid_t forkOrThrow() {
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("cannot fork");
  return child;
}

ChildRun await(pid_t child) {
  ChildRun run;
  int status = 0;
  rusage usage{};
  // A child that a signal has killed fails WIFEXITED and throws, too.
  if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status)) {
    throw std::runtime_error("a child process has not ended by itself");
  }
  run.exitStatus = WEXITSTATUS(status);
  run.peakKiB = usage.ru_maxrss;
  return run;
}

}  // namespace

ChildRun runProgram(std::vector<std::string> arguments) {
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  // execv wants mutable pointers. They point into `arguments`, which must not change until the
  // child has started.
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  ChildRun run;
  const double seconds = secondsOf([&] {
    const pid_t child = forkOrThrow();
    if (child == 0) {
      const int silence = open("/dev/null", O_WRONLY);
      dup2(silence, STDOUT_FILENO);
      dup2(silence, STDERR_FILENO);
      execv(argv[0], argv.data());
      // _exit skips the exit handlers and stream buffers copied from the parent, which would
      // otherwise run or be flushed twice.
      _exit(kCannotStart);
    }
    run = await(child);
  });
  if (run.exitStatus == kCannotStart) throw std::runtime_error(arguments[0] + " cannot start");
  run.seconds = seconds;
  return run;
}

void runApart(const std::function<void()>& work) {
  const pid_t child = forkOrThrow();
  if (child == 0) {
    try {
      work();
    } catch (const std::exception&) {
      _exit(1);
    }
    _exit(0);
  }
  if (await(child).exitStatus != 0) throw std::runtime_error("the work in a child has failed");
}

}  // namespace bench
