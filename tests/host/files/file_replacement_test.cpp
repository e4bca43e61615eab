#include "files/file_replacement.h"

#include <array>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <regex>
#include <sstream>
#include <stop_token>
#include <string>
#include <system_error>
#include <thread>
#include <tuple>

#include <fcntl.h>
#include <gmock/gmock.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "files/output_group.h"
#include "host/files/child_process.h"
#include "support/literally.h"
#include "support/table.h"
#include "support/temp_directory.h"

namespace varn::host {
namespace {

namespace fs = std::filesystem;
using test_support::Table;
using testing::HasSubstr;

constexpr off_t kMebibyte = off_t{1} << 20;
constexpr std::string_view kHead = "the old head";
constexpr std::string_view kTail = "the old tail";

/// A file of 2 MiB that is a hole but for a line at its start and one at its end.
std::string writeSparse(const std::string& path) {
  const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  const off_t tail = 2 * kMebibyte - static_cast<off_t>(kTail.size());
  EXPECT_EQ(::pwrite(file, kHead.data(), kHead.size(), 0), static_cast<ssize_t>(kHead.size()));
  EXPECT_EQ(::pwrite(file, kTail.data(), kTail.size(), tail), static_cast<ssize_t>(kTail.size()));
  ::close(file);
  std::string content(2 * kMebibyte, '\0');
  return content.replace(0, kHead.size(), kHead).replace(tail, kTail.size(), kTail);
}

/// Whether far less is on the disk than the file is long, as where it has a hole.
bool hasHoles(const std::string& path) {
  struct stat status {};
  constexpr off_t kBlock = 512;
  return ::stat(path.c_str(), &status) == 0 && status.st_blocks * kBlock < status.st_size / 2;
}

/// An open file description of its own, locked, until it goes.
class Holder {
 public:
  explicit Holder(const std::string& path) : file_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    EXPECT_EQ(::flock(file_, LOCK_EX | LOCK_NB), 0);
  }
  Holder(const Holder&) = delete;
  Holder& operator=(const Holder&) = delete;
  ~Holder() { release(); }

  void release() {
    if (file_ >= 0) ::close(std::exchange(file_, -1));
  }

