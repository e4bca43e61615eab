/*
 * Checks the reading, counting and writing of UTF-8 against tables of byte sequences. Reading
 * handles up to three bytes: for the lead byte F0 `sequenceSize` gives 0, and `nextCodePoint`
 * reports 0xFFFF for a character of four bytes and moves on by one byte. `utf8Length` falls back
 * to bytes for such text, whereas `appendCodePoint` does write four.
 */
#include "base/utf8.h"

#include <string>

#include <gtest/gtest.h>

#include "support/table.h"

namespace base {
namespace {

using test_support::Table;

// Where `nextCodePoint` leaves the position when there is nothing to read.
constexpr std::size_t kNpos = std::string::npos;

// 0xFFFF stands for an invalid byte but is also a real result: EF BF BF gives it too, and only the
// step of 3 instead of 1 tells them apart. C0 AC, a two-byte form of a one-byte character, is
// accepted: (0 << 6) | 0x2C is the comma.
TEST(Utf8, ReadsOneToThreeBytesAndStepsOverInvalidOnes) {
  for (const auto& [text, codePoint, end] :
       Table<char16_t, std::size_t>{{"A", 0x41, 1},
                                    {"ä", 0xE4, 2},
                                    {"€", 0x20AC, 3},
                                    {"\xC0\xAC", ',', 2},
                                    {"\xEF\xBF\xBF", 0xFFFF, 3},
                                    {"\xC3", 0xFFFF, 1},
                                    {"\xE2\x82x", 0xFFFF, 1},
                                    {"\x80", 0xFFFF, 1},
                                    {"😀", 0xFFFF, 1},
                                    {"", 0xFFFF, kNpos}}) {
    std::size_t position = 0;
    EXPECT_EQ(nextCodePoint(position, text), codePoint) << text;
    EXPECT_EQ(position, end) << text;
  }
}

TEST(Utf8, TellsLeadAndContinuationBytes) {
  for (const auto& [bytes, size, continuation] : Table<std::size_t, bool>{{"a", 1, false},
                                                                          {"\x7F", 1, false},
                                                                          {"\xC3", 2, false},
                                                                          {"\xE2", 3, false},
                                                                          {"\xF0", 0, false},
                                                                          {"\x80", 0, true},
                                                                          {"\xBF", 0, true}}) {
    EXPECT_EQ(sequenceSize(bytes[0]), size) << bytes;
    EXPECT_EQ(isContinuation(bytes[0]), continuation) << bytes;
  }
}

// One invalid byte turns the whole count into bytes: `ä€a` has 3 characters, while `ä` before a
// lone 80 gives 2 + 1 = 3 bytes. EF BF BF reads as 0xFFFF and so counts as invalid, which makes 1
// + 3 = 4 behind the `a`.
TEST(Utf8, CountsCharactersOrElseBytes) {
  for (const auto& [text, length] : Table<std::size_t>{{"", 0},
                                                       {"Straße €", 8},
                                                       {"ä€a", 3},
                                                       {"a\xC3", 2},
                                                       {"a\xE2\x82", 3},
                                                       {"ä\xE4", 3},
                                                       {"ä\x80", 3},
                                                       {"ä\xC3z", 4},
                                                       {"ä\xC3x", 4},
                                                       {"a\xEF\xBF\xBF", 4},
                                                       {"a\xF0\x9F\x98\x80", 5},
                                                       {"ä😀", 6}}) {
    EXPECT_EQ(utf8Length(text), length) << text;
  }
}

// The length changes between neighbouring rows: 0x7FF takes two bytes and 0x800 three, 0xFFFF
// three and 0x10000 four.
TEST(Utf8, AppendsOneToFourBytes) {
  for (const auto& [encoded, codePoint] : Table<char32_t>{{"A", 0x41},
                                                          {"\x7F", 0x7F},
                                                          {"\xC3\xA4", 0xE4},
                                                          {"\xDF\xBF", 0x7FF},
                                                          {"\xE0\xA0\x80", 0x800},
                                                          {"\xE2\x82\xAC", 0x20AC},
                                                          {"\xEF\xBF\xBF", 0xFFFF},
                                                          {"\xF0\x90\x80\x80", 0x10000}}) {
    // Text that is already there must stay in front of the new bytes.
    std::string output = ">";
    appendCodePoint(output, codePoint);
    EXPECT_EQ(output, ">" + encoded) << static_cast<unsigned>(codePoint);
  }
}

}  // namespace
}  // namespace base
