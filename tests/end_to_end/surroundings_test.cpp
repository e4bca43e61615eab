#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <gmock/gmock.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "end_to_end/small_file_system.h"
#include "end_to_end/varnhost_fixture.h"
#include "end_to_end/varnhost_process.h"
#include "files/read_file.h"
#include "support/table.h"
#include "support/temp_directory.h"

namespace varn::host {
namespace {

namespace fs = std::filesystem;
using test_support::Table;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using namespace std::chrono_literals;

constexpr std::string_view kWritten = "</Nutzdatenblock>";

/// What a refusal of another user's link in a directory that all may write says after the name.
constexpr std::string_view kOtherUsersLink =
    ": leads through another user's link, in a directory that all may write: Permission denied\n";

struct stat statusOf(const std::string& path) {
  struct stat status {};
  ::lstat(path.c_str(), &status);
  return status;
}

/// Points the link at `path` to `target` in one step, as a program that swaps a link does.
void repoint(const std::string& path, const std::string& target) {
  const std::string next = path + ".next";
  ::unlink(next.c_str());
  ASSERT_EQ(::symlink(target.c_str(), next.c_str()), 0) << path;
  ASSERT_EQ(::rename(next.c_str(), path.c_str()), 0) << path;
}

/// Empty where the file has no such attribute.
std::string attribute(const std::string& path, const char* name) {
  std::string value(::getxattr(path.c_str(), name, nullptr, 0) > 0 ? 4096 : 0, '\0');
  value.resize(std::max<ssize_t>(::getxattr(path.c_str(), name, value.data(), value.size()), 0));
  return value;
}

/// Until `condition` holds or `writer` has ended, for no longer than a run may take.
template <class Condition>
void waitUntil(Process& writer, const Condition& condition) {
  const auto deadline = std::chrono::steady_clock::now() + kLongestRun;
  while (!condition() && !writer.hasEnded() && std::chrono::steady_clock::now() < deadline) {
  }
}

/// The files, below each of `directories`, that a writer leaves of its own.
std::vector<std::string> leftOver(const std::vector<std::string>& directories) {
  std::vector<std::string> names;
  for (const std::string& directory : directories) {
    for (const std::string& name : namesWith(directory, kTemporaryMark)) {
      names.push_back(directory + '/' + name);
    }
  }
  return names;
}

class Surroundings : public VarnhostProcesses {
 protected:
  /// Lets the other user reach the files of the directory, and makes a subdirectory "locked" in
  /// which that user may make nothing.
  std::string lockedDirectory() {
    fs::permissions(directory.path(), fs::perms::others_exec, fs::perm_options::add);
    const std::string locked = directory.file("locked");
    fs::create_directory(locked);
    fs::permissions(locked, fs::perms(0755));
    return locked;
  }

  /// Lets the other user reach the files of the directory, and makes a subdirectory "own" of that
  /// user.
  std::string directoryOfOtherUser() {
    fs::permissions(directory.path(), fs::perms::others_exec, fs::perm_options::add);
    const std::string own = directory.file("own");
    fs::create_directory(own);
    EXPECT_EQ(::chown(own.c_str(), kOtherUser, kOtherUser), 0) << own;
    return own;
  }

  /// Shell words that run the next command under strace, which keeps the `calls` (as
  /// "fsync,fchmod") in `trace`, each descriptor shown with its file.
  static std::string traced(std::string_view calls, const std::string& trace) {
    return underStrace("-y -e trace=" + std::string(calls) + " -o '" + trace + "'");
  }

  /// A directory "public" that all may write and that keeps each name to its owner, as /tmp.
  std::string sharedDirectory() {
    const std::string shared = directory.file("public");
    fs::create_directory(shared);
    fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
    return shared;
  }

  /// A file of the other user.
  std::string ownedByOtherUser(const std::string& path, std::string_view content, mode_t mode) {
    directory.write(fs::relative(path, directory.path()).string(), content);
    EXPECT_EQ(::chown(path.c_str(), kOtherUser, kOtherUser), 0) << path;
    EXPECT_EQ(::chmod(path.c_str(), mode), 0) << path;
    return path;
  }
};

/// Content of real data that is cheap to make and to compare: blocks of random bytes, each headed
/// by its number.
class LargeContent {
 public:
  static constexpr std::size_t kBlockSize = std::size_t{1} << 20;
  static constexpr std::size_t kBlocks = 300;
  static constexpr off_t kSize = static_cast<off_t>(kBlockSize * kBlocks);

  LargeContent() : block_(kBlockSize, '\0') {
    std::mt19937_64 random(20170315);
    for (std::size_t at = 0; at < kBlockSize; at += sizeof(std::uint64_t)) {
      const std::uint64_t bytes = random();
      std::memcpy(block_.data() + at, &bytes, sizeof bytes);
    }
  }

  void writeTo(const std::string& path) {
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(file, 0) << path;
    for (std::size_t number = 0; number < kBlocks; ++number) {
      ASSERT_EQ(::write(file, headed(number).data(), kBlockSize), ssize_t(kBlockSize)) << path;
    }
    ::close(file);
  }

  bool isIn(const std::string& path) {
    if (statusOf(path).st_size != kSize) return false;
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    std::string read(kBlockSize, '\0');
    bool same = file >= 0;
    for (std::size_t number = 0; same && number < kBlocks; ++number) {
      same = ::pread(file, read.data(), kBlockSize, static_cast<off_t>(number * kBlockSize)) ==
                 ssize_t(kBlockSize) &&
             read == headed(number);
    }
    ::close(file);
    return same;
  }

 private:
  const std::string& headed(std::size_t number) {
    std::memcpy(block_.data(), &number, sizeof number);
    return block_;
  }