 private:
  int file_;
};

ino_t inodeOf(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

bool isLocked(const std::string& path) {
  const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  const bool locked = ::flock(file, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(file);
  return locked;
}

/// Does `step` again and again on a thread of its own, until it goes.
class Meddler {
 public:
  explicit Meddler(std::function<void()> step)
      : thread_([step = std::move(step)](const std::stop_token& stop) {
          while (!stop.stop_requested()) step();
        }) {}

 private:
  std::jthread thread_;
};

/// Puts a new link at `path` in one step, as `ln -sfn` does.
void repoint(const std::string& path, const std::string& target) {
  const std::string next = path + ".next";
  ASSERT_EQ(::symlink(target.c_str(), next.c_str()), 0);
  ASSERT_EQ(::rename(next.c_str(), path.c_str()), 0);
}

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

TEST_F(FileReplacementTest, HoldsALockThatOtherThreadsSeeAndWaitsForTheirsABoundedTime) {
  for (const bool inPlace : {false, true}) {
    const std::string path = directory_.write("file", "old");
    if (inPlace) fs::create_hard_link(path, directory_.file("other name"));
    {
      const Holder holder(path);
      const auto start = std::chrono::steady_clock::now();
      try {
        replace(path, "new");
        ADD_FAILURE() << "a locked file is written";
      } catch (const std::system_error& error) {
        EXPECT_THAT(error.what(), HasSubstr("locked by another process"));
      }
      EXPECT_GE(std::chrono::steady_clock::now() - start, FileReplacement::kLongestLockWait);
      EXPECT_EQ(directory_.read("file"), "old");
      EXPECT_EQ(entryCount(), inPlace ? 2 : 1);
    }

    Holder holder(path);
    std::thread releaser([&holder] {
      std::this_thread::sleep_for(FileReplacement::kLongestLockWait / 3);
      holder.release();
    });
    FileReplacement file(path);
    releaser.join();
    EXPECT_TRUE(isLocked(path)) << inPlace;
    file.write("new");
    file.commit();
    EXPECT_FALSE(isLocked(path)) << inPlace;
    EXPECT_EQ(directory_.read("file"), "new") << inPlace;
    fs::remove(directory_.file("other name"));
  }
}

TEST_F(FileReplacementTest, WritesWhereALinkLeadsOnceOtherThreadsRepointItWhileTheLockIsWaitedFor) {
  directory_.write("first", "old");
  directory_.write("second", "old");
  const std::string link = directory_.file("link");
  fs::create_symlink("first", link);
  const Holder holder(directory_.file("first"));
  std::jthread mover([&link] {
    std::this_thread::sleep_for(FileReplacement::kLongestLockWait / 3);
    repoint(link, "second");
  });

  replace(link, "new");

  EXPECT_EQ(directory_.read("second"), "new");
  EXPECT_EQ(directory_.read("first"), "old");
  EXPECT_EQ(fs::read_symlink(link), "second");
}

TEST_F(FileReplacementTest, RefusesADirectoryThatAnotherPutsAtTheNameMeanwhile) {
  for (const bool existed : {true, false}) {
    const std::string path = directory_.file("file");
    if (existed) directory_.write("file", "old");
    FileReplacement file(path);
    file.write("new");
    fs::remove(path);
    fs::create_directory(path);
    directory_.write("file/inner", "kept");
    try {
      file.commit();
      ADD_FAILURE() << existed << ": committed";
    } catch (const std::system_error& error) {
      EXPECT_EQ(error.code(), std::errc::is_a_directory) << existed << ": " << error.what();
    }
    EXPECT_EQ(directory_.read("file/inner"), "kept") << existed;
    EXPECT_EQ(entryCount(), 1) << existed;
    fs::remove_all(path);
  }
}

TEST_F(FileReplacementTest, LooksAgainAtAFileThatOtherThreadsMoveAwayAndBackMeanwhile) {
  constexpr int kWrites = 300;
  for (const bool inPlace : {false, true}) {
    const std::string path = directory_.write("file", "old");
    if (inPlace) fs::create_hard_link(path, directory_.file("other name"));
    const std::string away = directory_.file("away");
    {
      const Meddler mover([&] {
        ::rename(path.c_str(), away.c_str());
        ::rename(away.c_str(), path.c_str());
      });
      for (int write = 0; write < kWrites; ++write) {
        try {
          replace(path, "new " + std::to_string(write));
        } catch (const std::system_error& error) {
          ADD_FAILURE() << inPlace << " " << write << ": " << error.what();
          break;
        }
      }
    }
    fs::remove(directory_.file("other name"));
    fs::remove(away);
    EXPECT_THAT(directory_.read("file"), testing::StartsWith("new ")) << inPlace;
    EXPECT_EQ(entryCount(), 1) << inPlace;
  }
}

TEST_F(FileReplacementTest, StaysInOneDirectoryWhileOtherThreadsSwapALinkOnTheWay) {
  constexpr int kWrites = 300;
  constexpr mode_t kModes[] = {0600, 0644};
  for (const std::string directory : {"one", "two"}) {
    fs::create_directory(directory_.file(directory));
    const std::string path = directory_.write(directory + "/file", "old");
    ASSERT_EQ(::chmod(path.c_str(), kModes[directory == "two"]), 0);
  }
  const std::string link = directory_.file("directory");
  fs::create_symlink("one", link);
  {
    const Meddler swapper([&link] {
      repoint(link, "two");
      repoint(link, "one");
    });
    for (int write = 0; write < kWrites; ++write) {
      try {
        replace(link + "/file", "new");
      } catch (const std::system_error& error) {
        ADD_FAILURE() << write << ": " << error.what();
        break;
      }
    }
  }
  for (const std::string directory : {"one", "two"}) {
    const std::string path = directory_.file(directory + "/file");
    EXPECT_EQ(fs::status(path).permissions(), fs::perms(kModes[directory == "two"])) << directory;
    EXPECT_EQ(std::distance(fs::directory_iterator(directory_.file(directory)), {}), 1)
        << directory;
  }
}

TEST_F(FileReplacementTest, WritesAnAbsolutePathCloseToTheLongest) {
  // A short name, so that neither a temporary file nor a backup beside it has a path that short.
  const std::string name = "/the file";
  std::string relative;
  while (relative.size() + 1 + NAME_MAX + 1 <
         PATH_MAX - 1 - directory_.path().size() - name.size()) {
    relative += std::string(relative.empty() ? "" : "/") + std::string(NAME_MAX, 'd');
    ASSERT_EQ(::mkdir(directory_.file(relative).c_str(), 0700), 0) << relative.size();
  }
  relative +=
      '/' +
      std::string(PATH_MAX - 2 - directory_.path().size() - name.size() - relative.size() - 1, 'd');
  ASSERT_EQ(::mkdir(directory_.file(relative).c_str(), 0700), 0);
  const std::string otherName = directory_.file(relative + "/other");
  relative += name;
  const std::string path = directory_.file(relative);
  ASSERT_EQ(path.size(), PATH_MAX - 1);
  for (const bool inPlace : {false, true}) {
    directory_.write(relative, "old");
    if (inPlace) {
      ASSERT_EQ(::link(path.c_str(), otherName.c_str()), 0);
    }
    try {
      replace(path, "new");
    } catch (const std::system_error& error) {
      ADD_FAILURE() << inPlace << ": " << error.what();
    }
    EXPECT_EQ(directory_.read(relative), "new") << inPlace;
    ::unlink(otherName.c_str());
  }
}

TEST_F(FileReplacementTest, PutsTheOldContentBackWithItsHolesAndTimesWhereTheNewDoesNotFit) {
  const std::string path = directory_.file("file");
  const std::string old = writeSparse(path);
  fs::create_hard_link(path, directory_.file("other name"));
  const timespec kLongAgo{.tv_sec = 1'000'000'000, .tv_nsec = 0};
  const std::array<timespec, 2> times = {kLongAgo, kLongAgo};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times.data(), 0), 0);

  const pid_t child = ::fork();
  if (child == 0) {
    // Room for the old content and its backup, but not for the new.
    const rlimit size{.rlim_cur = 3 * kMebibyte, .rlim_max = 3 * kMebibyte};
    ::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &size);
    try {
      replace(path, std::string(4 * kMebibyte, 'n'));
    } catch (const std::system_error& error) {
      ::_exit(error.code() == std::errc::file_too_large ? 0 : 1);
    }
    ::_exit(2);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  // Before it is read again.
  struct stat after {};
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  EXPECT_EQ(after.st_mtim.tv_sec, kLongAgo.tv_sec);
  EXPECT_EQ(after.st_atim.tv_sec, kLongAgo.tv_sec);
  EXPECT_EQ(directory_.read("other name"), old);
  EXPECT_TRUE(hasHoles(path));
  EXPECT_EQ(fs::hard_link_count(path), 2U);
  EXPECT_EQ(entryCount(), 2);
}

TEST_F(FileReplacementTest, LeavesAFileWrittenInPlaceAsItWasWithoutCommit) {
  const std::string path = directory_.write("file", "old");
  fs::create_hard_link(path, directory_.file("other name"));
  struct stat before {};
  ASSERT_EQ(::stat(path.c_str(), &before), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(10));

  FileReplacement(path).write(std::string(kMebibyte, 'n'));

  struct stat after {};
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  EXPECT_EQ(directory_.read("file"), "old");
  EXPECT_EQ(after.st_blocks, before.st_blocks);
  EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  EXPECT_EQ(entryCount(), 2);
}

TEST_F(FileReplacementTest, WritesInPlaceWhatANewFileWouldLose) {
  const std::string path = directory_.write("file", "old");
  constexpr std::string_view kAttribute = "user.tobrix.kept";
  ASSERT_EQ(::setxattr(path.c_str(), kAttribute.data(), "yes", 3, 0), 0) << errno;
  const ino_t before = inodeOf(path);

  replace(path, "new");

  EXPECT_EQ(directory_.read("file"), "new");
  EXPECT_EQ(inodeOf(path), before);
  std::array<char, 8> value{};
  EXPECT_EQ(::getxattr(path.c_str(), kAttribute.data(), value.data(), value.size()), 3);
  EXPECT_EQ(std::string_view(value.data()), "yes");
  EXPECT_EQ(entryCount(), 1);
}

TEST_F(FileReplacementTest, WritesAFileThatIsAMountPointInPlace) {
  const std::string source = directory_.write("source", "old");
  const std::string path = directory_.write("file", "the file below the mount");
  if (::mount(source.c_str(), path.c_str(), nullptr, MS_BIND, nullptr) != 0) {
    GTEST_SKIP() << "no bind mount can be made here: " << std::strerror(errno);
  }
  const ino_t before = inodeOf(path);
  try {
    replace(path, "new");
  } catch (const std::system_error& error) {
    ADD_FAILURE() << error.what();
  }
  const bool stillMounted = inodeOf(path) == before;
  EXPECT_EQ(::umount2(path.c_str(), MNT_DETACH), 0);
  EXPECT_TRUE(stillMounted);
  EXPECT_EQ(directory_.read("source"), "new");
  EXPECT_EQ(directory_.read("file"), "the file below the mount");
  EXPECT_EQ(entryCount(), 2);
}

TEST_F(FileReplacementTest, NamesTheBackupOnlyOnceItIsWhole) {
  const std::string old(64 * kMebibyte, 'o');
  const std::string path = directory_.file("file");
  constexpr int kMostAttempts = 20;
  std::optional<std::uintmax_t> seen;
  for (int attempt = 0; attempt < kMostAttempts && !seen; ++attempt) {
    for (const auto& entry : fs::directory_iterator(directory_.path())) fs::remove(entry.path());
    directory_.write("file", old);
    fs::create_hard_link(path, directory_.file("other name"));
    const pid_t child = ::fork();
    if (child == 0) {
      replace(path, "new");
      ::_exit(0);
    }
    // Stopped at the first sight of the name, so that the size is the one it had then.
    for (int status = 0; !seen && ::waitpid(child, &status, WNOHANG) == 0;) {
      for (const auto& entry : fs::directory_iterator(directory_.path())) {
        if (!entry.path().filename().native().starts_with("file.varn-backup-")) continue;
        ::kill(child, SIGSTOP);
        std::error_code gone;
        if (const std::uintmax_t size = fs::file_size(entry.path(), gone); !gone) seen = size;
      }
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
  }
  ASSERT_TRUE(seen) << "no backup was seen";
  EXPECT_EQ(*seen, old.size());
}

TEST_F(FileReplacementTest, KeepsTheHolesOfAFileWrittenInPlaceInItsBackup) {
  const std::string path = directory_.file("file");
  const std::string old = writeSparse(path);
  fs::create_hard_link(path, directory_.file("other name"));
  // Long enough to be written that the backup is seen, and the writer stopped, meanwhile.
  const std::string content(64 * kMebibyte, 'n');
  constexpr int kMostAttempts = 20;
  const auto findBackup = [this] {
    for (const auto& entry : fs::directory_iterator(directory_.path())) {
      if (entry.path().filename().native().starts_with("file.varn-backup-")) return entry.path();
    }
    return fs::path();
  };

  fs::path backup;
  for (int attempt = 0; attempt < kMostAttempts && backup.empty(); ++attempt) {
    const pid_t child = ::fork();
    if (child == 0) {
      replace(path, content);
      ::_exit(0);
    }
    for (int status = 0; ::waitpid(child, &status, WNOHANG) == 0;) {
      const fs::path found = findBackup();
      std::error_code missing;
      // Whole once it has the size, which comes last.
      if (found.empty() || fs::file_size(found, missing) != old.size()) continue;
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      backup = found;
    }
    // Where the writer was quicker, the next round begins with the old content again.
    if (backup.empty()) writeSparse(path);
  }
  ASSERT_FALSE(backup.empty()) << "no backup was seen";
  EXPECT_TRUE(hasHoles(backup));
  EXPECT_EQ(directory_.read(backup.filename().native()), old);
  struct stat status {};
  ASSERT_EQ(::stat(backup.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & ALLPERMS, 0600U);
}

/// What a write of `name` reports when an unprivileged user makes it in `directory`, with `TMPDIR`
/// set to `temporary`; empty where it succeeds.
std::string refusalToAnotherUser(const std::string& directory, const std::string& name,
                                 const std::string& temporary) {
  std::array<int, 2> pipe{};
  if (::pipe(pipe.data()) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    std::string message;
    if (::setgroups(0, nullptr) != 0 || ::setresgid(4242, 4242, 4242) != 0 ||
        ::setresuid(4242, 4242, 4242) != 0 || ::chdir(directory.c_str()) != 0 ||
        ::setenv("TMPDIR", temporary.c_str(), 1) != 0) {
      message = "the other user is not taken";
    } else {
      try {
        FileReplacement file(name);
        file.write("new");
        file.commit();
      } catch (const std::system_error& error) {
        message = error.what();
      }
    }
    const ssize_t written = ::write(pipe[1], message.data(), message.size());
    ::_exit(written == static_cast<ssize_t>(message.size()) ? 0 : 1);
  }
  ::close(pipe[1]);
  const std::string message = readToEnd(pipe[0]);
  ::waitpid(child, nullptr, 0);
  return message;
}

TEST_F(FileReplacementTest, NamesWhatKeepsAnotherUserFromWritingInPlace) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may write as another user";
  ASSERT_EQ(::chmod(directory_.path().c_str(), 0755), 0);
  fs::create_directory(directory_.file("ro"));
  const std::string big = directory_.write("ro/big", std::string(4096, 'o'));
  ASSERT_EQ(::chown(big.c_str(), 4242, 4242), 0);
  const std::string writeOnly = directory_.write("w", "old");
  ASSERT_EQ(::chown(writeOnly.c_str(), 4242, 4242), 0);
  ASSERT_EQ(::chmod(writeOnly.c_str(), 0222), 0);
  fs::create_hard_link(writeOnly, directory_.file("other name"));

  EXPECT_EQ(refusalToAnotherUser(directory_.path(), "ro/big", "/nonexistent"),
            "ro/big: no backup can be made in ro: Permission denied, nor in /nonexistent: No such "
            "file or directory");
  EXPECT_EQ(refusalToAnotherUser(directory_.path(), "w", "/tmp"),
            "w: cannot be read for its backup: Permission denied");
  EXPECT_EQ(refusalToAnotherUser(directory_.path(), "ro/big", "/tmp"), "");
  EXPECT_EQ(directory_.read("ro/big"), "new");
  EXPECT_EQ(directory_.read("w"), "old");
  EXPECT_EQ(entryCount(), 3);
}

// As the system protects regular files where a name is opened to be made: a file that another user
// planted in a directory that all may write would otherwise let that user read what is written.
TEST_F(FileReplacementTest, WritesNoFileOfAnotherUserInADirectoryThatAllMayWrite) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give files to other users";
  constexpr uid_t kPlanter = 4243;
  const std::string shared = directory_.file("shared");
  fs::create_directory(shared);
  ASSERT_EQ(::chmod(directory_.path().c_str(), 0755), 0);
  // Who owns the directory and the file, who writes, and whether it is written.
  const Table<uid_t, uid_t, uid_t, bool> cases = {
      {"root over a planted file", 0, kPlanter, 0, false},
      {"another user over a planted file", 0, kPlanter, 4242, false},
      {"another user over its own file", 0, 4242, 4242, true},
      {"root in the planter's own directory", kPlanter, kPlanter, 0, true},
  };
  for (const auto& [name, directoryOwner, fileOwner, writer, written] : cases) {
    ASSERT_EQ(::chown(shared.c_str(), directoryOwner, directoryOwner), 0);
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    const std::string planted = directory_.write("shared/planted", "old");
    ASSERT_EQ(::chown(planted.c_str(), fileOwner, fileOwner), 0);
    ASSERT_EQ(::chmod(planted.c_str(), 0666), 0);
    std::string refusal;
    if (writer == 0) {
      try {
        replace(planted, "new");
      } catch (const std::system_error& error) {
        refusal = error.what();
      }
    } else {
      refusal = refusalToAnotherUser(shared, "planted", "/tmp");
    }
    if (written) {
      EXPECT_EQ(refusal, "") << name;
    } else {
      EXPECT_THAT(refusal, HasSubstr("belongs to another user, in a directory that all may write"))
          << name;
    }
    EXPECT_EQ(directory_.read("shared/planted"), written ? "new" : "old") << name;
    fs::remove(planted);
  }
}

// The owner of another user's file that root writes can follow what the README says of a backup
// that is left; and the file made beside is at no moment more open than the old one.
TEST_F(FileReplacementTest, GivesWhatItMakesForAnotherUsersFileToThatUser) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give files to other users";
  const std::string path = directory_.write("file", "old");
  ASSERT_EQ(::chown(path.c_str(), 4242, 4243), 0);
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  fs::create_hard_link(path, directory_.file("other name"));
  // The backup's removal is the first in the directory, and fails.
  const std::string answer = inChild(
      [&] {
        ::raise(SIGSTOP);
        FileReplacement file(path);
        file.write("new");
        std::string notes;
        for (const std::string& note : file.commit()) notes += note;
        return notes;
      },
      {"-e", "trace=unlinkat", "-e", "inject=unlinkat:error=EIO:when=1"});
  std::smatch match;
  ASSERT_TRUE(std::regex_search(answer, match, std::regex(R"(left in (\S+\.varn-backup-\w{6}),)")))
      << answer;
  struct stat backup {};
  ASSERT_EQ(::stat(match[1].str().c_str(), &backup), 0);
  EXPECT_EQ(backup.st_uid, 4242U);
  EXPECT_EQ(backup.st_gid, 4243U);
  EXPECT_EQ(backup.st_mode & ALLPERMS, 0600U);
  fs::remove(match[1].str());
  fs::remove(directory_.file("other name"));

  // Beside: the mode comes before the owner, who could open the file for writing in between.
  ASSERT_EQ(::chmod(path.c_str(), 0000), 0);
  const test_support::TempDirectory logs;
  inChild(
      [&] {
        ::raise(SIGSTOP);
        replace(path, "newer");
        return std::string();
      },
      {"-o", logs.file("calls"), "-e", "trace=fchmod,fchown"});
  std::ifstream lines(logs.file("calls"));
  std::vector<std::string> calls;
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("fch")) calls.push_back(line.substr(0, 6));
  }
  ASSERT_THAT(calls, testing::Contains("fchown")) << "the owner is not given";
  EXPECT_EQ(calls.front(), "fchmod");
  struct stat written {};
  ASSERT_EQ(::stat(path.c_str(), &written), 0);
  EXPECT_EQ(written.st_uid, 4242U);
  EXPECT_EQ(written.st_mode & ALLPERMS, 0000U);
  EXPECT_EQ(directory_.read("file"), "newer");
}

