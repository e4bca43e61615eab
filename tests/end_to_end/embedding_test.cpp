/*
 * Passes four declarations, one after another, through a temporary file to the embedding program
 * and compares its exit status: 0 for the valid one, 1 for the one with errors, 2 for the two that
 * get no verdict.
 */
#include <cstdlib>
#include <string>

#include <gmock/gmock.h>
#include <sys/wait.h>

#include "support/declaration_builder.h"
#include "support/table.h"
#include "support/temp_directory.h"

namespace varn::host {
namespace {

using test_support::DeclarationBuilder;

TEST(Embedding, EndsAsVarnhostDoes) {
  DeclarationBuilder noTaxOffice;
  noTaxOffice.empfaenger = "<Empfaenger id='F'>1234</Empfaenger>";
  const test_support::Table<std::string, int> cases = {
      {"valid", DeclarationBuilder().vds(), 0},
      {"errors", DeclarationBuilder().remove("4100401").vds(), 1},
      {"no tax office", noTaxOffice.vds(), 2},
      {"malformed", "<", 2},
  };
  const test_support::TempDirectory directory;
  for (const auto& [name, xml, status] : cases) {
    const std::string command = "'" TOBRIX_EMBEDDING "' '" TOBRIX_PLUGIN "' '" +
                                directory.write("declaration.xml", xml) + "' >/dev/null 2>&1";
    const int outcome = std::system(command.c_str());
    // WEXITSTATUS means something only after a normal exit, so an end by a signal has to stop the
    // test here.
    ASSERT_TRUE(WIFEXITED(outcome)) << name;
    const int exitStatus = WEXITSTATUS(outcome);
    EXPECT_EQ(exitStatus, status) << name;
  }
}

}  // namespace
}  // namespace varn::host
