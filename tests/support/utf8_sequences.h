#pragma once

#include <string>
#include <vector>

#include "support/table.h"

namespace test_support {

/// The first and the last sequence of each row of Unicode's table of well-formed byte sequences.
inline const std::vector<std::string> kWellFormedUtf8 = {std::string(1, '\0'), "\x7F",
                                                         "\xC2\x80",           "\xDF\xBF",
                                                         "\xE0\xA0\x80",       "\xE0\xBF\xBF",
                                                         "\xE1\x80\x80",       "\xEC\xBF\xBF",
                                                         "\xED\x80\x80",       "\xED\x9F\xBF",
                                                         "\xEE\x80\x80",       "\xEF\xBF\xBF",
                                                         "\xF0\x90\x80\x80",   "\xF0\xBF\xBF\xBF",
                                                         "\xF1\x80\x80\x80",   "\xF3\xBF\xBF\xBF",
                                                         "\xF4\x80\x80\x80",   "\xF4\x8F\xBF\xBF"};

/// Sequences just outside those rows, each with the place of the byte that breaks it and the size
/// of the sequence that its first byte announces: bytes that begin no sequence, overlong forms,
/// surrogates, code points above U+10FFFF, and a sequence that a byte cuts short.
inline const Table<int, int> kIllFormedUtf8 = {
    {"\x80", 1, 1},
    {"\xBF", 1, 1},
    {"\xC0\x80", 1, 1},
    {"\xC1\xBF", 1, 1},
    {"\xC2\x7F", 2, 2},
    {"\xC2\xC0", 2, 2},
    {"\xE0\x80\x80", 2, 3},
    {"\xE0\x9F\xBF", 2, 3},
    {"\xED\xA0\x80", 2, 3},
    {"\xED\xBF\xBF", 2, 3},
    {"\xE1\x80x", 3, 3},
    {"\xF0\x80\x80\x80", 2, 4},
    {"\xF0\x8F\xBF\xBF", 2, 4},
    {"\xF4\x90\x80\x80", 2, 4},
    {"\xF1\x80\x80\xC0", 4, 4},
    {"\xF5\x80\x80\x80", 1, 1},
    {"\xF6\x80\x80\x80", 1, 1},
    {"\xF7\xBF\xBF\xBF", 1, 1},
    {"\xF8\x88\x80\x80\x80", 1, 1},
    {"\xFC\x84\x80\x80\x80\x80", 1, 1},
    {"\xFE", 1, 1},
    {"\xFF", 1, 1},
};

}  // namespace test_support
