#include "util/path.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/table.h"
#include "support/temp_directory.h"
#include "util/exception.h"
#include "util/file_system.h"
#include "util/platform/files.h"
#include "util/platform/system_path.h"

namespace varn::util {
namespace {

using exception::VarnException;

constexpr std::chrono::milliseconds kNoWait{0};

template <typename... Columns>
using Table = std::vector<std::tuple<Path, Columns...>>;

auto throwsVarnException(int code, const std::string& message) {
  return testing::Throws<VarnException>(
      testing::AllOf(testing::Property(&VarnException::getCode, code),
                     testing::Property(&VarnException::what, testing::StrEq(message))));
}

TEST(Path, HoldsBackslashesAndGivesTheSystemSlashes) {
  EXPECT_EQ((Path("/data/a") + '/').string(), R"(\data\a\)");
  EXPECT_EQ(Path(static_cast<const char*>(nullptr)), Path());
  EXPECT_EQ(toSystemPath(R"(\data/out.pdf)"), "/data/out.pdf");
}

TEST(Path, JoinsWithASeparatorWhereNoneIs) {
  for (const auto& [first, second, joined] : Table<Path, Path>{{"a", "b", "a/b"},
                                                               {"a/", "b", "a/b"},
                                                               {"a", "/b", "a/b"},
                                                               {"a/", "/b", "a//b"},
                                                               {"C:", "x", "C:/x"},
                                                               {"a", "", "a"},
                                                               {"", "b", "b"}}) {
    EXPECT_EQ(first / second, joined);
  }
}

TEST(Path, SplitsIntoDirectoryStemAndExtension) {
  for (const auto& [path, directory, stem, extension] :
       Table<Path, Path, Path>{{"/data/out.pdf", "/data", "out", ".pdf"},
                               {"/out.pdf", "/", "out", ".pdf"},
                               {"C:/name.ext", "C:/", "name", ".ext"},
                               {"C:/dir/", "C:/dir", ".", ""},
                               {"C:/", "C:/", "", ""},
                               {"C:name", "C:", "name", ""},
                               {"name.tar.gz", "", "name.tar", ".gz"},
                               {"dir/..", "dir", "..", ""},
                               {"dir.d/name", "dir.d", "name", ""},
                               {".profile", "", "", ".profile"},
                               {"", "", "", ""}}) {
    EXPECT_THAT(path.split(), testing::FieldsAre(directory, stem, extension)) << path;
  }
}

TEST(Path, KeepsItsRootWhenTheLastElementGoes) {
  for (const auto& [path, parent, root] :
       Table<Path, RootKind>{{"C:/dir/name", "C:/dir", RootKind::kDrive},
                             {"C:/name", "C:/", RootKind::kDrive},
                             {"/name", "/", RootKind::kOther},
                             {"a/b/", "a/b", RootKind::kOther},
                             {"name", "", RootKind::kOther},
                             {"C:", "C", RootKind::kOther},
                             {"//server/share/name", "//server/share/", RootKind::kUnc},
                             {"//server/share", "//server/share", RootKind::kUnc},
                             {"//?/C:/x", "//?/C:/", RootKind::kDevice}}) {
    EXPECT_EQ(path.parentPath(), parent);
    EXPECT_EQ(path.rootKind(), root) << path;
  }
}

TEST(Path, ReplacesTheExtension) {
  for (auto [path, extension, replaced] :
       Table<Path, Path>{{"a.b.c", "d", "a.b.d"}, {"a.b/c", ".d", "a.b/c.d"}, {"a.b", "", "a"}}) {
    EXPECT_EQ(path.replaceExtension(extension), replaced);
  }
}

TEST(FileSystem, CallsMissingWhatCannotExist) {
  const test_support::TempDirectory directory;
  const std::string file = directory.write("ä.txt", "");
  const std::string pipe = directory.file("pipe");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  for (const auto& [path, type] : Table<FileType>{{directory.path(), FileType::kDirectory},
                                                  {file, FileType::kFile},
                                                  {"/dev/null", FileType::kOther},
                                                  {pipe, FileType::kOther},
                                                  {directory.file("none"), FileType::kMissing},
                                                  {file + "/below", FileType::kMissing},
                                                  {file + '\0', FileType::kMissing},
                                                  {std::string(5000, 'x'), FileType::kMissing},
                                                  {"C:/x", FileType::kMissing},
                                                  {"", FileType::kMissing}}) {
    EXPECT_EQ(getFileType(path), type) << path;
  }
}

TEST(FileSystem, ReportsOtherFailuresWithTheSystemsCode) {
  const test_support::TempDirectory directory;
  std::filesystem::create_symlink("loop", directory.file("loop"));
  const Path loop = directory.file("loop");
  EXPECT_THAT(
      [&] { getFileType(loop); },
      throwsVarnException(610001053, "Die Dateiattribute von " + directory.file("loop") +
                                         " konnten nicht gelesen werden, Systemfehlercode 40"));
}

TEST(FileSystem, MakesPathsCanonicalAndConvertsThem) {
  EXPECT_EQ(canonicalPath(""), Path(std::filesystem::current_path().string()));
  EXPECT_EQ(canonicalPath("none/.././x"), Path(DirectoryKind::kCurrent) / "x");
  EXPECT_EQ(toLongPathUtf16("/a/../ä😀"), uR"(\\?\\ä😀)");
  EXPECT_EQ(fromUtf16Path(u"ä😀"), "ä😀");
  EXPECT_EQ(fromUtf16Path(nullptr), "");
  EXPECT_THAT(
      [] { toLongPathUtf16("\xE4"); },
      throwsVarnException(
          610001001, "Fehler bei der Pfadkonvertierung von \xE4 nach UTF-16, Systemfehlercode 84"));
  EXPECT_THAT(
      [] { fromUtf16Path(u"\xD800"); },
      throwsVarnException(
          610001014,
          "Unicode-Pfad enthaelt Zeichen, die in der FileAPI-Codepage nicht vorhanden sind"));
}

TEST(FileSystem, FindsTheProgramAndItsDirectories) {
  EXPECT_EQ(getExecutablePath().filename(), "util_test");
  EXPECT_EQ(getModulePath(nullptr), getExecutablePath());
  EXPECT_EQ(getFileType(getModuleDirectory(nullptr)), FileType::kDirectory);
  EXPECT_THAT(getModulePath(stdout).filename().string(), testing::StartsWith("libc."));
  EXPECT_THAT(getTempDirectory().string(), testing::EndsWith("\\"));
}

TEST(FileSystem, SeesWhoHoldsAFileWithoutTouchingIt) {
  const test_support::TempDirectory directory;
  const std::string file = directory.write("out.pdf", "old");
  EXPECT_TRUE(platform::canOpenExclusively(Path(file).string(), kNoWait));
  EXPECT_FALSE(platform::canOpenExclusively(directory.file("none"), kNoWait));
  EXPECT_EQ(directory.read("out.pdf"), "old");

  const int holder = open(file.c_str(), O_RDONLY);
  ASSERT_EQ(flock(holder, LOCK_SH | LOCK_NB), 0);
  EXPECT_FALSE(platform::canOpenExclusively(file, kNoWait));
  // Tried again and again, but never let go.
  EXPECT_FALSE(platform::canOpenExclusively(file, std::chrono::milliseconds(100)));
  close(holder);
}

TEST(FileSystem, SaysWhyAFileCannotBeOpenedExclusively) {
  constexpr uid_t kOtherUser = 4242;
  const test_support::TempDirectory directory;
  const std::string held = directory.write("held.pdf", "old");
  const std::string own = directory.write("own.pdf", "old");
  ASSERT_EQ(mkfifo(directory.file("pipe").c_str(), 0600), 0);
  const int holder = open(held.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(flock(holder, LOCK_SH | LOCK_NB), 0);
  // The name in the directory, and why it is not free.
  test_support::Table<std::string> cases = {
      {"held.pdf", "locked by another process"},
      {"none.pdf", "No such file or directory"},
      {"pipe", "neither a regular file nor a device"},
      {"none/x.pdf", "No such file or directory"},
  };
  if (geteuid() == 0) {
    const std::string shared = directory.file("public");
    std::filesystem::create_directory(shared);
    std::filesystem::permissions(shared,
                                 std::filesystem::perms::all | std::filesystem::perms::sticky_bit);
    std::filesystem::create_symlink(own, shared + "/out.pdf");
    ASSERT_EQ(lchown((shared + "/out.pdf").c_str(), kOtherUser, kOtherUser), 0);
    cases.emplace_back(
        "public/out.pdf",
        "leads through another user's link, in a directory that all may write: Permission denied");
  }
  for (const auto& [name, reason] : cases) {
    std::string why = "not said";
    EXPECT_FALSE(platform::canOpenExclusively(directory.file(name), kNoWait, &why)) << name;
    EXPECT_EQ(why, reason) << name;
  }
  std::string why = "not said";
  EXPECT_TRUE(platform::canOpenExclusively(own, kNoWait, &why));
  EXPECT_EQ(why, "not said");
  close(holder);
  EXPECT_EQ(directory.read("own.pdf"), "old");
}

// The host's walk refuses the link before the print, but one may be put in the name's place just
// after: then the check would open and lock whatever file that user chose.
TEST(FileSystem, OpensNoFileThroughAnotherUsersLinkInADirectoryThatAllMayWrite) {
  if (geteuid() != 0) GTEST_SKIP() << "only root may give a link to another user";
  constexpr uid_t kOtherUser = 4242;
  const test_support::TempDirectory directory;
  const std::string own = directory.write("own.pdf", "old");
  const std::string shared = directory.file("public");
  std::filesystem::create_directory(shared);
  std::filesystem::permissions(shared,
                               std::filesystem::perms::all | std::filesystem::perms::sticky_bit);
  std::filesystem::create_symlink(own, shared + "/out.pdf");
  for (const auto& [owner, free] :
       std::vector<std::tuple<uid_t, bool>>{{kOtherUser, false}, {0, true}}) {
    ASSERT_EQ(lchown((shared + "/out.pdf").c_str(), owner, owner), 0);
    EXPECT_EQ(platform::canOpenExclusively(shared + "/out.pdf", kNoWait), free) << owner;
  }
  EXPECT_EQ(directory.read("own.pdf"), "old");
}

TEST(FileSystem, WaitsForAHolderThatLetsGoInTime) {
  const test_support::TempDirectory directory;
  const std::string file = directory.write("out.pdf", "old");
  // Taken here, so that it is held before the wait begins, and let go when the child ends.
  const int holder = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    _exit(0);
  }
  close(holder);
  EXPECT_TRUE(platform::canOpenExclusively(file, platform::kLongestLockWait));
  waitpid(child, nullptr, 0);
  EXPECT_EQ(directory.read("out.pdf"), "old");
}

TEST(FileSystem, TakesADeviceForFreeAndAPipeNever) {
  const test_support::TempDirectory directory;
  const std::string pipe = directory.file("pipe");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_FALSE(platform::canOpenExclusively(pipe, platform::kLongestLockWait));

  // Whoever else writes to the device at the same moment holds it as well.
  const int holder = open("/dev/null", O_RDONLY);
  ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);
  EXPECT_TRUE(platform::canOpenExclusively("/dev/null", kNoWait));
  close(holder);
}

}  // namespace
}  // namespace varn::util
