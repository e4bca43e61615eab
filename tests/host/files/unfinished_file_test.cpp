#include "files/unfinished_file.h"

#include <csignal>

#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

namespace varn::host {
namespace {

extern "C" void ownHandler(int /*signal*/) {}

bool handledBy(int signal, void (*handler)(int)) {
  struct sigaction now {};
  return ::sigaction(signal, nullptr, &now) == 0 && now.sa_handler == handler;
}

// The handlers are the whole process's, so they are installed in a child of its own.
TEST(RemoveUnfinishedFilesOnSignals, TakesOnlyTheSignalsLeftToTheirDefault) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // As a profiler's, which was there before.
    struct sigaction own {};
    own.sa_handler = ownHandler;
    ::sigaction(SIGPROF, &own, nullptr);
    ::signal(SIGPWR, SIG_IGN);
    ::signal(SIGUSR2, SIG_DFL);
    ::signal(SIGRTMIN, SIG_DFL);
    removeUnfinishedFilesOnSignals();
    const bool kept = handledBy(SIGPROF, ownHandler) && handledBy(SIGPWR, SIG_IGN);
    const bool taken = !handledBy(SIGUSR2, SIG_DFL) && !handledBy(SIGRTMIN, SIG_DFL);
    ::_exit((kept ? 0 : 1) | (taken ? 0 : 2));
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status) & 1, 0) << "a handler or an ignored signal was taken over";
  EXPECT_EQ(WEXITSTATUS(status) & 2, 0) << "a signal left to its default was not taken";
}

}  // namespace
}  // namespace varn::host
