#include "files/file_replacement.h"

#include <filesystem>
#include <iterator>
#include <string>
#include <system_error>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/temp_directory.h"

namespace varn::host {
namespace {

namespace fs = std::filesystem;

class FileReplacementTest : public testing::Test {
 protected:
  auto entryCount() const { return std::distance(fs::directory_iterator(directory_.path()), {}); }

  static void replace(const std::string& path, const std::string& content) {
    FileReplacement file(path);
    file.write(content);
    file.commit();
  }

  test_support::TempDirectory directory_;
};

TEST_F(FileReplacementTest, ChangesTheFileOnlyOnCommitAndLeavesNothingBehind) {
  const std::string path = directory_.write("file", "old");
  FileReplacement(path).write("abandoned");
  EXPECT_EQ(entryCount(), 1);

  FileReplacement file(path);
  file.write("ne");
  file.write("w");
  EXPECT_EQ(directory_.read("file"), "old");
  file.commit();
  EXPECT_EQ(directory_.read("file"), "new");
  EXPECT_EQ(entryCount(), 1);
}

TEST_F(FileReplacementTest, KeepsPermissionsAndLinks) {
  constexpr fs::perms kPrivate = fs::perms::owner_read | fs::perms::owner_write;
  const std::string path = directory_.write("file", "old");
  fs::permissions(path, kPrivate);
  fs::create_symlink("file", directory_.file("link"));

  replace(directory_.file("link"), "new");

  EXPECT_TRUE(fs::is_symlink(directory_.file("link")));
  EXPECT_EQ(directory_.read("file"), "new");
  EXPECT_EQ(fs::status(path).permissions(), kPrivate);
}

TEST_F(FileReplacementTest, KeepsTheOwnerGroupAndModeOfAnotherUsersFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
  const std::string path = directory_.write("file", "old");
  ASSERT_EQ(::chown(path.c_str(), 4242, 4243), 0);
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);

  replace(path, "new");

  struct stat written {};
  ASSERT_EQ(::stat(path.c_str(), &written), 0);
  EXPECT_EQ(written.st_uid, 4242U);
  EXPECT_EQ(written.st_gid, 4243U);
  EXPECT_EQ(written.st_mode & ALLPERMS, 0640U);
  EXPECT_EQ(directory_.read("file"), "new");
  EXPECT_EQ(entryCount(), 1);
}

TEST_F(FileReplacementTest, WritesAFileWithSeveralNamesInPlace) {
  const std::string path = directory_.write("file", "a longer old content");
  fs::create_hard_link(path, directory_.file("other name"));

  FileReplacement file(path);
  file.write("new");
  EXPECT_EQ(directory_.read("other name"), "a longer old content");
  file.commit();

  EXPECT_EQ(directory_.read("file"), "new");
  EXPECT_EQ(directory_.read("other name"), "new");
  EXPECT_EQ(fs::hard_link_count(path), 2U);
  EXPECT_EQ(entryCount(), 2);
}

TEST_F(FileReplacementTest, ReportsWhatCannotBeWritten) {
  for (const std::string& path : {directory_.file("missing/file"), directory_.path(), {}}) {
    EXPECT_THROW(replace(path, "new"), std::system_error) << path;
  }
  EXPECT_EQ(entryCount(), 0);
}

TEST_F(FileReplacementTest, LeavesALinkThatLeadsNowhereInPlace) {
  const std::string loop = directory_.file("loop");
  fs::create_symlink("loop", loop);
  const std::string behindLoop = directory_.file("behind");
  fs::create_symlink("loop/file", behindLoop);

  for (const std::string& path : {loop, behindLoop}) {
    EXPECT_THROW(replace(path, "new"), std::system_error) << path;
  }
  EXPECT_EQ(fs::read_symlink(loop), "loop");
  EXPECT_EQ(fs::read_symlink(behindLoop), "loop/file");
  EXPECT_EQ(entryCount(), 2);
}

}  // namespace
}  // namespace varn::host
