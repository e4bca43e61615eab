#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/text.h"

/// UTF-8 texts as sequences of characters. Only sequences of one to three bytes are valid here, so
/// a code point has 16 bits. Positions are byte offsets, counts are characters. A text that comes
/// back "rebuilt" has U+FFFF in place of every byte that starts no valid sequence. The one strict
/// check, of well-formed UTF-8 over the whole of Unicode, is `Utf8Check`.
namespace varn::util {

inline constexpr char16_t kCombiningCircumflex = 0x0302;
inline constexpr char16_t kCombiningCaron = 0x030C;

constexpr bool isAscii(char32_t c) {
  return c < 0x80;
}
constexpr bool isAsciiLetter(char16_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
constexpr bool isAsciiAlnum(char16_t c) {
  return base::isAsciiDigit(c) || isAsciiLetter(c);
}

/// All characters as `base::nextCodePoint` reads them, and the way back.
std::u16string toCodePoints(std::string_view text);
std::string fromCodePoints(std::u16string_view codePoints);

/// Whether the text is made of whole sequences of one to three bytes only, each a lead byte and
/// its continuation bytes, as `toCodePoints` reads them: overlong forms and surrogates pass. Not
/// that the text is well-formed UTF-8, which `Utf8Check` tells.
bool hasOnlyWholeSequences(std::string_view text);

/// On failure `position` is the offending byte, or the last byte of a text that ends too early.
bool hasOnlyWholeSequences(std::string_view text, std::size_t& position);

/// Checks UTF-8 that comes in pieces against Unicode's table of well-formed byte sequences: no
/// byte that begins no sequence (80 to C1, F5 to FF), no overlong form, no surrogate, nothing
/// above U+10FFFF. Fast on ASCII. A plain value.
class Utf8Check {
 public:
  /// The first byte that breaks the sequences, and the sequence that it breaks.
  struct Fault {
    /// Where the byte stands in the piece, and what it is.
    std::size_t at;
    unsigned char byte;
    /// Its place in the sequence, from 1; the sequence may have begun in a piece before.
    int place;
    /// The size of the sequence as its first byte announces it: 1 where it begins none.
    int size;
  };

  /// The first fault of `piece`, which follows the pieces checked before. Past a fault the
  /// answers mean nothing.
  std::optional<Fault> next(std::string_view piece);

  /// How many bytes of the last sequence have come, where it still lacks some; else 0.
  int unfinished() const { return missing_ > 0 ? size_ - missing_ : 0; }

 private:
  int size_ = 0;
  int missing_ = 0;
  /// The range of the next byte of the sequence.
  unsigned char low_ = 0;
  unsigned char high_ = 0;
};

/// Where the first sequence of `text` that is not well-formed UTF-8 begins, a sequence cut off
/// by its end included; npos if there is none.
std::size_t firstFaultOfUtf8(std::string_view text);

/// Where the character ends by its lead byte alone; npos if `position` is outside the text.
std::size_t charEnd(std::size_t position, std::string_view text);

/// The start of the character that ends before `position` (npos: the end); npos if there is none.
std::size_t lastCharStart(std::size_t position, std::string_view text);

/// The first or last `n` characters, rebuilt. `right` leaves a text of at most `n` as it is.
std::string left(std::string_view text, std::size_t n);
std::string right(std::string_view text, std::size_t n);

/// The text without its first or last `n` characters, rebuilt.
std::string dropLeft(std::string_view text, std::size_t n);
std::string dropRight(std::string_view text, std::size_t n);

/// Takes `n` characters off the text and returns them.
std::string takeLeft(std::string& text, std::size_t n);
std::string takeRight(std::string& text, std::size_t n);

/// Fills the text up to a `base::utf8Length` of `width`.
std::string padLeft(std::string_view text, std::size_t width, char16_t fill);
std::string padRight(std::string_view text, std::size_t width, char16_t fill);

/// The characters in reverse order; a combining circumflex or caron stays behind its base.
std::string reverse(std::string_view text);

/// The start of the first or last character from `start` on that is, or is not, one of `set`; npos
/// if there is none or the set is invalid. The empty set gives npos, 0, 0 and the last character.
std::size_t findFirstOf(std::string_view text, std::string_view set, std::size_t start = 0);
std::size_t findFirstNotOf(std::string_view text, std::string_view set, std::size_t start = 0);
std::size_t findLastOf(std::string_view text, std::string_view set, std::size_t start = 0);
std::size_t findLastNotOf(std::string_view text, std::string_view set, std::size_t start = 0);

std::string removeAnyOf(std::string_view text, std::string_view set);

/// Only the ASCII digits; those and the ASCII letters; those and "ÄÖÜßäöü".
std::string digitsOnly(std::string_view text);
std::string keepAlnum(std::string_view text);
std::string keepAlnumAndUmlauts(std::string_view text);

/// The sum of the text's ASCII digits.
std::uint32_t digitSum(std::string_view text);

}  // namespace varn::util
