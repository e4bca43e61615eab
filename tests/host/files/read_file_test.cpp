#include "files/read_file.h"

#include <filesystem>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/table.h"
#include "support/temp_directory.h"

namespace varn::host {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

auto refusesWith(const std::string& reason) {
  return testing::Throws<std::system_error>(
      testing::Property(&std::system_error::what, HasSubstr(reason)));
}

TEST(ReadFile, ReadsNoMoreThanItIsAllowedTo) {
  const test_support::TempDirectory directory;
  const std::string file = directory.write("ten", "0123456789");
  EXPECT_EQ(readFile(file, 10), "0123456789");
  EXPECT_EQ(readRegularFile(file, 10), "0123456789");
  EXPECT_THAT([&] { readFile(file, 9); }, refusesWith("ten: more than 9 bytes: File too large"));
  EXPECT_THAT([&] { readRegularFile(file, 0); }, refusesWith("more than 0 bytes"));
  // A stream tells no size, and would never end.
  EXPECT_THAT([] { readFile("/dev/zero", 100000); }, refusesWith("more than 100000 bytes"));
}

TEST(ReadFile, ReadsAsARegularFileNothingElse) {
  const test_support::TempDirectory directory;
  const std::string pipe = directory.file("pipe");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  for (const std::string& path : {pipe, std::string("/dev/null"), directory.path()}) {
    EXPECT_THAT([&] { readRegularFile(path); }, refusesWith(path + ": not a regular file")) << path;
  }
}

// The text of the system's link to a removed file, "PATH (deleted)", is a name that any user may
// make in a directory that all may write; the link itself still leads to the file.
TEST(ReadFile, ReadsWhatADescriptorHoldsNotWhatItsLinkSpells) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may plant a file of another user";
  constexpr uid_t kOtherUser = 4242;
  const test_support::TempDirectory directory;
  const std::string shared = directory.file("public");
  fs::create_directory(shared);
  fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
  const auto plant = [&](const std::string& name) {
    ASSERT_EQ(::chown(name.c_str(), kOtherUser, kOtherUser), 0) << name;
  };
  const int file = ::open(directory.write("public/d.xml", "own").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(file, 0);
  fs::remove(shared + "/d.xml");
  plant(directory.write("public/d.xml (deleted)", "planted"));
  // A directory that has been removed holds no name, whatever another user made at its old one.
  fs::create_directory(shared + "/sub");
  const int folder = ::open((shared + "/sub").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(folder, 0);
  fs::remove(shared + "/sub");
  fs::create_directory(shared + "/sub (deleted)");
  plant(shared + "/sub (deleted)");
  plant(directory.write("public/sub (deleted)/d.xml", "planted"));
  const std::string number = std::to_string(file);
  const std::string inFolder = std::to_string(folder) + "/d.xml";
  // Each path, and what it reads or why it is refused.
  const test_support::Table<std::string> cases = {
      {"/proc/self/fd/" + number, "own"},
      {"/dev/fd/" + number, "own"},
      {"/proc/" + std::to_string(::getpid()) + "/fd/" + number, "own"},
      {"/dev/fd/" + inFolder, "No such file or directory"},
      {"/proc/self/fd/" + inFolder, "No such file or directory"},
  };
  for (const auto& [path, read] : cases) {
    for (const auto reader : {&readFile, &readRegularFile}) {
      try {
        EXPECT_EQ(reader(path, kDefaultReadLimit), read) << path;
      } catch (const std::system_error& error) {
        EXPECT_THAT(error.what(), HasSubstr(read)) << path;
      }
    }
  }
  // Standard input as a file that the shell made, and removed, for a here-document.
  const int input = ::dup(STDIN_FILENO);
  ASSERT_EQ(::dup2(file, STDIN_FILENO), STDIN_FILENO);
  ::lseek(file, 0, SEEK_SET);
  std::string read;
  try {
    read = readFile("/dev/stdin");
  } catch (const std::system_error& error) {
    read = error.what();
  }
  ::dup2(input, STDIN_FILENO);
  ::close(input);
  EXPECT_EQ(read, "own");
  ::close(folder);
  ::close(file);
}

}  // namespace
}  // namespace varn::host
