/*
 * Checks how a PDF name and a ticket combine into a file name: with several blocks the ticket
 * replaces each %t or, where there is none, goes before the extension, and separators come back as
 * backslashes.
 */
#include <gtest/gtest.h>

#include "comp/varnqel2/print/print_utils.h"
#include "support/table.h"

namespace varn::qel2 {
namespace {

TEST(PdfFileName, GivesEachOfSeveralBlocksItsOwn) {
  for (const auto& [pdfName, expected] : test_support::Table<std::string>{
           {R"(C:\out\erkl.pdf)", R"(C:\out\erkl_42.pdf)"},
           {R"(C:\erkl.pdf)", R"(C:\erkl_42.pdf)"},
           {"/erkl.pdf", R"(\erkl_42.pdf)"},
           {"out.d/erkl", R"(out.d\erkl_42)"},
           {"a.b.pdf", "a.b_42.pdf"},
           {"%t/erkl_%t.pdf", R"(42\erkl_42.pdf)"},
       }) {
    EXPECT_EQ(PrintUtils::getPdfFileName(pdfName, "42", true), expected);
  }
}

TEST(PdfFileName, KeepsATicketFromLeavingTheDirectory) {
  // A ticket with a separator or a colon, or one that is just dots, yields an empty name; with a
  // single block it is not used.
  for (const char* ticket : {"../../x", R"(a\b)", "C:x", ".", ".."}) {
    EXPECT_EQ(PrintUtils::getPdfFileName("out/%t.pdf", ticket, true), "") << ticket;
    EXPECT_EQ(PrintUtils::getPdfFileName("out/erkl.pdf", ticket, true), "") << ticket;
    EXPECT_EQ(PrintUtils::getPdfFileName("out/%t.pdf", ticket, false), R"(out\%t.pdf)") << ticket;
  }
  EXPECT_EQ(PrintUtils::getPdfFileName("%t.pdf", "a..b", true), "a..b.pdf");
}

}  // namespace
}  // namespace varn::qel2
