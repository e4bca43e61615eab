#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

/// Strict conversion between UTF-16 and UTF-8 over the whole of Unicode.
namespace varn::util {

/// Whether a unit is the first half of a surrogate pair.
constexpr bool isLeadSurrogate(char16_t unit) {
  return unit >= 0xD800 && unit < 0xDC00;
}

/// Whether every surrogate in `text` stands in a pair.
bool isWellFormedUtf16(std::u16string_view text);

/// Appends the UTF-8 form of `text`, allocating only when `output` must grow. Stops with false at
/// a surrogate without its partner.
[[nodiscard]] bool tryAppendUtf8(std::string& output, std::u16string_view text);

/// None if `text` is not well-formed UTF-8.
std::optional<std::u16string> toUtf16(std::string_view text);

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

}  // namespace varn::util