  std::string block_;
};

/// The size of the largest file of a writer's own in `directory`.
off_t largestLeftOver(const std::string& directory) {
  off_t largest = -1;
  for (const std::string& name : namesWith(directory, kTemporaryMark)) {
    largest = std::max(largest, statusOf(directory + '/' + name).st_size);
  }
  return largest;
}

TEST_F(Surroundings, AWriterEndedWhileCopyingTheBackupLeavesNoPartOfItUnderABackupsName) {
  LargeContent old;
  const std::string target = directory.file("target");
  old.writeTo(target);
  // The second name makes it be written in place, after a backup of the old content.
  fs::create_hard_link(target, directory.file("link"));
  for (const int signal : {SIGKILL, SIGTERM}) {
    for (const int tenths : {1, 5, 9}) {
      Process writer = start({"check", "valid.xml", "--write", "target"});
      waitUntil(writer, [&] {
        return largestLeftOver(directory.path()) >= LargeContent::kSize / 10 * tenths;
      });
      writer.signal(signal);
      const int status = writer.wait();
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal)
          << signal << " at " << tenths << "/10: " << status << "\n"
          << streams.read("err");
      ASSERT_TRUE(old.isIn(target)) << signal << " at " << tenths << "/10";
      if (signal == SIGKILL) {
        for (const std::string& backup : namesWith(directory.path(), kBackupMark)) {
          EXPECT_TRUE(old.isIn(directory.file(backup)))
              << tenths << "/10: " << backup << " of " << statusOf(directory.file(backup)).st_size
              << " bytes";
        }
      } else {
        EXPECT_THAT(leftOver({directory.path(), temporary.path()}), IsEmpty())
            << signal << " at " << tenths << "/10";
      }
      for (const std::string& name : leftOver({directory.path(), temporary.path()})) {
        fs::remove(name);
      }
    }
  }
}

TEST_F(Surroundings, WritersThroughADirectoryLinkThatOtherThreadsSwapEachWriteWithinOneDirectory) {
  constexpr int kRounds = 3;
  constexpr int kWriters = 40;
  const std::string expected = withoutStamps(writtenAlone("valid.xml", "--write"));
  const std::string a = directory.file("a");
  const std::string b = directory.file("b");
  for (const bool inPlace : {false, true}) {
    for (const std::string& name : {a, b}) {
      fs::remove_all(name);
      fs::create_directory(name);
    }
    const std::string ofA = ownedByOtherUser(a + "/out.xml", "old a", 0600);
    const std::string ofB = directory.write("b/out.xml", "old b");
    ASSERT_EQ(::chmod(ofB.c_str(), 0644), 0);
    if (inPlace) {
      fs::create_hard_link(ofA, a + "/link.xml");
      fs::create_hard_link(ofB, b + "/link.xml");
    }
    repoint(directory.file("cur"), "a");

    std::atomic<bool> writing = true;
    std::thread swapper([&] {
      for (bool toB = true; writing; toB = !toB) {
        repoint(directory.file("cur"), toB ? "b" : "a");
        std::this_thread::sleep_for(100us);
      }
    });
    for (int round = 0; round < kRounds; ++round) {
      std::vector<std::optional<Process>> writers(kWriters);
      for (int writer = 0; writer < kWriters; ++writer) {
        writers[writer].emplace(
            directory.path(),
            std::vector<std::string>{"check", "valid.xml", "--write", "cur/out.xml"},
            temporary.path(), streams.file("err-" + std::to_string(writer)));
      }
      for (int writer = 0; writer < kWriters; ++writer) {
        const int status = writers[writer]->wait();
        const std::string errors = streams.read("err-" + std::to_string(writer));
        ASSERT_TRUE(WIFEXITED(status)) << status;
        if (WEXITSTATUS(status) == 0) continue;
        // Only another writer may keep one from writing.
        EXPECT_EQ(WEXITSTATUS(status), 2) << inPlace << " " << round << ": " << errors;
        EXPECT_THAT(errors, HasSubstr("locked by another process")) << inPlace << " " << round;
        EXPECT_THAT(errors, HasSubstr("610001001"));
      }
    }
    writing = false;
    swapper.join();

    EXPECT_THAT(leftOver({a, b, directory.path(), temporary.path()}), IsEmpty()) << inPlace;
    for (const auto& [path, owner, mode] :
         Table<uid_t, mode_t>{{ofA, kOtherUser, 0600}, {ofB, 0, 0644}}) {
      EXPECT_EQ(withoutStamps(directory.read(fs::relative(path, directory.path()).string())),
                expected)
          << inPlace << " " << path;
      const struct stat status = statusOf(path);
      EXPECT_EQ(status.st_uid, owner) << inPlace << " " << path;
      EXPECT_EQ(status.st_gid, owner) << inPlace << " " << path;
      EXPECT_EQ(status.st_mode & ALLPERMS, mode) << inPlace << " " << path;
      if (inPlace) {
        EXPECT_EQ(status.st_nlink, 2U) << path;
        EXPECT_EQ(inode(fs::path(path).replace_filename("link.xml")), status.st_ino) << path;
      }
    }
  }
}

TEST_F(Surroundings, AWriterWaitingForTheLockFollowsALinkThatIsMovedToAnotherFile) {
  const std::string first = directory.write("first.xml", "first");
  directory.write("second.xml", "second");
  fs::create_symlink("first.xml", directory.file("link.xml"));
  const int held = ::open(first.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);

  // Only the writer opens it from now on, to lock it.
  const int opened = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(::inotify_add_watch(opened, first.c_str(), IN_OPEN), 0);

  Process writer = start({"check", "valid.xml", "--write", "link.xml"});
  waitUntil(writer, [&] {
    std::array<char, sizeof(inotify_event) + NAME_MAX + 1> event;
    return ::read(opened, event.data(), event.size()) > 0;
  });
  repoint(directory.file("link.xml"), "second.xml");
  const int status = writer.wait();
  ::close(held);
  ::close(opened);

  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << "\n"
                                                             << streams.read("err");
  EXPECT_EQ(directory.read("first.xml"), "first");
  EXPECT_THAT(directory.read("second.xml"), EndsWith(kWritten));
  EXPECT_EQ(fs::read_symlink(directory.file("link.xml")), "second.xml");
}

TEST_F(Surroundings, SyncsTheDirectoryOnceANewFileTakesThePlaceOfTheOld) {
  if (!canTrace()) GTEST_SKIP() << "strace cannot run here";
  // As the trace shows a directory.
  const std::string shown = fs::canonical(directory.path());
  for (const auto& [option, name] :
       Table<std::string>{{"--write", "out.xml"}, {"--pdf", "out.pdf"}}) {
    directory.write(name, "old");
    const std::string trace = streams.file("trace");
    const Outcome outcome = varnhost("check valid.xml " + option + " " + name,
                                     traced("rename,renameat,renameat2,fsync,fdatasync", trace));
    ASSERT_THAT(outcome, Ends(0, "0: ")) << option;
    std::istringstream lines(streams.read("trace"));
    bool renamed = false;
    bool synced = false;
    for (std::string line; std::getline(lines, line);) {
      if (line.find("rename") != std::string::npos &&
          line.find(kTemporaryMark) != std::string::npos &&
          line.find(name + "\"") != std::string::npos && line.ends_with("= 0")) {
        renamed = true;
        synced = false;
      } else if (renamed && line.find("sync(") != std::string::npos &&
                 line.find("<" + shown + ">") != std::string::npos) {
        synced = true;
      }
    }
    EXPECT_TRUE(renamed) << option << ":\n" << streams.read("trace");
    EXPECT_TRUE(synced) << option << ":\n" << streams.read("trace");
  }
}

TEST_F(Surroundings, KeepsTheAccessListAndTheAttributesOfAFile) {
  constexpr char kAccessList[] = "system.posix_acl_access";
  constexpr char kUserAttribute[] = "user.tobrix.origin";
  const std::string listed = directory.write("listed.xml", "old");
  ASSERT_EQ(::chmod(listed.c_str(), 0640), 0);
  if (std::system(("setfacl -m user:nobody:rw- '" + listed + "' 2>/dev/null").c_str()) != 0) {
    GTEST_SKIP() << "setfacl cannot give this file system's files an access list";
  }
  const std::string tagged = directory.write("tagged.xml", "old");
  if (::setxattr(tagged.c_str(), kUserAttribute, "kept", 4, 0) != 0) {
    GTEST_SKIP() << "this file system keeps no user attributes: " << std::strerror(errno);
  }
  for (const auto& [path, name] :
       Table<const char*>{{listed, kAccessList}, {tagged, kUserAttribute}}) {
    const std::string before = attribute(path, name);
    const mode_t mode = statusOf(path).st_mode;
    ASSERT_THAT(before, testing::Not(IsEmpty())) << path;
    const std::string file = fs::path(path).filename();
    EXPECT_THAT(varnhost("check valid.xml --write " + file), Ends(0, "0: ")) << file;
    EXPECT_THAT(directory.read(file), EndsWith(kWritten));
    // With the list, the group's bits of the mode are its mask.
    EXPECT_EQ(statusOf(path).st_mode, mode) << file;
    EXPECT_EQ(attribute(path, name), before) << file;
  }
  EXPECT_THAT(leftOver({directory.path(), temporary.path()}), IsEmpty());
}

/// A user that the access lists below name, neither the writer nor the owner of any file.
constexpr uid_t kNobody = 65534;

/// Whether `user`, without a group, may open the file for reading.
bool mayRead(uid_t user, const std::string& path) {
  constexpr int kRefused = 1;
  constexpr int kNotBecome = 2;
  const pid_t child = ::fork();
  if (child == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setresgid(user, user, user) != 0 ||
        ::setresuid(user, user, user) != 0) {
      ::_exit(kNotBecome);
    }
    ::_exit(::open(path.c_str(), O_RDONLY | O_CLOEXEC) >= 0 ? 0 : kRefused);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != kNotBecome) << status;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

/// Runs setfacl with the words given, for the shell, and answers whether it succeeded.
bool setfacl(const std::string& arguments) {
  return std::system(("setfacl " + arguments + " 2>/dev/null").c_str()) == 0;
}

constexpr char kAccessList[] = "system.posix_acl_access";
const std::string kNobodyMayWrite = "u:" + std::to_string(kNobody) + ":rw";

// The new file that takes the place of the old one in a directory with a default access list has
// the old one's access, not the list's: none where the old had none.
TEST_F(Surroundings, GivesAFileThatTakesAnothersPlaceNoAccessThatTheOldDidNotHave) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may run varnhost as another user";
  const std::string own = directoryOfOtherUser();
  if (!setfacl("-d -m " + kNobodyMayWrite + " '" + own + "'")) {
    GTEST_SKIP() << "setfacl cannot give this file system's directories a default access list";
  }
  // A file that has a list of its own is written in place, and keeps it.
  const Table<bool, bool> cases = {
      {"--write", false, false}, {"--pdf", false, false},  {"--write", false, true},
      {"--pdf", false, true},    {"--write", true, false}, {"--pdf", true, false},
  };
  for (const auto& [option, byOwner, listed] : cases) {
    const std::string shown =
        option + (byOwner ? " by its owner" : "") + (listed ? " of a listed file" : "");
    const std::string target = own + "/out";
    fs::remove(target);
    directory.write("own/out", "old");
    if (byOwner) {
      ASSERT_EQ(::chown(target.c_str(), kOtherUser, kOtherUser), 0);
    }
    // Written here, it got the default list of the directory, which the case is without.
    ASSERT_TRUE(setfacl("-b '" + target + "'"));
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    if (listed) {
      ASSERT_TRUE(setfacl("-m " + kNobodyMayWrite + " '" + target + "'"));
    }
    const std::string list = attribute(target, kAccessList);
    const struct stat before = statusOf(target);
    ASSERT_EQ(mayRead(kNobody, target), listed) << shown;

    EXPECT_THAT(varnhost("check valid.xml " + option + " own/out", byOwner ? kAsOtherUser : ""),
                Ends(0, "0: "))
        << shown;

    EXPECT_NE(directory.read("own/out"), "old") << shown;
    EXPECT_EQ(attribute(target, kAccessList), list) << shown;
    EXPECT_EQ(statusOf(target).st_mode, before.st_mode) << shown;
    EXPECT_EQ(statusOf(target).st_uid, before.st_uid) << shown;
    EXPECT_EQ(mayRead(kNobody, target), listed) << shown;
  }
  EXPECT_THAT(leftOver({own}), IsEmpty());
}

