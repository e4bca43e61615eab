#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

/// Texts in the manner of the C library.
namespace varn::util {

/// "%.*f" with a decimal comma.
std::string formatFixed(double value, int precision);

/// Like `printf`, cut to `maxLength` bytes. Empty for a null format or an output error.
[[gnu::format(printf, 2, 3)]] std::string formatString(std::size_t maxLength, const char* format,
                                                       ...);

/// Skips blanks, reads a sign and digits, and stops at the type's limits; 0 if there are none.
std::int32_t atoi(std::string_view text);
std::int32_t atol(std::string_view text);

struct FreeDeleter {
  void operator()(void* memory) const { std::free(memory); }
};

/// A zero-terminated text on the C heap; `release` hands it to code that calls `free`.
template <typename Char>
using CHeapText = std::unique_ptr<Char[], FreeDeleter>;

/// A null text is the empty one.
CHeapText<char> duplicateString(const char* text);
CHeapText<char16_t> duplicateWideString(const char16_t* text);

}  // namespace varn::util