/// Takes the mark that chattr gives a directory, in which nothing may then change, away again.
class ImmutableUntilTheEnd {
 public:
  explicit ImmutableUntilTheEnd(std::string path) : path_(std::move(path)) {}
  ImmutableUntilTheEnd(const ImmutableUntilTheEnd&) = delete;
  ImmutableUntilTheEnd& operator=(const ImmutableUntilTheEnd&) = delete;
  ~ImmutableUntilTheEnd() { std::system(("chattr -i '" + path_ + "' 2>/dev/null").c_str()); }

  bool mark() const { return std::system(("chattr +i '" + path_ + "'").c_str()) == 0; }

 private:
  std::string path_;
};

// Once the new content is in place, nothing is thrown, and nothing is kept silent either.
TEST_F(FileReplacementTest, SaysWhatMayNotLastOrStaysBehindOnceTheNewContentIsInPlace) {
  const std::string path = directory_.file("file");
  const std::string shown = test_support::literally(path);
  const ImmutableUntilTheEnd immutable(directory_.path());
  const std::string beside = shown.substr(0, shown.rfind('/'));
  // What strace makes of the calls on the directory, and the lines that the commit answers, with
  // the file that they name where it is left. Without strace, the file has a second name, so that
  // it is written in place, and its directory is made immutable before the commit.
  const Table<std::string, std::string> cases = {
      {"its directory cannot be synced", "inject=fsync:error=EIO:when=1",
       shown + ": holds the new content, which may not survive a power cut: Input/output error"},
      {"its removal cannot be synced", "inject=fsync:error=EIO:when=2",
       shown + ": a power cut may bring back its old content as " + beside +
           R"(/\.file\.varn-\d+\.tmp: Input/output error)"},
      {"the old file cannot be removed", "inject=unlinkat:error=EIO:when=1",
       shown + ": its old content is left in (" + beside +
           R"(/\.file\.varn-\d+\.tmp), which cannot be removed: Input/output error)"},
      {"the backup cannot be removed", "",
       shown + ": a copy of its old content is left in (" + shown +
           R"(\.varn-backup-\w{6}), which cannot be removed: )" + "Operation not permitted"},
  };
  for (const auto& [name, injection, notes] : cases) {
    directory_.write("file", "old");
    const bool inPlace = injection.empty();
    if (inPlace) fs::create_hard_link(path, directory_.file("other name"));
    const std::vector<std::string> strace =
        inPlace ? std::vector<std::string>{}
                : std::vector<std::string>{"-P", directory_.path(), "-e", injection};
    const std::string answer = inChild(
        [&] {
          std::string report = "committed";
          try {
            FileReplacement file(path);
            file.write("new");
            if (inPlace && !immutable.mark()) return std::string("chattr +i failed");
            if (!inPlace) ::raise(SIGSTOP);
            for (const std::string& note : file.commit()) report += "\n" + note;
          } catch (const std::system_error& error) {
            report = error.what();
          }
          return report;
        },
        strace);
    std::smatch match;
    const bool matches = std::regex_match(answer, match, std::regex("committed\n" + notes));
    std::system(("chattr -i '" + directory_.path() + "'").c_str());
    if (!matches) {
      ADD_FAILURE() << name << ": " << answer;
      continue;
    }
    EXPECT_EQ(directory_.read("file"), "new") << name;
    if (match.size() > 1) {
      EXPECT_EQ(directory_.read(fs::path(match[1].str()).filename().native()), "old") << name;
    }
    for (const auto& entry : fs::directory_iterator(directory_.path())) {
      if (entry.path() != path) fs::remove(entry.path());
    }
  }
}