// A backup is made in the file's directory too, and takes none of that directory's default list,
// which would give whoever it names what the backup's mode denies, once that mode is changed.
TEST_F(Surroundings, MakesABackupWithoutTheDefaultAccessListOfItsDirectory) {
  if (!canTrace()) GTEST_SKIP() << "strace cannot run here";
  if (!setfacl("-d -m " + kNobodyMayWrite + " '" + directory.path() + "'")) {
    GTEST_SKIP() << "setfacl cannot give this file system's directories a default access list";
  }
  const std::string target = directory.write("out.xml", "old");
  ASSERT_TRUE(setfacl("-b '" + target + "'"));
  // A second name makes it be written in place; killed once it keeps room, it leaves its backup.
  fs::create_hard_link(target, directory.file("link.xml"));

  const Outcome outcome =
      varnhost("check valid.xml --write out.xml",
               traced("fallocate", streams.file("trace")) + "-e inject=fallocate:signal=SIGKILL ");

  const std::vector<std::string> backups = namesWith(directory.path(), kBackupMark);
  ASSERT_EQ(backups.size(), 1U) << outcome;
  EXPECT_EQ(directory.read(backups.front()), "old");
  const std::string backup = directory.file(backups.front());
  EXPECT_EQ(attribute(backup, kAccessList), "");
  EXPECT_EQ(statusOf(backup).st_mode & ALLPERMS, 0600U);
}

/// A file mounted over another for as long as it lives; none where this process may not mount.
class BindMount {
 public:
  BindMount(const std::string& source, const std::string& target) : target_(target) {
    mounted_ = ::mount(source.c_str(), target.c_str(), nullptr, MS_BIND, nullptr) == 0;
  }
  BindMount(const BindMount&) = delete;
  BindMount& operator=(const BindMount&) = delete;
  ~BindMount() {
    if (mounted_) ::umount2(target_.c_str(), MNT_DETACH);
  }

  bool mounted() const { return mounted_; }

 private:
  std::string target_;
  bool mounted_;
};

