#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace varn::util {

/// The text of a `Path` as the system's file calls take it: every backslash becomes "/". A file
/// whose name holds a backslash is therefore out of reach.
inline std::string toSystemPath(std::string_view text) {
  std::string path(text);
  std::ranges::replace(path, '\\', '/');
  return path;
}

}  // namespace varn::util