/// Lets every file that the process writes grow by one byte only, and a write beyond fail. Not by a
/// failure that strace injects into every write: the sanitizers' own writes to a pipe would take
/// it.
void limitFileSize() {
  const rlimit size{.rlim_cur = 1, .rlim_max = 1};
  ::signal(SIGXFSZ, SIG_IGN);
  ::setrlimit(RLIMIT_FSIZE, &size);
}

/// What writing `content` to `path` answers in a child that strace traces with `strace` from the
/// start, where every file may grow by one byte only if `limited`: "committed" and a line for each
/// note of the commit, or the failure.
std::string writtenInChild(const std::string& path, const std::string& content,
                           const std::vector<std::string>& strace, bool limited = false) {
  return inChild(
      [&] {
        if (limited) limitFileSize();
        ::raise(SIGSTOP);
        std::string report = "committed";
        try {
          FileReplacement file(path);
          file.write(content);
          for (const std::string& note : file.commit()) report += "\n" + note;
        } catch (const std::system_error& error) {
          report = error.what();
        }
        return report;
      },
      strace);
}

// Before the commit, too: a file that the writer made and cannot remove is named, with what it
// holds, by the failure or, where all else succeeds, by the commit.
TEST_F(FileReplacementTest, NamesWhatItCannotRemoveWhilePreparingOrWriting) {
  const std::string path = directory_.file("file");
  const std::string shown = test_support::literally(path);
  const std::string beside = shown.substr(0, shown.rfind('/'));
  const std::string temporary = "(" + beside + R"(/\.file\.varn-\d+\.tmp))";
  const std::string backup = "(" + shown + R"(\.varn-backup-\w{6}))";
  const std::string cannot = ", which cannot be removed: Input/output error";
  // Every removal fails; what else strace makes fail, whether the file has a second name, so that
  // it is written in place, what the step answers, and what the file and the one left then hold.
  const Table<bool, std::string, std::string, std::string> cases = {
      // Where none is named, the file may grow by one byte only.
      {"", false,
       shown + ": File too large; " + shown + ": a part of its new content is left in " +
           temporary + cannot,
       "old", "n"},
      {"inject=fsync:error=EIO:when=1", true,
       shown + ": no backup can be made in " + beside + ": Input/output error; " + shown +
           ": an unfinished copy of its old content is left in " + temporary + cannot,
       "old", "old"},
      {"inject=fsync:error=EIO:when=2", true,
       shown + ": no backup can be made in " + beside + ": Input/output error; " + shown +
           ": a copy of its old content is left in " + backup + cannot,
       "old", "old"},
      {"inject=fallocate:error=ENOSPC:when=1", true,
       shown + ": No space left on device; " + shown + ": a copy of its old content is left in " +
           backup + cannot,
       "old", "old"},
      // The new file beside cannot take the old one's access, and the file is written in place.
      {"inject=fremovexattr:error=EIO:when=1", false,
       "committed\n" + shown + ": an empty file is left in " + temporary + cannot, "new", ""},
  };
  for (const auto& [injection, inPlace, answered, content, left] : cases) {
    directory_.write("file", "old");
    if (inPlace) fs::create_hard_link(path, directory_.file("other name"));
    std::vector<std::string> strace = {"-e", "inject=unlinkat:error=EIO:when=1"};
    if (!injection.empty()) strace.insert(strace.end(), {"-e", injection});
    const std::string answer = writtenInChild(path, "new", strace, injection.empty());
    std::smatch match;
    if (std::regex_match(answer, match, std::regex(answered))) {
      EXPECT_EQ(directory_.read("file"), content) << injection;
      EXPECT_EQ(directory_.read(fs::path(match[1].str()).filename().native()), left) << injection;
    } else {
      ADD_FAILURE() << injection << ": " << answer;
    }
    for (const auto& entry : fs::directory_iterator(directory_.path())) fs::remove(entry.path());
  }
}