TEST_F(Surroundings, WritesAFileThatIsAMountPointInPlace) {
  const std::string volume = directory.write("volume.xml", "old");
  const BindMount mount(volume, directory.write("mounted.xml", "under the mount"));
  if (!mount.mounted()) GTEST_SKIP() << "this process may not mount a file";

  EXPECT_THAT(varnhost("check valid.xml --write mounted.xml"), Ends(0, "0: "));
  EXPECT_THAT(directory.read("mounted.xml"), EndsWith(kWritten));
  EXPECT_EQ(directory.read("volume.xml"), directory.read("mounted.xml"));
  EXPECT_THAT(leftOver({directory.path(), temporary.path()}), IsEmpty());
}

TEST_F(Surroundings, RefusesOneNewFileReachedThroughTwoMountsOfItsDirectory) {
  fs::create_directory(directory.file("one"));
  fs::create_directory(directory.file("two"));
  const BindMount mount(directory.file("one"), directory.file("two"));
  if (!mount.mounted()) GTEST_SKIP() << "this process may not mount a directory";

  const Outcome outcome = varnhost("check valid.xml --write one/out --pdf two/out");
  EXPECT_THAT(outcome, Ends(2, "610001001: "));
  EXPECT_THAT(outcome.err, HasSubstr("error: --write one/out and --pdf two/out are one file\n"));
  EXPECT_THAT(otherFiles(), testing::ElementsAre("one", "two"));
  EXPECT_TRUE(fs::is_empty(directory.file("one")));
}

/// A directory in which names may be made but not removed, or a file that may only be appended to
/// (chattr +a), for as long as it lives; an ordinary one where the file system or the process does
/// not allow the mark.
class AppendOnly {
 public:
  explicit AppendOnly(const std::string& path) : path_(path) {
    marked_ = std::system(("chattr +a '" + path + "' 2>/dev/null").c_str()) == 0;
  }
  AppendOnly(const AppendOnly&) = delete;
  AppendOnly& operator=(const AppendOnly&) = delete;
  ~AppendOnly() {
    if (marked_) {
      EXPECT_EQ(std::system(("chattr -a '" + path_ + "'").c_str()), 0) << path_;
    }
  }

  bool marked() const { return marked_; }

 private:
  std::string path_;
  bool marked_;
};

TEST_F(Surroundings, MakesNoFileThatStaysInADirectoryWhereNamesCannotBeRemoved) {
  const std::string kept = directory.file("kept");
  fs::create_directory(kept);
  directory.write("kept/old.xml", "old");
  directory.write("kept/old.pdf", "old");
  const AppendOnly mark(kept);
  if (!mark.marked()) GTEST_SKIP() << "chattr cannot mark a directory append-only here";
  const std::string before = "TMPDIR='" + temporary.path() + "' ";

  // A file that is there is written in place, with its backup elsewhere.
  EXPECT_THAT(varnhost("check valid.xml --write kept/old.xml", before), Ends(0, "0: "));
  EXPECT_THAT(directory.read("kept/old.xml"), EndsWith(kWritten));
  EXPECT_THAT(varnhost("check valid.xml --pdf kept/old.pdf", before), Ends(0, "0: "));
  EXPECT_THAT(directory.read("kept/old.pdf"), testing::StartsWith("%PDF-"));
  const Table<std::string, std::string> refused = {
      {"--write kept/new.xml",
       "610001001: ", std::string(kCannotWrite) + "kept/new.xml: its directory is append-only"},
      {"--pdf kept/new.pdf",
       "610501004: ", "PDF-Datei fuer Ausdruck kann nicht angelegt werden: kept/new.pdf"},
  };
  for (const auto& [option, code, reason] : refused) {
    const Outcome outcome = varnhost("check valid.xml " + option, before);
    EXPECT_THAT(outcome, Ends(2, code)) << option;
    EXPECT_THAT(outcome.err, HasSubstr(reason)) << option;
  }
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(kept)) names.push_back(entry.path().filename());
  EXPECT_THAT(names, testing::UnorderedElementsAre("old.pdf", "old.xml"));
  EXPECT_THAT(leftOver({temporary.path()}), IsEmpty());
}

TEST_F(Surroundings, NamesTheFileThatItCannotRemoveWhereANewOneCannotHaveTheOldOnesGroup) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may run varnhost as another user";
  if (!canTrace()) GTEST_SKIP() << "strace cannot run here";
  const std::string own = directoryOfOtherUser();
  // The other user is not in the file's group, which a file made anew could not have; so the one
  // made beside is removed again, which fails, and the file is written in place.
  const std::string injecting =
      "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 strace -f -qq -o /dev/null -P '" +
      fs::canonical(own).string() + "' -e trace=unlinkat -e inject=unlinkat:error=EIO:when=1 ";
  for (const std::string option : {"--write", "--pdf"}) {
    for (const std::string& left : namesWith(own, kTemporaryMark)) fs::remove(own + "/" + left);
    const std::string target = ownedByOtherUser(own + "/out", "old", 0644);
    ASSERT_EQ(::chown(target.c_str(), kOtherUser, 0), 0);
    const Outcome outcome =
        varnhost("check valid.xml " + option + " own/out", injecting + kAsOtherUser);
    EXPECT_THAT(outcome, Ends(0, "0: ")) << option;
    EXPECT_NE(directory.read("own/out"), "old") << option;
    std::smatch match;
    if (!std::regex_search(
            outcome.err, match,
            std::regex(
                R"((?:^|\n)warning: own/out: an empty file is left in own/(\.out\.varn-\d+\.tmp))"
                R"(, which cannot be removed: Input/output error\n)"))) {
      ADD_FAILURE() << option << outcome;
      continue;
    }
    EXPECT_EQ(directory.read("own/" + match[1].str()), "") << option;
  }
}

TEST_F(Surroundings, PrintsOverAFileThatItsOwnerMayWriteButNotRead) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may run varnhost as another user";
  const std::string own = directoryOfOtherUser();
  for (const auto& [option, start] :
       Table<std::string>{{"--write", "<Nutzdatenblock>"}, {"--pdf", "%PDF-"}}) {
    const std::string target = ownedByOtherUser(own + "/out", "old", 0222);
    EXPECT_THAT(varnhost("check valid.xml " + option + " own/out", kAsOtherUser), Ends(0, "0: "))
        << option;
    EXPECT_THAT(directory.read("own/out"), testing::StartsWith(start)) << option;
    EXPECT_EQ(statusOf(target).st_mode & ALLPERMS, 0222U) << option;
  }
  EXPECT_THAT(leftOver({own}), IsEmpty());
}

