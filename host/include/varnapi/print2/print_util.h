#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace varn::print2 {

/// The entries of a list in a page description, in order. White space around an entry is dropped,
/// and so are empty entries.
inline std::vector<std::string> PrintUtil_splitStringX(std::string_view list, char separator) {
  constexpr std::string_view kWhiteSpace = " \t\r\n";
  std::vector<std::string> entries;
  for (std::size_t start = 0; start < list.size();) {
    const std::size_t end = std::min(list.find(separator, start), list.size());
    const std::string_view entry = list.substr(start, end - start);
    if (const std::size_t first = entry.find_first_not_of(kWhiteSpace); first != entry.npos) {
      entries.emplace_back(entry.substr(first, entry.find_last_not_of(kWhiteSpace) + 1 - first));
    }
    start = end + 1;
  }
  return entries;
}

}  // namespace varn::print2
