#include "files/read_file.h"

#include <string>
#include <system_error>

#include <gmock/gmock.h>
#include <sys/stat.h>

#include "support/temp_directory.h"

namespace varn::host {
namespace {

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

}  // namespace
}  // namespace varn::host