// Where a step of the file's own fails, and so does the way back, the failure says what the file
// holds and where its old content is; and a name taken by chance is tried again.
TEST_F(FileReplacementTest, SaysWhatTheFileHoldsWhereItsOwnStepAndTheWayBackFail) {
  const std::string path = directory_.file("file");
  const std::string shown = test_support::literally(path);
  const std::string beside = shown.substr(0, shown.rfind('/'));
  const std::string backup =
      ", and its old content is kept in (" + shown + R"(\.varn-backup-\w{6}))";
  const std::string cannot =
      R"(: Input/output error, and it cannot be put back \(Input/output error\): it )";
  // What strace makes fail, on the calls on the directory and its files, whether the file has a
  // second name, so that it is written in place, what the commit answers, and what the file and
  // the one that the answer names then hold.
  const Table<bool, std::string, std::string, std::string> cases = {
      {"inject=pwrite64:error=EIO:when=1 inject=copy_file_range:error=EIO:when=2+", true,
       shown + cannot + "is not whole" + backup, "", "old"},
      {"inject=ftruncate:error=EIO", true, shown + cannot + "holds the new content" + backup,
       "the new content", "old"},
      // Every sync of the file fails, after the one of the backup's directory: the old content is
      // back, and its backup stays, as the copy that lasts.
      {"inject=fsync:error=EIO:when=2+", true,
       shown +
           R"(: Input/output error, and it is put back as it was, though it may not survive a )"
           R"(power cut \(Input/output error\))" +
           backup,
       "old", "old"},
      // No exchange: the old file gets a second name, which cannot be removed again once the new
      // one cannot take the name.
      {"inject=renameat2:error=EINVAL inject=renameat:error=EIO inject=unlinkat:error=EIO:when=1",
       false,
       shown + ": Input/output error; " + shown +
           ": a second name of its old content is left in (" + beside +
           R"(/\.file\.varn-\d+\.tmp), which cannot be removed: Input/output error)",
       "old", "old"},
      // The fourth opening in the directory, after its own, the lock and the look again at the
      // directory, is that of the temporary file.
      {"inject=openat:error=EEXIST:when=4", false, "committed", "the new content", ""},
  };
  for (const auto& [injections, inPlace, answered, content, named] : cases) {
    std::vector<std::string> strace = {"-P", directory_.path(), "-P", path};
    std::istringstream words(injections);
    for (std::string word; words >> word;) strace.insert(strace.end(), {"-e", word});
    const std::string& injection = injections;
    directory_.write("file", "old");
    if (inPlace) fs::create_hard_link(path, directory_.file("other name"));
    const std::string answer = writtenInChild(path, "the new content", strace);
    std::smatch match;
    if (std::regex_match(answer, match, std::regex(answered))) {
      EXPECT_EQ(directory_.read("file"), content) << injection;
      if (!named.empty()) {
        EXPECT_EQ(directory_.read(fs::path(match[1].str()).filename().native()), named)
            << injection;
      }
    } else {
      ADD_FAILURE() << injection << ": " << answer;
    }
    for (const auto& entry : fs::directory_iterator(directory_.path())) fs::remove(entry.path());
  }
}

