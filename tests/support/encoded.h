#pragma once

#include <cerrno>
#include <stdexcept>
#include <string>
#include <string_view>

#include <iconv.h>

namespace test_support {

/// A UTF-8 text in another encoding, by the system's converter, which ends it in the initial shift
/// state. Throws where the encoding is unknown or cannot hold a character.
inline std::string encoded(std::string_view utf8, const std::string& encoding) {
  const iconv_t converter = iconv_open(encoding.c_str(), "UTF-8");
  if (converter == reinterpret_cast<iconv_t>(-1)) throw std::invalid_argument(encoding);
  std::string result;
  char* in = const_cast<char*>(utf8.data());
  std::size_t inLeft = utf8.size();
  char buffer[4096];
  bool flushed = false;
  while (!flushed) {
    char* out = buffer;
    std::size_t outLeft = sizeof buffer;
    // A null input asks for the sequence that returns to the initial state.
    const bool converted =
        inLeft > 0
            ? iconv(converter, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1)
            : iconv(converter, nullptr, nullptr, &out, &outLeft) != static_cast<std::size_t>(-1);
    result.append(buffer, static_cast<std::size_t>(out - buffer));
    if (!converted && errno != E2BIG) {
      iconv_close(converter);
      throw std::invalid_argument("not in " + encoding + ": " + std::string(utf8.substr(0, 40)));
    }
    flushed = converted && inLeft == 0 && out == buffer;
  }
  iconv_close(converter);
  return result;
}

}  // namespace test_support