// Another user's link in a directory that all may write would lead root's write where that user
// chose, a link to a directory on the way as much as one at the end.
TEST_F(Surroundings, FollowsNoLinkOfAnotherUserOnTheWayThroughADirectoryThatAllMayWrite) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a link to another user";
  const std::string shared = directory.file("public");
  fs::create_directory(shared);
  fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
  fs::create_directory(directory.file("root's"));
  directory.write("root's/t.xml", "old");
  directory.write("root's/t.pdf", "old");
  fs::create_directory_symlink(directory.file("root's"), shared + "/dlink");
  ASSERT_EQ(::lchown((shared + "/dlink").c_str(), kOtherUser, kOtherUser), 0);
  // The option and all that the command says: the check before printing refuses the PDF, and
  // says why once, though it looks again and again.
  const Table<std::string> cases = {
      {"--write public/dlink/t.xml",
       std::string(kCannotWrite) + "public/dlink/t.xml" + std::string(kOtherUsersLink) +
           "610001001: printing or writing back was refused or failed\n"},
      {"--pdf public/dlink/t.pdf",
       "error: public/dlink/t.pdf" + std::string(kOtherUsersLink) +
           "error: PDF-Datei fuer Ausdruck kann nicht beschrieben werden: public/dlink/t.pdf\n"
           "610501004: the PDF file cannot be created or written\n"},
      {"--pdf public/dlink/new.pdf",
       "error: public/dlink/new.pdf" + std::string(kOtherUsersLink) +
           "error: PDF-Datei fuer Ausdruck kann nicht angelegt werden: public/dlink/new.pdf\n"
           "610501004: the PDF file cannot be created or written\n"},
  };
  for (const auto& [option, said] : cases) {
    const Outcome outcome = varnhost("check valid.xml " + option);
    EXPECT_EQ(outcome.status, 2) << option;
    EXPECT_EQ(outcome.err, said) << option;
  }
  EXPECT_EQ(directory.read("root's/t.xml"), "old");
  EXPECT_EQ(directory.read("root's/t.pdf"), "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(directory.file("root's")), {}), 2);
}

/// Lets the system follow every link while it lives, where this process may say so, so that only
/// the command's own walk can refuse one; where it may not, the system refuses as the walk does.
class LinksUnprotected {
 public:
  LinksUnprotected() {
    std::ifstream(kSetting) >> before_;
    if (before_ != "0") std::ofstream(kSetting) << "0";
  }
  LinksUnprotected(const LinksUnprotected&) = delete;
  LinksUnprotected& operator=(const LinksUnprotected&) = delete;
  ~LinksUnprotected() {
    if (!before_.empty() && before_ != "0") std::ofstream(kSetting) << before_;
  }

 private:
  static constexpr char kSetting[] = "/proc/sys/fs/protected_symlinks";
  std::string before_;
};

// What root reads through another user's link in a directory that all may write is what that user
// chose: a file of root's, which the result document or the print would show, or code to run.
TEST_F(Surroundings, ReadsNoFileThroughALinkOfAnotherUserInADirectoryThatAllMayWrite) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a link to another user";
  const LinksUnprotected unprotected;
  const std::string shared = directory.file("public");
  fs::create_directory(shared);
  fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
  const std::string own = directory.file("root's");
  fs::create_directory(own);
  fs::permissions(own, fs::perms::owner_all);
  directory.write("root's/d.xml", directory.read("valid.xml"));
  directory.write("root's/r.xml",
                  "<VarnBearbeiteVorgang><Hinweis><Text>secret</Text></Hinweis>"
                  "</VarnBearbeiteVorgang>");
  directory.write("root's/t.xml", readFile(TOBRIX_PRINT_TEMPLATE));
  fs::copy_file(TOBRIX_PLUGIN, own + "/p.so");
  for (const std::string name : {"d.xml", "r.xml", "t.xml", "p.so"}) {
    fs::create_symlink(own + "/" + name, shared + "/" + name);
  }
  fs::create_directory_symlink(own, shared + "/dlink");
  // What each reads, what the refusal says, and how it ends.
  const Table<std::string, std::string> cases = {
      {"check public/d.xml", "error: public/d.xml", "610001053: "},
      {"check public/dlink/d.xml", "error: public/dlink/d.xml", "610001053: "},
      {"check valid.xml --result-in public/r.xml", "error: public/r.xml", "610001053: "},
      {"check valid.xml --pdf out.pdf --template public/t.xml", "error: public/t.xml",
       "610001001: "},
      {"--plugin public/p.so check valid.xml", "varnhost: cannot load the plug-in: ./public/p.so",
       "varnhost: "},
  };
  for (const uid_t owner : {kOtherUser, uid_t{0}}) {
    for (const std::string name : {"d.xml", "r.xml", "t.xml", "p.so", "dlink"}) {
      ASSERT_EQ(::lchown((shared + "/" + name).c_str(), owner, owner), 0) << name;
    }
    for (const auto& [arguments, refusal, end] : cases) {
      fs::remove(directory.file("out.pdf"));
      const Outcome outcome = varnhost(arguments);
      // Root's own links are followed.
      if (owner == 0) {
        EXPECT_THAT(outcome, Ends(0, "0: ")) << arguments;
        continue;
      }
      EXPECT_THAT(outcome, Ends(2, end)) << arguments;
      EXPECT_THAT(outcome.err, HasSubstr(refusal + std::string(kOtherUsersLink))) << arguments;
      EXPECT_THAT(outcome.out, Not(HasSubstr("secret"))) << arguments;
      EXPECT_FALSE(fs::exists(directory.file("out.pdf"))) << arguments;
    }
  }
}