// A file that another writer puts at a name that was free keeps a second name where the file
// system cannot exchange names; one that cannot be removed again is named where it is.
TEST_F(FileReplacementTest, NamesTheSecondNameOfAFileThatAnotherPutAtTheNameMeanwhile) {
  const std::string path = directory_.file("file");
  const std::string beside = test_support::literally(path.substr(0, path.rfind('/')));
  // The renaming that would take no name succeeds nowhere but in the kernel; the exchange fails.
  const std::string answer = inChild(
      [&] {
        ::raise(SIGSTOP);
        std::string report;
        try {
          FileReplacement file(path);
          file.write("new");
          directory_.write("file", "another's");
          for (const std::string& note : file.commit()) report += note;
        } catch (const std::system_error& error) {
          report = error.what();
        }
        return report;
      },
      {"-P", directory_.path(), "-P", path, "-e", "inject=renameat2:error=EINVAL:when=2", "-e",
       "inject=unlinkat:error=EIO:when=1"});
  std::smatch match;
  ASSERT_TRUE(std::regex_search(
      answer, match,
      std::regex("its old content is left in (" + beside +
                 R"(/\.file\.varn-\d+\.tmp), which cannot be removed: Input/output error)")))
      << answer;
  EXPECT_EQ(directory_.read(fs::path(match[1].str()).filename().native()), "another's");
  EXPECT_EQ(directory_.read("file"), "new");
}

