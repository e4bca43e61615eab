#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

/// Punycode (RFC 3492) and international e-mail addresses, for characters up to U+FFFF.
namespace varn::util {

namespace utf8str {

class PunycodeException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace utf8str

/// One label, without the prefix "xn--". Both throw `utf8str::PunycodeException`.
std::string punycodeEncode(std::string_view label);
std::string punycodeDecode(std::string_view text);

/// Decodes the "xn--" labels behind the last "@". None if that fails or gives no valid UTF-8; the
/// address is then best shown as it is.
std::optional<std::string> emailToUnicode(std::string_view address);

/// Lower-cases and encodes the non-ASCII labels behind the last "@". None for invalid UTF-8.
std::optional<std::string> emailToAscii(std::string_view address);

}  // namespace varn::util
