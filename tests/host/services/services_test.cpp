/*
 * Tests small host services on their own: tax numbers and offices, the check of a public key, file
 * access through LocalFile and the inflating of schemas. Most cases deal with input to be refused,
 * which the services answer with nullopt, false or a result code; only inflateSchema throws. The
 * file tests work in temporary directories and compare what LocalFile reports with what is really
 * on disk.
 */
#include <filesystem>
#include <optional>
#include <string>

#include <gmock/gmock.h>

#include "services/host_error.h"
#include "services/local_file.h"
#include "services/public_key_checker.h"
#include "services/schemas.h"
#include "services/tax_office_service.h"
#include "support/table.h"
#include "support/temp_directory.h"
#include "util/base64.h"
#include "util/path.h"

namespace varn::host {
namespace {

using test_support::Table;

TEST(TaxOfficeService, WritesATaxNumberAsItsFederalStateDoes) {
  // 9181081508155 splits into the office 9181, a 0, the district 815 and the rest 08155, and shows
  // as 181/815/08155. With a 1 in place of that 0 there is no answer. The grouping differs by
  // state: 5133 gives 133/8150/8159.
  const Table<std::optional<std::string>> cases = {
      {"9181081508155", "181/815/08155"}, {"2613081508153", "013/815/08153"},
      {"5133081508159", "133/8150/8159"}, {"2893081508152", "93/815/08152"},
      {"1234081508155", std::nullopt},    {"9181181508155", std::nullopt},
      {"91810815081x5", std::nullopt},    {"123", std::nullopt}};
  for (const auto& [stored, shown] : cases) {
    EXPECT_EQ(TaxOfficeService().convertSteuernummer(stored), shown) << stored;
  }
}

TEST(TaxOfficeService, NamesOnlyOfficesOfAFederalState) {
  // "+919" has the right length, but a sign is not a digit.
  for (const char* office : {"", "91", "1234", "+919", "91980"}) {
    EXPECT_FALSE(TaxOfficeService().getFinanzamtsdaten(office)) << office;
  }
  EXPECT_EQ(TaxOfficeService().getFinanzamtsdaten("2893").value().namenszusatz, "(BW)");
}

TEST(PublicKeyChecker, AcceptsOneWholePublicKey) {
  // The public and the private key of RFC 8410.
  const std::string key =
      util::base64Decode("MCowBQYDK2VwAyEAGb9ECWmEzf6FQbrBZ9w7lshQhqowtrbLDFw4rXAxZuE=");
  const std::string secret =
      util::base64Decode("MC4CAQAwBQYDK2VwBCIEINTuctv5E1hK1bbY8fdp+K06/nwoy/HU++CXqI9EdVhC");
  EXPECT_EQ(PublicKeyChecker().pruefeSchluessel(key), ResultCode::kOk);
  // A whole key has nothing missing and nothing after it, so one extra byte is refused just like a
  // cut.
  for (const std::string& bytes : {std::string(), key + 'x', key.substr(0, 40), secret}) {
    EXPECT_EQ(PublicKeyChecker().pruefeSchluessel(bytes), ResultCode::kInvalidPublicKey);
  }
}

TEST(LocalFile, ReadsAndRemovesAFileNamedWithBackslashes) {
  const test_support::TempDirectory directory;
  LocalFile file;
  file.setPath(util::Path(directory.file("a.bin")).string());
  EXPECT_EQ(file.getFullPath(), directory.file("a.bin"));
  EXPECT_FALSE(file.checkAccess(AccessMode::kExists));
  EXPECT_EQ(file.readFile(), std::nullopt);

  // The length 5 is given because the zero byte would otherwise end the literal.
  const std::string bytes("a\r\n\0b", 5);
  directory.write("a.bin", bytes);
  EXPECT_FALSE(file.createFile());
  EXPECT_TRUE(file.checkAccess(AccessMode::kWritable));
  EXPECT_EQ(file.readFile(), bytes);

  EXPECT_TRUE(file.remove(false));
  EXPECT_TRUE(std::filesystem::is_empty(directory.path()));
}

TEST(LocalFile, TriesAFileWhereTheLinksLeadWithoutAnyAppearingAtItsName) {
  const test_support::TempDirectory directory;
  std::filesystem::create_directory(directory.file("a"));
  std::filesystem::create_directory_symlink("a", directory.file("link"));
  std::filesystem::create_symlink("link/made.pdf", directory.file("out.pdf"));
  LocalFile file;
  file.setPath(directory.file("out.pdf"));

  // Success means that the file could be made; the directory a stays empty.
  ASSERT_TRUE(file.createFile());
  EXPECT_TRUE(std::filesystem::is_empty(directory.file("a")));
  // A file that another has put at the name since is that one's, and stays.
  directory.write("a/made.pdf", "another's");
  EXPECT_TRUE(file.remove(false));
  EXPECT_EQ(directory.read("a/made.pdf"), "another's");
  EXPECT_TRUE(std::filesystem::is_symlink(directory.file("out.pdf")));
  // The name now leads to an existing file, so creating fails.
  EXPECT_FALSE(file.createFile());

  // Where the links lead into no directory.
  file.setPath(directory.file("link/missing/made.pdf"));
  EXPECT_FALSE(file.createFile());
}

TEST(LocalFile, ReachesNothingByAnEmptyPathOrOneWithAZeroByte) {
  const test_support::TempDirectory directory;
  // Cut at its zero byte, the second path would name the existing file a.
  for (const std::string& path : {std::string(), directory.write("a", "x") + '\0' + "b"}) {
    LocalFile file;
    file.setPath(path);
    EXPECT_EQ(file.getFullPath(), "");
    EXPECT_FALSE(file.remove(false));
  }
}

TEST(LocalFile, ReadsNothingButARegularFile) {
  const test_support::TempDirectory directory;
  for (const std::string& path : {std::string("/dev/null"), directory.path()}) {
    LocalFile file;
    file.setPath(path);
    EXPECT_TRUE(file.checkAccess(AccessMode::kExists)) << path;
    EXPECT_EQ(file.readFile(), std::nullopt) << path;
  }
}

TEST(Schemas, InflateOnlyToTheSizeAnnounced) {
  // The length is explicit because the data contain zero bytes. A size announced too small or too
  // large throws.
  const std::string abc("\x78\x9c\x4b\x4c\x4a\x06\x00\x02\x4d\x01\x27", 11);
  EXPECT_EQ(inflateSchema({abc, 3}), "abc");
  EXPECT_THROW(inflateSchema({abc, 2}), HostError);
  EXPECT_THROW(inflateSchema({abc, 4}), HostError);
}

}  // namespace
}  // namespace varn::host
