#include <csignal>
#include <cstddef>
#include <filesystem>
#include <iterator>
#include <memory>
#include <new>
#include <regex>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "files/file_replacement.h"
#include "files/output_group.h"
#include "files/output_lock.h"
#include "host/files/child_process.h"
#include "support/failing_new.h"
#include "support/temp_directory.h"

namespace varn::host {
namespace {

namespace fs = std::filesystem;

constexpr long kMostAllocations = 2000;

/// Commits `outputs` with its allocation numbered `allowed` failing: "committed", what the failure
/// says, or "no memory", after "untouched " where the commit made fewer allocations.
std::string commitFailing(OutputGroup& outputs, long allowed) {
  // So that what is said is kept without allocating.
  std::string said;
  said.reserve(4096);
  const bool untouched = test_support::failingAllocation(allowed, [&] {
    try {
      outputs.commit();
      said = "committed";
    } catch (const OutputGroup::Failure& failure) {
      said = failure.what();
    } catch (const std::bad_alloc&) {
      said = "no memory";
    }
  });
  return std::string(untouched ? "untouched " : "") + said;
}

// Whichever allocation of the commit fails, every output is old or every output is new, and the
// message says which, and no file beside is left but one that the message names.
TEST(OutputGroupMemory, LosesNothingAndSaysNothingFalseWhereMemoryRunsOutInTheCommit) {
  bool reachedTheEnd = false;
  for (long allowed = 0; allowed < kMostAllocations && !reachedTheEnd; ++allowed) {
    const test_support::TempDirectory directory;
    const std::set<std::string> names = {"first", "second", "in place"};
    for (const std::string& name : names) directory.write(name, "old " + name);
    fs::create_hard_link(directory.file("in place"), directory.file("in place too"));
    const std::string answer = inChild([&] {
      OutputGroup outputs;
      for (const std::string& name : names) {
        outputs.add(std::make_unique<FileReplacement>(directory.file(name))).write("new " + name);
      }
      return commitFailing(outputs, allowed);
    });
    reachedTheEnd = answer.starts_with("untouched ");
    std::set<std::string> held;
    for (const std::string& name : names) held.insert(directory.read(name).substr(0, 4));
    ASSERT_EQ(held.size(), 1U) << allowed << ": " << answer;
    const bool isNew = *held.begin() == "new ";
    if (answer.ends_with("committed")) {
      EXPECT_TRUE(isNew) << allowed;
    } else {
      // Where the failure came before the end, each output is said to be as it was.
      EXPECT_FALSE(isNew) << allowed << ": " << answer;
      if (answer != "no memory") {
        EXPECT_EQ(answer.find("holds the new content"), std::string::npos) << allowed << answer;
      }
    }
    std::set<std::string> found;
    for (const auto& entry : fs::directory_iterator(directory.path())) {
      found.insert(entry.path().filename());
    }
    EXPECT_EQ(found.size(), 4U) << allowed << ": " << answer;
  }
  EXPECT_TRUE(reachedTheEnd);
}

std::size_t openDescriptors() {
  // The iterator's own is counted each time alike.
  return static_cast<std::size_t>(std::distance(fs::directory_iterator("/proc/self/fd"), {}));
}

// Whichever allocation of holding a free name fails, the lock is refused or taken, and once it is
// gone the process holds no descriptor more than before and the name is free for another.
TEST(OutputGroupMemory, LeavesNoNameHeldNorDescriptorOpenWhereMemoryRunsOutWhileANameIsHeld) {
  bool reachedTheEnd = false;
  for (long allowed = 0; allowed < kMostAllocations && !reachedTheEnd; ++allowed) {
    const test_support::TempDirectory directory;
    const std::string answer = inChild([&] {
      // A lock that waits for itself would never end.
      ::alarm(10);
      const std::size_t before = openDescriptors();
      const bool untouched = test_support::failingAllocation(allowed, [&] {
        try {
          const OutputLock lock(directory.file("free"));
        } catch (const std::exception&) {
          // A refusal for want of memory, as it may be.
        }
      });
      const std::size_t after = openDescriptors();
      const bool isFree = OutputLock::tryTake(directory.file("free")).has_value();
      return std::string(untouched ? "untouched " : "") + (isFree ? "free" : "held") +
             (after == before ? "" : " leaked");
    });
    reachedTheEnd = answer.starts_with("untouched ");
    EXPECT_TRUE(answer.ends_with("free")) << allowed << ": " << answer;
  }
  EXPECT_TRUE(reachedTheEnd);
}

std::set<std::string> namesIn(const test_support::TempDirectory& directory);

// Where a file in place cannot take its old name back, whichever allocation fails after that, the
// failure says what that file holds and where its old content is, and the file named holds it: the
// first, once the second cannot take its name, and the second itself, once its directory cannot be
// synced.
TEST(OutputGroupMemory, SaysWhereTheOldContentIsWhereMemoryRunsOutAfterAPutBackFails) {
  struct Case {
    std::string_view failing;
    std::string_view other;
    std::vector<std::string> faults;
  };
  for (const auto& [failing, other, faults] : {
           Case{"first", "second", {"-e", "inject=renameat2:error=EIO:when=2+"}},
           Case{"second",
                "first",
                {"-e", "inject=fsync:error=EIO:when=2", "-e", "inject=renameat2:error=EIO:when=3"}},
       }) {
    const std::string name(failing);
    const std::regex oldBeside(name +
                               R"([^;]*cannot be put back \(Input/output error\): it holds )" +
                               R"(the new content, and its old content is in [^;]*/(\.)" + name +
                               R"(\.varn-\d+\.tmp)(;|$))");
    bool reachedTheEnd = false;
    for (long allowed = 0; allowed < kMostAllocations && !reachedTheEnd; ++allowed) {
      const test_support::TempDirectory directory;
      for (const std::string each : {"first", "second"}) directory.write(each, "old " + each);
      std::vector<std::string> strace = {"-P", directory.path()};
      strace.insert(strace.end(), faults.begin(), faults.end());
      const std::string answer = inChild(
          [&] {
            OutputGroup outputs;
            for (const std::string each : {"first", "second"}) {
              outputs.add(std::make_unique<FileReplacement>(directory.file(each))).write("new");
            }
            ::raise(SIGSTOP);
            return commitFailing(outputs, allowed);
          },
          strace);
      reachedTheEnd = answer.starts_with("untouched ");
      const std::string shown = name + " " + std::to_string(allowed) + ": " + answer;
      EXPECT_EQ(directory.read(std::string(other)), "old " + std::string(other)) << shown;
      std::set<std::string> named = {"first", "second"};
      if (directory.read(name) == "new") {
        std::smatch match;
        if (!std::regex_search(answer, match, oldBeside)) {
          ADD_FAILURE() << shown;
          continue;
        }
        EXPECT_EQ(directory.read(match[1].str()), "old " + name) << shown;
        named.insert(match[1].str());
      } else {
        EXPECT_EQ(directory.read(name), "old " + name) << shown;
      }
      EXPECT_EQ(namesIn(directory), named) << shown;
    }
    EXPECT_TRUE(reachedTheEnd) << name;
  }
}

std::set<std::string> namesIn(const test_support::TempDirectory& directory) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory.path())) {
    names.insert(entry.path().filename());
  }
  return names;
}

