#include "files/output_lock.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/file.h>
#include <unistd.h>

#include "files/output_locks.h"
#include "host/files/child_process.h"
#include "support/table.h"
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

TEST(OutputLocks, RefuseAtOnceTwoPathsThatLeadToOneFileAsTheyWouldWaitForEachOtherForever) {
  namespace fs = std::filesystem;
  using Paths = std::vector<std::string>;
  const test_support::TempDirectory directory;
  const std::string a = directory.file("a");
  const std::string b = directory.file("b");
  const std::string viaLink = directory.file("link/a");
  // Each prepares the directory, where "a" and "link" are not there yet.
  const test_support::Table<std::function<void()>, Paths, std::string> cases = {
      {"a second name", [&] { fs::create_hard_link(directory.write("a", "old"), b); }, Paths{a, b},
       "clash 0 1"},
      {"a link", [&] { fs::create_symlink(directory.write("a", "old"), b); }, Paths{a, b},
       "clash 0 1"},
      {"a link to a name not there yet", [&] { fs::create_symlink("a", b); }, Paths{b, a},
       "clash 0 1"},
      {"a link to its directory",
       [&] { fs::create_directory_symlink(".", directory.file("link")); },
       Paths{viaLink, directory.file("x"), a}, "clash 0 2"},
  };
  for (const auto& [name, prepare, paths, expected] : cases) {
    for (const bool held : {false, true}) {
      for (const char* made : {"a", "b", "link"}) fs::remove(directory.file(made));
      prepare();
      // Another process that holds "a", file or name, makes it wait for nothing either.
      std::optional<OutputLock> holder;
      if (held) holder.emplace(a);
      const std::string found = inChild([&paths] {
        // Bounded, as the wait for itself never ended.
        ::alarm(10);
        try {
          const OutputLocks locks({paths.begin(), paths.end()});
        } catch (const OutputLocks::Clash& clash) {
          return "clash " + std::to_string(clash.earlier()) + ' ' + std::to_string(clash.later());
        } catch (const OutputLocks::Refusal& refusal) {
          return std::string(refusal.what());
        }
        return std::string("taken");
      });
      EXPECT_EQ(found, expected) << name << (held ? ", held" : "");
    }
  }
}

}  // namespace
}  // namespace varn::host