extern "C" void endAtOnce(int /*signal*/) {
  ::_exit(0);
}

// Where the new content cannot be written in place, nor the old put back, and SIGTERM comes
// meanwhile, what the failure says is written before the signal ends the process.
TEST_F(FileReplacementTest, SaysWhereTheOldContentIsBeforeASignalThatCameMeanwhileTakesEffect) {
  const std::string path = directory_.write("file", "old");
  fs::create_hard_link(path, directory_.file("other name"));
  std::array<int, 2> said{};
  ASSERT_EQ(::pipe(said.data()), 0);
  inChild(
      [&] {
        ::close(said[0]);
        ::signal(SIGTERM, endAtOnce);
        FileReplacement file(path);
        file.write("new");
        ::raise(SIGSTOP);
        try {
          file.commit();
        } catch (const std::system_error& error) {
          const std::string_view text = error.what();
          if (::write(said[1], text.data(), text.size()) < 0) return std::string();
        }
        return std::string();
      },
      {"-P", path, "-e", "inject=pwrite64:error=EIO:signal=SIGTERM:when=1", "-e",
       "inject=copy_file_range:error=EIO"});
  ::close(said[1]);
  const std::string text = readToEnd(said[0]);
  EXPECT_THAT(text, HasSubstr("its old content is kept in"));
  for (const auto& entry : fs::directory_iterator(directory_.path())) {
    if (entry.path().filename().native().starts_with("file.varn-backup-")) {
      EXPECT_EQ(directory_.read(entry.path().filename().native()), "old");
    }
  }
}

