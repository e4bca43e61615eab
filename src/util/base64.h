#pragma once

#include <cstddef>
#include <string>
#include <string_view>

/// Decoding of Base64 (RFC 4648). CR and LF are skipped; if the other characters do not come in
/// groups of four, every function throws `std::runtime_error`.
namespace varn::util {

/// Also throws for an invalid character and for padding anywhere but at the end.
std::string base64Decode(std::string_view text);

/// Decodes whatever it is given, and tells whether every character was valid.
bool base64DecodeAppend(std::string_view text, std::string& output);

/// Decodes whatever it is given and returns the number of bytes. Throws for a null pointer.
/// Requires room for `base64DecodedSize` bytes.
std::size_t base64DecodeToBuffer(char* buffer, const char* text, std::size_t count);

/// The most bytes that `count` characters can give.
std::size_t base64DecodedSize(std::size_t count);

}  // namespace varn::util
