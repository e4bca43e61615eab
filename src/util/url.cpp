/*
 * Turns bytes into percent escapes and back, one byte at a time, so a UTF-8 character of two bytes
 * becomes two escapes. The escape sign is itself reserved, which lets decoding restore what
 * encoding wrote.
 */
#include "util/url.h"

#include <cstdint>
#include <cstdlib>
#include <stdexcept>

#include "util/convert.h"
#include "util/text.h"
#include "util/utf8.h"

namespace varn::util {
namespace {

constexpr std::string_view kReserved = "$&+,/:;=?@ #%";

char decodeByte(const std::string& digits) {
  char* end = nullptr;
  const long value = std::strtol(digits.c_str(), &end, 16);
  // Nothing was read, which the value 0 alone could not tell from "00".
  if (end == digits.c_str()) throw std::invalid_argument("invalid stoi argument");
  return static_cast<char>(value);
}

}  // namespace

std::string urlEncode(std::string_view text) {
  std::string encoded;
  for (const char c : text) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (byte < ' ' || !isAscii(byte) || contains(kReserved, {&c, 1})) {
      encoded += '%' + toHexString(byte, true);
    } else {
      encoded += c;
    }
  }
  return encoded;
}

std::string urlDecode(std::string_view text) {
  std::string decoded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%') {
      // For a "%" at the very end this is an empty string, which throws like any other that holds
      // no number. With "4G" only the 4 counts, yet both characters are consumed.
      decoded += decodeByte(std::string(text.substr(i + 1, 2)));
      i += 2;
    } else {
      decoded += text[i];
    }
  }
  return decoded;
}

}  // namespace varn::util