/// The removals and syncs that strace saw, one a line, as it writes them.
std::vector<std::string> removalsAndSyncs(const std::string& log) {
  std::ifstream lines(log);
  std::vector<std::string> calls;
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("unlinkat(") || line.starts_with("fsync(")) calls.push_back(line);
  }
  return calls;
}

// So that a power cut brings back none of them.
TEST_F(FileReplacementTest, SyncsTheDirectoryAfterEveryRemovalOfATemporaryFileOrBackup) {
  const std::string path = directory_.file("file");
  const std::string other = directory_.file("other");
  const test_support::TempDirectory logs;
  const std::string log = logs.file("calls");
  // How the file is written, whether it has a second name, and what else strace makes fail.
  const Table<bool, std::string> cases = {
      {"committed beside", false, ""},
      {"committed in place", true, ""},
      {"not committed", false, ""},
      {"a write fails", false, ""},
      {"put back", false, "inject=renameat2:error=EIO:when=2"},
      // Where no exchange is possible, the old file gets a second name, which goes again when the
      // new file cannot take the name.
      {"second name taken away", false, "inject=renameat2:error=EINVAL inject=renameat:error=EIO"},
  };
  for (const auto& [name, inPlace, injection] : cases) {
    directory_.write("file", "old");
    directory_.write("other", "old");
    if (inPlace) fs::create_hard_link(path, directory_.file("second name"));
    // What is not traced is not made to fail either.
    std::vector<std::string> strace = {"-o", log, "-e",
                                       "trace=unlinkat,fsync,write,renameat2,renameat"};
    std::istringstream rules(injection);
    for (std::string rule; rules >> rule;) strace.insert(strace.end(), {"-e", rule});
    inChild(
        [&, &name = name] {
          if (name == "a write fails") limitFileSize();
          ::raise(SIGSTOP);
          try {
            if (name == "put back") {
              OutputGroup outputs;
              for (const std::string& each : {path, other}) {
                outputs.add(std::make_unique<FileReplacement>(each)).write("new");
              }
              outputs.commit();
            }
            FileReplacement file(path);
            file.write("new");
            if (name != "not committed") file.commit();
          } catch (const std::system_error&) {
            // What was removed is what counts.
          }
          return std::string();
        },
        strace);
    const std::vector<std::string> calls = removalsAndSyncs(log);
    int removals = 0;
    for (std::size_t call = 0; call < calls.size(); ++call) {
      if (!calls[call].starts_with("unlinkat(") || !calls[call].ends_with("= 0")) continue;
      ++removals;
      const bool synced = call + 1 < calls.size() && calls[call + 1].starts_with("fsync(");
      EXPECT_TRUE(synced) << name << ": " << calls[call];
    }
    EXPECT_GT(removals, 0) << name;
    for (const auto& entry : fs::directory_iterator(directory_.path())) fs::remove(entry.path());
  }
}

TEST_F(FileReplacementTest, ReportsWhatCannotBeWritten) {
  for (const std::string& path : {directory_.file("missing/file"), directory_.path(), {}}) {
    EXPECT_THROW(replace(path, "new"), std::system_error) << path;
  }
  EXPECT_EQ(entryCount(), 0);
}

// A link that another user put into a directory that all may write, as /tmp, would let that user
// choose what is written over.
TEST_F(FileReplacementTest, FollowsNoLinkOfAnotherUserInADirectoryThatAllMayWrite) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a link to another user";
  constexpr uid_t kOtherUser = 4242;
  const std::string victim = directory_.write("victim", "old");
  const std::string shared = directory_.file("shared");
  fs::create_directory(shared);
  fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
  for (const auto& [linkOwner, directoryOwner, followed] : {std::tuple{kOtherUser, uid_t{0}, false},
                                                            {uid_t{0}, uid_t{0}, true},
                                                            {kOtherUser, kOtherUser, true}}) {
    directory_.write("victim", "old");
    ASSERT_EQ(::chown(shared.c_str(), directoryOwner, directoryOwner), 0);
    const std::string link = shared + "/out";
    fs::create_symlink(victim, link);
    ASSERT_EQ(::lchown(link.c_str(), linkOwner, linkOwner), 0);
    if (followed) {
      EXPECT_NO_THROW(replace(link, "new"));
      EXPECT_EQ(directory_.read("victim"), "new");
    } else {
      try {
        replace(link, "new");
        ADD_FAILURE() << "the other user's link is followed";
      } catch (const std::system_error& error) {
        EXPECT_EQ(error.code(), std::errc::permission_denied) << error.what();
      }
      EXPECT_EQ(directory_.read("victim"), "old");
    }
    EXPECT_TRUE(fs::is_symlink(link));
    fs::remove(link);
  }
  // Not where the directory keeps no name to its owner.
  fs::permissions(shared, fs::perms::sticky_bit, fs::perm_options::remove);
  const std::string link = shared + "/out";
  fs::create_symlink(victim, link);
  ASSERT_EQ(::lchown(link.c_str(), kOtherUser, kOtherUser), 0);
  EXPECT_NO_THROW(replace(link, "newer"));
  EXPECT_EQ(directory_.read("victim"), "newer");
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
