#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// A small path language over local names: "/a/b[2]/@c", with "//" for any number of levels.
namespace varn::util::xml {

/// A plain value.
struct PathStep {
  enum class Kind { kElement = 0, kAttribute = 1, kDescendant = 2 };

  static constexpr std::int64_t kAnyPosition = -1;

  std::string name;
  /// Among the siblings of that name, from 1.
  std::int64_t position = kAnyPosition;
  Kind kind = Kind::kElement;

  bool operator==(const PathStep&) const = default;
};

/// From weakest to strongest.
enum class PathMatch {
  kNone = 0,
  /// The open path lies inside a match.
  kPrefix = 1,
  kWhole = 2,
};

/// A leading "/" makes no difference. Throws `boost::bad_lexical_cast` for a position that is no
/// integer.
std::vector<PathStep> parseXPath(std::string_view path);

/// `openPath` leads from the document element to where the parser stands.
PathMatch matchPath(std::span<const PathStep> steps, std::span<const PathStep> openPath);

std::string pathToText(std::span<const PathStep> steps);

}  // namespace varn::util::xml