// Whichever allocation fails while a backup is made, for a write in place before the commit or,
// on a file system that can neither exchange two names nor give a file a second one, within it,
// no copy of the old content is left that nothing names, and no descriptor stays open.
TEST(OutputGroupMemory, LeavesNoCopyNorDescriptorWhereMemoryRunsOutWhileABackupIsMade) {
  for (const bool inCommit : {false, true}) {
    bool reachedTheEnd = false;
    for (long allowed = 0; allowed < kMostAllocations && !reachedTheEnd; ++allowed) {
      const test_support::TempDirectory directory;
      const std::string path = directory.write("file", "old");
      if (!inCommit) fs::create_hard_link(path, directory.file("link"));
      const std::set<std::string> names = namesIn(directory);
      const std::vector<std::string> strace =
          inCommit ? std::vector<std::string>{"-P", directory.path(),
                                              "-e", "inject=renameat2:error=EINVAL",
                                              "-e", "inject=linkat:error=EPERM"}
                   : std::vector<std::string>{};
      const std::string answer = inChild(
          [&] {
            if (inCommit) ::raise(SIGSTOP);
            const std::size_t before = openDescriptors();
            std::string said = "committed";
            const bool untouched = test_support::failingAllocation(allowed, [&] {
              try {
                FileReplacement file(path);
                file.write("new");
                file.commit();
              } catch (const std::exception& error) {
                said = error.what();
              }
            });
            return std::string(untouched ? "untouched " : "") + said +
                   (openDescriptors() == before ? "" : " leaked");
          },
          strace);
      reachedTheEnd = answer.starts_with("untouched ");
      EXPECT_FALSE(answer.ends_with(" leaked")) << inCommit << " " << allowed << ": " << answer;
      EXPECT_EQ(namesIn(directory), names) << inCommit << " " << allowed << ": " << answer;
      EXPECT_EQ(directory.read("file"), answer.ends_with("committed") ? "new" : "old")
          << inCommit << " " << allowed << ": " << answer;
    }
    EXPECT_TRUE(reachedTheEnd) << inCommit;
  }
}

}  // namespace
}  // namespace varn::host