// A file that the command's user opened and removed is named by the system's link as
// "PATH (deleted)", which another user may make in a directory that all may write: the command
// reads the file that the descriptor holds, whoever runs it.
TEST_F(Surroundings, ReadsTheFileOfADescriptorNotAnotherUsersFileNamedAsItsLinkSpellsIt) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may run varnhost as another user";
  fs::permissions(directory.path(), fs::perms::others_exec, fs::perm_options::add);
  const std::string shared = sharedDirectory();
  const std::string layout = readFile(TOBRIX_PRINT_TEMPLATE);
  const std::string plugin = readFile(TOBRIX_PLUGIN);
  // The file, the user's own content and the planted one: a declaration with errors, a hint that
  // the result document would show, a template that fails the print, and no library at all.
  const Table<std::string, std::string> files = {
      {"d.xml", directory.read("valid.xml"), directory.read("faulty.xml")},
      {"r.xml", "<VarnBearbeiteVorgang/>",
       "<VarnBearbeiteVorgang><Hinweis><Text>planted</Text></Hinweis></VarnBearbeiteVorgang>"},
      {"t.xml", layout, "<planted/>"},
      {"p.so", plugin, "planted"},
  };
  // The arguments, and how the descriptor is opened to the removed file.
  const Table<std::string> cases = {
      {"check /proc/self/fd/3", "3<public/d.xml"},
      {"check /dev/fd/3", "3<public/d.xml"},
      {"check /dev/stdin", "0<public/d.xml"},
      {"check valid.xml --result-in /dev/fd/4", "4<public/r.xml"},
      {"check valid.xml --pdf public/out.pdf --template /proc/self/fd/3", "3<public/t.xml"},
      {"--plugin /proc/self/fd/3 check valid.xml", "3<public/p.so"},
  };
  for (const bool asOtherUser : {false, true}) {
    const uid_t user = asOtherUser ? kOtherUser : 0;
    const uid_t planter = asOtherUser ? 0 : kOtherUser;
    for (const auto& [arguments, opened] : cases) {
      for (const auto& [name, own, planted] : files) {
        const std::string path = shared + "/" + name;
        fs::remove(path);
        fs::remove(path + " (deleted)");
        directory.write("public/" + name, own);
        ASSERT_EQ(::chown(path.c_str(), user, user), 0) << path;
        directory.write("public/" + name + " (deleted)", planted);
        ASSERT_EQ(::chown((path + " (deleted)").c_str(), planter, planter), 0) << path;
      }
      fs::remove(shared + "/out.pdf");
      const std::string file = opened.substr(opened.find('<') + 1);
      const Outcome outcome =
          varnhost(arguments, "exec " + opened + " && rm " + file + " && timeout " +
                                  std::to_string(kLongestRun.count()) + " " +
                                  (asOtherUser ? kAsOtherUser : std::string()));
      EXPECT_THAT(outcome, Ends(0, "0: ")) << arguments << " as " << user;
      EXPECT_THAT(outcome.out, Not(HasSubstr("planted"))) << arguments << " as " << user;
      for (const auto& [name, own, planted] : files) {
        EXPECT_EQ(directory.read("public/" + name + " (deleted)"), planted) << name;
      }
    }
  }
}

// An output through the system's link to a file whose name was removed is refused as removed, and
// the refusal says which it was: the name that the link's text spells, "PATH (deleted)", is no name
// of that file, though it keep another, and may be another file, or a link to one, which another
// user may have made, in a directory of theirs, of the command's user, or of root's that all may
// write (as /tmp).
TEST_F(Surroundings, WritesNoOutputToTheFileThatADescriptorsLinkSpells) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may plant a file of another user";
  fs::permissions(directory.path(), fs::perms::others_exec, fs::perm_options::add);
  const std::string shared = sharedDirectory();
  ASSERT_EQ(::chown(shared.c_str(), kOtherUser, kOtherUser), 0);
  fs::create_directory(directory.file("own"));
  fs::create_directory(directory.file("sticky"));
  fs::permissions(directory.file("sticky"), fs::perms::all | fs::perms::sticky_bit);
  constexpr std::string_view kRemoved = "the file that it leads to has been removed";
  constexpr std::string_view kNameLost =
      "the file that it leads to has lost the name that it was opened by";
  // The directory, the owner of what is planted there (none where nothing is), whether that is a
  // link to a file of theirs, whether the file keeps another name, the arguments, and the code and
  // the words of the refusal.
  constexpr std::optional<uid_t> kNone;
  const Table<std::optional<uid_t>, bool, bool, std::string, std::string, std::string_view> cases =
      {
          {"public", kOtherUser, false, false, "--write /proc/self/fd/3", "610001001: ", kRemoved},
          {"public", kOtherUser, false, false, "--pdf /dev/fd/3", "610501004: ", kRemoved},
          {"own", 0, false, false, "--write /dev/fd/3", "610001001: ", kRemoved},
          {"own", 0, false, false, "--pdf /proc/self/fd/3", "610501004: ", kRemoved},
          {"own", kNone, false, true, "--write /proc/self/fd/3", "610001001: ", kNameLost},
          {"own", kNone, false, true, "--pdf /proc/self/fd/3", "610501004: ", kNameLost},
          {"public", kNone, false, true, "--write /dev/fd/3", "610001001: ", kNameLost},
          {"own", 0, false, true, "--write /proc/self/fd/3", "610001001: ", kNameLost},
          {"public", kOtherUser, false, true, "--pdf /dev/fd/3", "610501004: ", kNameLost},
          {"sticky", kOtherUser, true, false, "--write /proc/self/fd/3", "610001001: ", kRemoved},
          {"sticky", kOtherUser, true, false, "--pdf /dev/fd/3", "610501004: ", kRemoved},
          {"sticky", kOtherUser, true, true, "--write /dev/fd/3", "610001001: ", kNameLost},
          {"sticky", kOtherUser, true, true, "--pdf /proc/self/fd/3", "610501004: ", kNameLost},
      };
  for (const auto& [place, planter, asLink, kept, arguments, code, words] : cases) {
    const std::string shown =
        place + " " + arguments + (asLink ? " link" : "") + (kept ? " kept" : "");
    const std::string planted = place + "/out (deleted)";
    // What the plant leads to: itself, or the file of theirs that it links to.
    const std::string bait = asLink ? place + "/bait" : planted;
    directory.write(place + "/out", "own");
    fs::permissions(directory.file(place + "/out"), fs::perms::owner_read | fs::perms::owner_write);
    if (kept) fs::create_hard_link(directory.file(place + "/out"), directory.file(place + "/kept"));
    if (planter) {
      directory.write(bait, "planted");
      ASSERT_EQ(::chown(directory.file(bait).c_str(), *planter, *planter), 0);
      fs::permissions(directory.file(bait), static_cast<fs::perms>(0666));
    }
    if (asLink) {
      fs::create_symlink("bait", directory.file(planted));
      ASSERT_EQ(::lchown(directory.file(planted).c_str(), *planter, *planter), 0);
    }
    const Outcome outcome = varnhost("check valid.xml " + arguments,
                                     "exec 3<>" + place + "/out && rm " + place +
                                         "/out && timeout " + std::to_string(kLongestRun.count()));
    EXPECT_THAT(outcome, Ends(2, code)) << shown;
    EXPECT_THAT(outcome.err,
                HasSubstr("/fd/3: " + std::string(words) + ": No such file or directory\n"))
        << shown;
    if (planter) {
      EXPECT_TRUE(directory.read(bait) == "planted") << shown;
    } else {
      EXPECT_FALSE(fs::exists(directory.file(planted))) << shown;
    }
    if (kept) {
      EXPECT_TRUE(directory.read(place + "/kept") == "own") << shown;
      EXPECT_EQ(statusOf(directory.file(place + "/kept")).st_mode & ALLPERMS, 0600U) << shown;
    }
    fs::remove(directory.file(planted));
    fs::remove(directory.file(place + "/bait"));
    fs::remove(directory.file(place + "/kept"));
  }
}

