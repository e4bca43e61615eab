#pragma once

#include <regex>
#include <string>
#include <string_view>

namespace test_support {

/// A regular expression that matches `text` as it is.
inline std::string literally(std::string_view text) {
  return std::regex_replace(std::string(text), std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)");
}

}  // namespace test_support
