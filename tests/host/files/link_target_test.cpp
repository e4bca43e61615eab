#include "util/platform/link_target.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <tuple>
#include <vector>

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/table.h"
#include "support/temp_directory.h"

namespace varn::host {
namespace {

namespace fs = std::filesystem;
using test_support::Table;
using util::platform::LinkTarget;

constexpr uid_t kOtherUser = 4242;

bool isSameFile(int descriptor, const std::string& path) {
  struct stat opened {};
  struct stat named {};
  return ::fstat(descriptor, &opened) == 0 && ::stat(path.c_str(), &named) == 0 &&
         opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

/// The system's reason why `path` is refused; empty where it is not.
std::string refusalOf(const std::string& path) {
  try {
    const LinkTarget target(path);
    return "";
  } catch (const std::system_error& error) {
    return error.code().message();
  }
}

class LinkTargetTest : public testing::Test {
 protected:
  LinkTargetTest() {
    fs::create_directories(directory_.file("a/b"));
    directory_.write("a/b/file", "");
  }

  std::string at(const std::string& name) const { return directory_.file(name); }

  test_support::TempDirectory directory_;
};

TEST_F(LinkTargetTest, WalksToTheDirectoryWhereEachLinkLeads) {
  fs::create_directory_symlink("a/b", at("down"));
  fs::create_directory_symlink(at("a"), at("absolute"));
  fs::create_symlink("b/new", at("a/later"));
  fs::create_symlink("a/later", at("chain"));
  fs::create_directory_symlink("a/", at("slashed"));
  fs::create_directory_symlink("/", at("root"));
  fs::create_directory_symlink("../../down/..", at("a/b/up"));
  // Each case: the path, then where it leads: the directory, the name there, and the directory
  // as messages show it.
  const Table<std::string, std::string, std::string> cases = {
      {"a/b/file", "a/b", "file", at("a/b")},
      {"a/b/new", "a/b", "new", at("a/b")},
      {"down/file", "a/b", "file", at("a/b")},
      {"absolute/b/file", "a/b", "file", at("a/b")},
      {"chain", "a/b", "new", at("a/b")},
      {"slashed", "a", ".", at("a")},
      // ".." leads up from where the link led, not back to the directory of the link.
      {"down/../file", "a", "file", at("a/b/..")},
      {"down/../b/../../file", "", "file", at("a/b/../b/../..")},
      {"a/b/up/x", "a", "x", at("a/b/../../a/b/..")},
      {"root/tmp", "/", "tmp", "/"},
  };
  for (const auto& [path, place, name, shown] : cases) {
    try {
      const LinkTarget target(at(path));
      EXPECT_TRUE(isSameFile(target.directory(), place.starts_with('/') ? place : at(place)))
          << path;
      EXPECT_EQ(target.name(), name) << path;
      EXPECT_EQ(target.directoryPath(), shown) << path;
    } catch (const std::system_error& error) {
      ADD_FAILURE() << path << ": " << error.what();
    }
  }
}

TEST_F(LinkTargetTest, RefusesWhatTheSystemWouldRefuse) {
  // 40 links are followed, and no more.
  for (int link = 0; link <= 40; ++link) {
    fs::create_symlink(link == 0 ? "a/b/file" : "link" + std::to_string(link - 1),
                       at("link" + std::to_string(link)));
  }
  fs::create_symlink("loop", at("loop"));
  fs::create_symlink("nowhere", at("dangling"));
  const Table<std::string> cases = {
      {"link39", ""},
      {"link40", "Too many levels of symbolic links"},
      {"loop", "Too many levels of symbolic links"},
      {"loop/x", "Too many levels of symbolic links"},
      {"dangling/x", "No such file or directory"},
      {"missing/x", "No such file or directory"},
      {"a/b/file/x", "Not a directory"},
      {"a/", "Is a directory"},
      {std::string(PATH_MAX, 'a'), "File name too long"},
      {std::string(NAME_MAX + 1, 'a') + "/x", "File name too long"},
  };
  for (const auto& [path, refusal] : cases) {
    EXPECT_EQ(refusalOf(at(path)), refusal) << path.substr(0, 20);
  }
  EXPECT_EQ(refusalOf(""), "No such file or directory");
}

TEST_F(LinkTargetTest, FollowsNoLinkOnAMountThatLetsNoneBeFollowed) {
  const std::string mounted = at("mounted");
  fs::create_directory(mounted);
  fs::create_directory_symlink(at("a"), mounted + "/dlink");
  fs::create_symlink(at("a/b/file"), mounted + "/flink");
  fs::create_directory_symlink(mounted, at("onto"));
  if (::mount(mounted.c_str(), mounted.c_str(), nullptr, MS_BIND, nullptr) != 0) {
    GTEST_SKIP() << "no bind mount can be made here: " << std::strerror(errno);
  }
  const bool remounted = ::mount(nullptr, mounted.c_str(), nullptr,
                                 MS_REMOUNT | MS_BIND | MS_NOSYMFOLLOW, nullptr) == 0;
  const int error = errno;
  const std::string onTheWay = refusalOf(mounted + "/dlink/b/file");
  const std::string atTheEnd = refusalOf(mounted + "/flink");
  // Only the links on the mount: one that leads onto it is followed.
  const std::string onto = refusalOf(at("onto/new"));
  EXPECT_EQ(::umount2(mounted.c_str(), MNT_DETACH), 0);
  ASSERT_TRUE(remounted) << std::strerror(error);
  EXPECT_EQ(onTheWay, "Too many levels of symbolic links");
  EXPECT_EQ(atTheEnd, "Too many levels of symbolic links");
  EXPECT_EQ(onto, "");
}

// Another user's link in a directory that all may write, as /tmp, would let that user choose
// where a write goes: the system protects it so, wherever on the path the link is.
TEST_F(LinkTargetTest, FollowsNoLinkOfAnotherUserInADirectoryThatAllMayWriteAnywhereOnThePath) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a link to another user";
  fs::create_directory(at("shared"));
  fs::create_directory_symlink(at("shared/links"), at("into"));
  const auto share = [&](mode_t mode, uid_t owner) {
    ASSERT_EQ(::chmod(at("shared").c_str(), mode), 0);
    ASSERT_EQ(::chown(at("shared").c_str(), owner, owner), 0);
  };
  const auto link = [&](const std::string& name, const std::string& target, uid_t owner) {
    fs::remove(at(name));
    fs::create_symlink(target, at(name));
    ASSERT_EQ(::lchown(at(name).c_str(), owner, owner), 0);
  };
  // The directory's mode and owner, the link's owner, and whether it is followed.
  for (const auto& [mode, directoryOwner, linkOwner, followed] :
       std::vector<std::tuple<mode_t, uid_t, uid_t, bool>>{{01777, 0, kOtherUser, false},
                                                           {01777, 0, 0, true},
                                                           {01777, kOtherUser, kOtherUser, true},
                                                           {0777, 0, kOtherUser, true},
                                                           {01775, 0, kOtherUser, true}}) {
    share(mode, directoryOwner);
    link("shared/dlink", at("a/b"), linkOwner);
    link("shared/flink", at("a/b/file"), linkOwner);
    link("shared/links", ".", linkOwner);
    const std::string refusal = followed ? "" : "Permission denied";
    for (const std::string path :
         {"shared/dlink/file", "shared/flink", "shared/dlink/../b/file", "into/dlink/file"}) {
      EXPECT_EQ(refusalOf(at(path)), refusal) << path << " in a directory of mode " << std::oct
                                              << mode << " of " << std::dec << directoryOwner;
    }
  }
}

// The system's own link to an open file names it "PATH (deleted)" once the name that it was opened
// by is removed, though the file keep another name; a file of that name, or one put at the name
// since, is another, which no walk to the link may reach.
TEST_F(LinkTargetTest, RefusesTheSystemsOwnLinkWhoseTextLeadsToNoneOfItsFile) {
  constexpr std::string_view kRemoved =
      "the file that it leads to has been removed: No such file or directory";
  constexpr std::string_view kNameLost =
      "the file that it leads to has lost the name that it was opened by: No such file or "
      "directory";
  fs::create_directory(at("d"));
  // What is done to "d/out" once it is open, and what the walk to its link says; empty where it
  // reaches the file.
  const Table<std::string_view> cases = {
      {"", ""},
      {"rm d/out", kRemoved},
      {"rm d/out; plant 'd/out (deleted)'", kRemoved},
      {"link d/kept; rm d/out", kNameLost},
      {"link d/kept; rm d/out; plant 'd/out (deleted)'", kNameLost},
      {"link d/kept; rm d/out; plant d/out", kNameLost},
      {"link d/kept; rm d/out; rmdir d", kNameLost},
  };
  for (const auto& [done, said] : cases) {
    fs::create_directories(at("d"));
    directory_.write("d/out", "own");
    const int held = ::open(at("d/out").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(held, 0);
    if (done.find("link") != std::string::npos) fs::create_hard_link(at("d/out"), at("d/kept"));
    if (done.find("rm d/out") != std::string::npos) fs::remove(at("d/out"));
    if (done.find("plant 'd/out (deleted)'") != std::string::npos) {
      directory_.write("d/out (deleted)", "planted");
    }
    if (done.find("plant d/out") != std::string::npos) directory_.write("d/out", "planted");
    if (done.find("rmdir d") != std::string::npos) {
      fs::rename(at("d/kept"), at("kept"));
      fs::remove(at("d"));
    }
    const std::string link = "/proc/self/fd/" + std::to_string(held);
    std::string words;
    try {
      const LinkTarget target(link);
      struct stat named {};
      struct stat opened {};
      ASSERT_EQ(::fstatat(target.directory(), target.name().c_str(), &named, 0), 0) << done;
      ASSERT_EQ(::fstat(held, &opened), 0);
      EXPECT_TRUE(named.st_dev == opened.st_dev && named.st_ino == opened.st_ino) << done;
    } catch (const std::system_error& error) {
      EXPECT_EQ(error.code(), std::errc::no_such_file_or_directory) << done;
      words = error.what();
    }
    EXPECT_EQ(words, said) << done;
    ::close(held);
    fs::remove_all(at("d"));
    fs::remove(at("kept"));
  }
}

// The system's own link to an open directory names it as "PATH (deleted)" once it is removed, a
// name that another user may make in a directory that all may write.
TEST_F(LinkTargetTest, LeadsThroughTheSystemsOwnLinkToTheDirectoryItHolds) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may plant a directory of another user";
  const std::string shared = at("shared");
  fs::create_directory(shared);
  fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
  fs::create_directory(shared + "/gone");
  const int held = ::open((shared + "/gone").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  fs::remove(shared + "/gone");
  fs::create_directory(shared + "/gone (deleted)");
  ASSERT_EQ(::chown((shared + "/gone (deleted)").c_str(), kOtherUser, kOtherUser), 0);
  for (const std::string& path :
       {"/proc/self/fd/" + std::to_string(held) + "/x", "/dev/fd/" + std::to_string(held) + "/x"}) {
    try {
      const LinkTarget target(path);
      struct stat reached {};
      struct stat removed {};
      ASSERT_EQ(::fstat(target.directory(), &reached), 0);
      ASSERT_EQ(::fstat(held, &removed), 0);
      EXPECT_TRUE(reached.st_dev == removed.st_dev && reached.st_ino == removed.st_ino) << path;
      EXPECT_EQ(target.name(), "x") << path;
    } catch (const std::system_error& error) {
      ADD_FAILURE() << path << ": " << error.what();
    }
  }
  ::close(held);
}

}  // namespace
}  // namespace varn::host