// A name that is not there while the path is walked, and where another user's link to a file of
// root's that only a process holds appears just after: the walk and the first open are made to find
// nothing, as they would before the link is planted.
TEST_F(Surroundings, FollowsNoLinkPlantedAfterTheWalkFoundNothing) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a link to another user";
  if (!canTrace()) GTEST_SKIP() << "strace cannot run here";
  const LinksUnprotected unprotected;
  const std::string shared = directory.file("public");
  fs::create_directory(shared);
  fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
  directory.write("secret.xml", directory.read("valid.xml"));
  const int held = ::open(directory.file("secret.xml").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  fs::remove(directory.file("secret.xml"));
  const std::string planted = shared + "/planted";
  fs::create_symlink("/proc/" + std::to_string(::getpid()) + "/fd/" + std::to_string(held),
                     planted);
  ASSERT_EQ(::lchown(planted.c_str(), kOtherUser, kOtherUser), 0);
  const Outcome outcome =
      varnhost("check planted",
               "cd public && " + underStrace("-o /dev/null -P planted -e trace=readlinkat,openat "
                                             "-e inject=readlinkat:error=ENOENT:when=1 "
                                             "-e inject=openat:error=ENOENT:when=1"));
  ::close(held);
  EXPECT_THAT(outcome, Ends(2, "610001053: "));
  EXPECT_THAT(outcome.err, HasSubstr("error: planted: No such file or directory\n"));
}

TEST_F(Surroundings, SaysWhyTheCheckBeforePrintingRefusesAPdfThatMayNotBeWritten) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may run varnhost as another user";
  const std::string locked = lockedDirectory();
  directory.write("locked/out.pdf", "old");
  const Outcome outcome = varnhost("check valid.xml --pdf locked/out.pdf", kAsOtherUser);
  EXPECT_EQ(outcome.err,
            "error: locked/out.pdf: Permission denied\n"
            "error: PDF-Datei fuer Ausdruck kann nicht beschrieben werden: locked/out.pdf\n"
            "610501004: the PDF file cannot be created or written\n");
  EXPECT_EQ(directory.read("locked/out.pdf"), "old");
}

TEST_F(Surroundings, SaysWhyTheCheckBeforePrintingRefusesWhatIsNoFileToWriteAPdfTo) {
  directory.write("held.pdf", "old");
  directory.write("kept.pdf", "old");
  fs::create_directory(directory.file("folder"));
  ASSERT_EQ(::mkfifo(directory.file("pipe").c_str(), 0600), 0);
  const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{.sun_family = AF_UNIX, .sun_path = {}};
  const std::string socketPath = directory.file("socket");
  ASSERT_LT(socketPath.size(), sizeof(address.sun_path));
  std::strcpy(address.sun_path, socketPath.c_str());
  ASSERT_EQ(::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
  const AppendOnly appendOnly(directory.file("kept.pdf"));
  // The name, what runs the command, and the host's reason before the plug-in's line.
  Table<std::string, std::string> cases = {
      {"held.pdf", "flock held.pdf", "locked by another process: Resource temporarily unavailable"},
      {"pipe", "timeout 20", "neither a regular file nor a device: Invalid argument"},
      {"socket", "", "neither a regular file nor a device: Invalid argument"},
      {"folder", "", "Is a directory"},
  };
  if (appendOnly.marked()) cases.emplace_back("kept.pdf", "", "Operation not permitted");
  for (const auto& [name, before, reason] : cases) {
    const Outcome outcome = varnhost("check valid.xml --pdf " + name, before);
    EXPECT_EQ(outcome.err, "error: " + name + ": " + reason +
                               "\nerror: PDF-Datei fuer Ausdruck kann nicht beschrieben werden: " +
                               name + "\n610501004: the PDF file cannot be created or written\n")
        << name;
  }
  ::close(socket);
  EXPECT_EQ(directory.read("held.pdf"), "old");
  EXPECT_EQ(directory.read("kept.pdf"), "old");
  EXPECT_TRUE(fs::is_empty(directory.file("folder")));
}

TEST_F(Surroundings, KeepsTheSetUserAndSetGroupBitsOfAFileThatItsOwnerWrites) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may run varnhost as another user";
  // The bits given back last only where the file is synced after them, as its content is.
  if (!canTrace()) GTEST_SKIP() << "strace cannot run here";
  const std::string own = directoryOfOtherUser();
  const std::string trace = streams.file("trace");
  const std::string before = traced("fchmod,fsync", trace) + kAsOtherUser;
  // A second name makes it be written in place.
  for (const auto& [option, mode, inPlace] : Table<mode_t, bool>{{"--write", 04755, false},
                                                                 {"--write", 02755, false},
                                                                 {"--write", 06755, true},
                                                                 {"--pdf", 06755, false},
                                                                 {"--pdf", 06755, true}}) {
    const std::string target = ownedByOtherUser(own + "/out", "old", mode);
    if (inPlace) fs::create_hard_link(target, own + "/link");
    EXPECT_THAT(varnhost("check valid.xml " + option + " own/out", before), Ends(0, "0: "))
        << option << " " << inPlace;
    EXPECT_NE(directory.read("own/out"), "old") << option << " " << inPlace;
    EXPECT_EQ(statusOf(target).st_mode & ALLPERMS, mode) << option << " " << inPlace;
    const std::string calls = streams.read("trace");
    // As "fchmod(4</path/to/file>, 06755)": the descriptor with its file.
    constexpr std::string_view kChange = "fchmod(";
    const std::size_t change = calls.rfind(kChange);
    ASSERT_NE(change, std::string::npos) << option << " " << inPlace << ": no fchmod";
    const std::size_t start = change + kChange.size();
    const std::size_t end = calls.find(">,", start);
    ASSERT_NE(end, std::string::npos) << calls;
    const std::string file = calls.substr(start, end + 1 - start);
    EXPECT_THAT(calls.substr(end), HasSubstr("fsync(" + file + ")"))
        << option << " " << inPlace << ":\n"
        << calls;
    fs::remove(own + "/link");
  }
  EXPECT_THAT(leftOver({own}), IsEmpty());
}

