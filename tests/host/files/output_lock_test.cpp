#include "files/output_lock.h"

#include <atomic>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/file.h>
#include <unistd.h>

#include "files/output_locks.h"
#include "host/files/child_process.h"
#include "support/temp_directory.h"

namespace varn::host {
namespace {

/// What another process finds when it tries each path once: "held" or "busy" for each.
std::string triedElsewhere(const std::vector<std::string>& paths) {
  return inChild([&] {
    std::string found;
    for (const std::string& path : paths) found += OutputLock::tryTake(path) ? "held " : "busy ";
    return found;
  });
}

TEST(OutputLock, HoldsANameNotThereYetAgainstAnyOtherOutputButLeavesTheOtherNamesFree) {
  const test_support::TempDirectory directory;
  const std::string old = directory.write("old", "old");
  std::optional<OutputLock> first(std::in_place, directory.file("new"));
  EXPECT_FALSE(first->found());
  // Another output of the same process waits for it too, but not for another name beside it.
  EXPECT_FALSE(OutputLock::tryTake(directory.file("new")));
  std::optional<OutputLock> second = OutputLock::tryTake(directory.file("other"));
  ASSERT_TRUE(second);
  // Another process waits for both names, but not for a third in that directory, a file that is
  // there, nor the name in another directory.
  const test_support::TempDirectory elsewhere;
  EXPECT_EQ(triedElsewhere({directory.file("new"), directory.file("other"), directory.file("third"),
                            old, elsewhere.file("new")}),
            "busy busy held held held ");
  // A path by way of a link to the directory leads to the same name.
  std::filesystem::create_directory_symlink(directory.path(), elsewhere.file("link"));
  EXPECT_EQ(triedElsewhere({elsewhere.file("link/new")}), "busy ");
  first.reset();
  EXPECT_EQ(triedElsewhere({directory.file("new"), directory.file("other")}), "held busy ");
  second->letGo();
  EXPECT_EQ(triedElsewhere({directory.file("other")}), "held ");
  // A file made beside it stays locked once it has the name.
  second.emplace(directory.file("made"));
  const int made = ::open(directory.file(".made").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_TRUE(second->holdMade(made));
  ::close(made);
  std::filesystem::rename(directory.file(".made"), directory.file("made"));
  EXPECT_EQ(triedElsewhere({directory.file("made")}), "busy ");
  second->letGo();
  EXPECT_EQ(triedElsewhere({directory.file("made")}), "held ");
  EXPECT_EQ(directory.read("old"), "old");
}

TEST(OutputLockThreads, HoldNamesOfOneDirectoryAtOnceAndLetThemGo) {
  constexpr int kThreads = 8;
  constexpr int kRounds = 50;
  const test_support::TempDirectory directory;
  std::atomic<int> refused = 0;
  {
    std::vector<std::jthread> threads;
    for (int thread = 0; thread < kThreads; ++thread) {
      threads.emplace_back([&, thread] {
        for (int round = 0; round < kRounds; ++round) {
          if (!OutputLock::tryTake(directory.file(std::to_string(thread)))) ++refused;
        }
      });
    }
  }
  EXPECT_EQ(refused, 0);
  EXPECT_EQ(triedElsewhere({directory.file("0")}), "held ");
}

TEST(OutputLocks, TakeAllOrNoneAndNameTheOneThatAnotherHolds) {
  const test_support::TempDirectory directory;
  const std::string free = directory.write("free", "");
  const std::string held = directory.write("held", "");
  const int holder = ::open(held.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(holder, LOCK_EX), 0);
  try {
    const OutputLocks locks({free, held, directory.file("new")});
    ADD_FAILURE() << "took a file that another holds";
  } catch (const OutputLocks::Refusal& refusal) {
    EXPECT_EQ(refusal.index(), 1U);
    EXPECT_THAT(refusal.what(), testing::StartsWith(held + ": locked by another process"));
  }
  // Nothing of it is held any longer.
  EXPECT_EQ(triedElsewhere({free, directory.file("new")}), "held held ");
  ::close(holder);

  OutputLocks locks({free, held, directory.file("new")});
  EXPECT_EQ(triedElsewhere({free, held}), "busy busy ");
  std::optional<OutputLock> taken = locks.take(held);
  ASSERT_TRUE(taken);
  EXPECT_GE(taken->descriptor(), 0);
  EXPECT_FALSE(locks.take(held));
  EXPECT_FALSE(locks.take(directory.file("elsewhere")));
}

}  // namespace
}  // namespace varn::host
