#include "files/output_group.h"

#include <csignal>
#include <filesystem>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <system_error>

#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include "files/file_replacement.h"
#include "host/files/child_process.h"
#include "support/literally.h"
#include "support/table.h"
#include "support/temp_directory.h"

namespace varn::host {
namespace {

namespace fs = std::filesystem;
using test_support::Table;

constexpr std::size_t kKibibyte = 1024;
// Set once the files are prepared, so that their backups are made whole.
constexpr rlim_t kFileSizeLimit = 32 * kKibibyte;

ino_t inodeOf(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

class OutputGroupTest : public testing::Test {
 protected:
  std::set<std::string> names() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory_.path())) {
      names.insert(entry.path().filename());
    }
    return names;
  }

  test_support::TempDirectory directory_;
};

// Four files, each of its own kind, the last of which may not fit: one beside an old one, one
// where there was none, one written in place, and one in place that is larger than the limit.
TEST_F(OutputGroupTest, PutsBackEveryFileInPlaceWhenOneFailsAndSaysWhatEachHolds) {
  const std::string small = "the new content";
  const std::string tooLarge(2 * kFileSizeLimit, 'n');
  // The new content of the last file, and the old content of the one written in place.
  const Table<std::string, std::string> cases = {
      {"all fit", small, "old in place"},
      {"the last does not fit", tooLarge, "old in place"},
      {"the one in place cannot be put back", tooLarge, std::string(kFileSizeLimit * 3 / 2, 'o')},
  };
  for (const auto& [name, last, oldInPlace] : cases) {
    for (const std::string& entry : names()) fs::remove(directory_.file(entry));
    const std::string beside = directory_.write("beside", "old beside");
    const std::string made = directory_.file("made");
    const std::string inPlace = directory_.write("in place", oldInPlace);
    fs::create_hard_link(inPlace, directory_.file("in place too"));
    const std::string large = directory_.write("large", "old large");
    fs::create_hard_link(large, directory_.file("large too"));
    const ino_t besideInode = inodeOf(beside);

    const std::string answer = inChild([&, &last = last] {
      OutputGroup outputs;
      for (const std::string& path : {beside, made, inPlace}) {
        outputs.add(std::make_unique<FileReplacement>(path)).write(small);
      }
      FileReplacement& failing = outputs.add(std::make_unique<FileReplacement>(large));
      failing.write(last);
      const rlimit limit{.rlim_cur = kFileSizeLimit, .rlim_max = kFileSizeLimit};
      ::signal(SIGXFSZ, SIG_IGN);
      ::setrlimit(RLIMIT_FSIZE, &limit);
      try {
        return outputs.commit().empty() ? std::string("committed") : std::string("notes");
      } catch (const OutputGroup::Failure& failure) {
        return std::string(&failure.failed() == &failing ? "" : "another: ") + failure.what();
      }
    });

    const std::set<std::string> before = {"beside", "in place", "in place too", "large",
                                          "large too"};
    if (name == "all fit") {
      EXPECT_EQ(answer, "committed");
      for (const std::string& path : {beside, made, inPlace, large}) {
        EXPECT_EQ(directory_.read(fs::path(path).filename().native()), small) << path;
      }
      EXPECT_NE(inodeOf(beside), besideInode);
      std::set<std::string> after = before;
      after.insert("made");
      EXPECT_EQ(names(), after);
      continue;
    }
    const std::string failure = large + ": File too large; " + beside + " is put back as it was; " +
                                made + " is removed again, as there was none; " + inPlace;
    EXPECT_EQ(directory_.read("beside"), "old beside") << name;
    EXPECT_EQ(inodeOf(beside), besideInode) << name;
    EXPECT_FALSE(fs::exists(made)) << name;
    EXPECT_EQ(directory_.read("large"), "old large") << name;
    if (oldInPlace.size() < kFileSizeLimit) {
      EXPECT_EQ(answer, failure + " is put back as it was") << name;
      EXPECT_EQ(directory_.read("in place too"), oldInPlace) << name;
      EXPECT_EQ(names(), before) << name;
      continue;
    }
    // The backup, whose name is its own, keeps the only old content.
    const std::regex kept(
        test_support::literally(failure) +
        R"( cannot be put back \(File too large\): it is not whole, and its old content is kept in )" +
        "(" + directory_.path() + "/in place\\.varn-backup-\\w{6})");
    std::smatch match;
    ASSERT_TRUE(std::regex_match(answer, match, kept)) << answer;
    const std::string backup = fs::path(match[1].str()).filename();
    EXPECT_EQ(directory_.read(backup), oldInPlace);
    std::set<std::string> after = before;
    after.insert(backup);
    EXPECT_EQ(names(), after);
  }
}

// Where the system has no renaming that refuses to take a name that a file has, a file that another
// program puts meanwhile at a name that was free is not replaced unseen: it is put back as it was
// where another output fails.
TEST_F(OutputGroupTest, PutsBackAFileThatAnotherMadeAtAFreeNameWhereNoRenamingRefusesToReplace) {
  const std::string made = directory_.file("made");
  const std::string other = directory_.write("other", "old other");
  const std::string answer = inChild(
      [&] {
        OutputGroup outputs;
        for (const std::string& path : {made, other}) {
          outputs.add(std::make_unique<FileReplacement>(path)).write("new");
        }
        directory_.write("made", "another's");
        ::raise(SIGSTOP);
        try {
          outputs.commit();
          return std::string("committed");
        } catch (const OutputGroup::Failure& failure) {
          return std::string(failure.what());
        }
      },
      // The other output takes its name by the second plain renaming, which fails.
      {"-P", directory_.path(), "-e", "inject=renameat2:error=EINVAL", "-e",
       "inject=renameat:error=EIO:when=2"});

  EXPECT_EQ(answer, other + ": Input/output error; " + made + " is put back as it was");
  EXPECT_EQ(directory_.read("made"), "another's");
  EXPECT_EQ(directory_.read("other"), "old other");
  EXPECT_EQ(names(), (std::set<std::string>{"made", "other"}));
}

}  // namespace
}  // namespace varn::host