TEST_F(Surroundings, SaysWhereTheBackupWasTriedAndWhyItCouldNotBeMade) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may run varnhost as another user";
  const std::string locked = lockedDirectory();
  const std::string missing = directory.file("missing");
  const std::string own = directory.file("own");
  fs::create_directory(own);
  ASSERT_EQ(::chown(own.c_str(), kOtherUser, kOtherUser), 0);
  const std::string small = directory.file("small");
  fs::create_directory(small);
  const SmallFileSystem full(small);
  const std::string target = locked + "/out.xml";
  const std::string noBackupBeside =
      target + ": no backup can be made in " + locked + ": Permission denied, nor in ";
  // The one on the full file system comes last, since it is left out where none can be mounted.
  const Table<mode_t, std::string, std::string> cases = {
      {missing, 0644, "old", noBackupBeside + missing + ": No such file or directory"},
      {own, 0222, "only written", target + ": cannot be read for its backup: Permission denied"},
      {small, 0644, "old", noBackupBeside + small + ": No space left on device"},
  };
  for (const auto& [temporaryDirectory, mode, old, reason] : cases) {
    if (temporaryDirectory == small) {
      if (!full.mounted()) GTEST_SKIP() << "this process may not mount a file system";
      full.fill();
    }
    ownedByOtherUser(target, old, mode);
    const Outcome outcome = varnhost("check valid.xml --write '" + target + "'",
                                     "TMPDIR='" + temporaryDirectory + "' " + kAsOtherUser);
    EXPECT_THAT(outcome, Ends(2, "610001001: ")) << reason;
    EXPECT_THAT(outcome.err, HasSubstr(std::string(kCannotWrite) + reason + "\n"));
    EXPECT_EQ(directory.read("locked/out.xml"), old) << reason;
    EXPECT_THAT(leftOver({locked, temporaryDirectory, directory.path()}), IsEmpty()) << reason;
  }
}

// Another user's link in a directory that all may write would lead the backup, a whole copy of
// the old content, into that user's directory, and keep it there while the output is written.
TEST_F(Surroundings, MakesNoBackupInATemporaryDirectoryThatAnotherUsersLinkLeadsTo) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may run varnhost as another user";
  constexpr uid_t kThirdUser = kOtherUser + 1;
  const std::string locked = lockedDirectory();
  const std::string shared = sharedDirectory();
  const std::string theirs = directory.file("theirs");
  fs::create_directory(theirs);
  fs::permissions(theirs, fs::perms::all);
  ASSERT_EQ(::chown(theirs.c_str(), kThirdUser, kThirdUser), 0);
  fs::create_directory_symlink(theirs, shared + "/tmp");
  ASSERT_EQ(::lchown((shared + "/tmp").c_str(), kThirdUser, kThirdUser), 0);
  const std::string target = ownedByOtherUser(locked + "/out.xml", "old", 0644);
  const std::string noBackupBeside =
      target + ": no backup can be made in " + locked + ": Permission denied, nor in ";
  // Through the link, and through it to the directory itself.
  for (const std::string& tmpdir : {shared + "/tmp", shared + "/tmp/."}) {
    // Watched, so that a backup that is made and removed again is seen.
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, theirs.c_str(), IN_CREATE), 0);
    const Outcome outcome = varnhost("check valid.xml --write '" + target + "'",
                                     "TMPDIR='" + tmpdir + "' " + kAsOtherUser);
    std::array<char, 4096> events{};
    const ssize_t made = ::read(watch, events.data(), events.size());
    ::close(watch);
    EXPECT_THAT(outcome, Ends(2, "610001001: ")) << tmpdir;
    EXPECT_THAT(outcome.err, HasSubstr(std::string(kCannotWrite) + noBackupBeside + tmpdir +
                                       std::string(kOtherUsersLink)));
    EXPECT_LT(made, 0) << tmpdir << ": a file was made in the other user's directory";
    EXPECT_EQ(directory.read("locked/out.xml"), "old") << tmpdir;
    EXPECT_TRUE(fs::is_empty(theirs)) << tmpdir;
  }
}

TEST_F(Surroundings, WritesAndPrintsAtAPathCloseToTheLongestThatTheSystemTakes) {
  // Long enough that no name of more than a few letters fits beside the file.
  constexpr std::size_t kDirectoryLength = PATH_MAX - 16;
  std::string deep = directory.path();
  while (deep.size() < kDirectoryLength) {
    deep +=
        '/' +
        std::string(std::clamp<std::size_t>(kDirectoryLength - deep.size() - 1, 1, NAME_MAX), 'd');
  }
  fs::create_directories(deep);
  const Table<std::string, bool> cases = {{"--write", "<Nutzdatenblock>", false},
                                          {"--write", "<Nutzdatenblock>", true},
                                          {"--pdf", "%PDF-", false}};
  for (const auto& [option, start, inPlace] : cases) {
    const std::string target = deep + "/o";
    directory.write(fs::relative(target, directory.path()).string(), "old");
    if (inPlace) fs::create_hard_link(target, deep + "/l");
    EXPECT_THAT(varnhost("check valid.xml " + option + " " + target), Ends(0, "0: "))
        << option << " " << inPlace;
    std::ifstream written(target, std::ios::binary);
    std::string head(start.size(), '\0');
    written.read(head.data(), static_cast<std::streamsize>(head.size()));
    EXPECT_EQ(head, start) << option << " " << inPlace;
    EXPECT_THAT(leftOver({deep, temporary.path()}), IsEmpty()) << option << " " << inPlace;
    fs::remove(deep + "/l");
  }
}

TEST_F(Surroundings, ACommandThatFailsLeavesEveryOutputAsItWas) {
  // The declaration fits the limit, the PDF does not.
  directory.write("w.xml", "old declaration");
  directory.write("p.pdf", "old print");
  EXPECT_THAT(varnhost("check valid.xml --write w.xml --pdf p.pdf", "ulimit -f 6;"),
              Ends(2, "610501004: "));
  EXPECT_EQ(directory.read("w.xml"), "old declaration");
  EXPECT_EQ(directory.read("p.pdf"), "old print");
  EXPECT_THAT(otherFiles(), testing::ElementsAre("p.pdf", "w.xml"));

  if (::geteuid() != 0) GTEST_SKIP() << "only root may run varnhost as another user";
  // The declaration can only be written in place, and its backup nowhere.
  const std::string locked = lockedDirectory();
  const std::string declaration = ownedByOtherUser(locked + "/w.xml", "old declaration", 0644);
  const std::string printed = directory.file("p");
  fs::create_directory(printed);
  ASSERT_EQ(::chown(printed.c_str(), kOtherUser, kOtherUser), 0);
  const std::string print = ownedByOtherUser(printed + "/p.pdf", "old print", 0644);
  const Outcome outcome =
      varnhost("check valid.xml --write '" + declaration + "' --pdf '" + print + "'",
               "TMPDIR='" + directory.file("missing") + "' " + kAsOtherUser);
  EXPECT_THAT(outcome, Ends(2, "610001001: "));
  EXPECT_THAT(outcome.err, HasSubstr(std::string(kCannotWrite) + declaration +
                                     ": no backup can be made in " + locked));
  EXPECT_EQ(directory.read("locked/w.xml"), "old declaration");
  EXPECT_EQ(directory.read("p/p.pdf"), "old print");
  EXPECT_THAT(leftOver({locked, printed}), IsEmpty());
}

}  // namespace
}  // namespace varn::host
