#include "util/xml/xpath.h"

#include <algorithm>
#include <utility>

#include "util/convert.h"
#include "util/text.h"

namespace varn::util::xml {
namespace {

using Kind = PathStep::Kind;

PathStep parseStep(const std::string& token) {
  if (token.empty()) return {.kind = Kind::kDescendant};
  if (token.starts_with('@')) return {.name = token.substr(1), .kind = Kind::kAttribute};
  const std::size_t open = token.find('[');
  const std::size_t close = token.find(']', open);
  if (close == std::string::npos) return {.name = token};
  return {.name = token.substr(0, open),
          .position = toInt(token.substr(open + 1, close - open - 1))};
}

bool fits(const PathStep& step, const PathStep& entry) {
  return step.kind == entry.kind && step.name == entry.name &&
         (step.position == entry.position || step.position == PathStep::kAnyPosition ||
          entry.position == PathStep::kAnyPosition);
}

}  // namespace

std::vector<PathStep> parseXPath(std::string_view path) {
  std::vector<std::string> tokens = split(path, "/");
  if (tokens.back().empty()) tokens.pop_back();
  std::vector<PathStep> steps;
  for (std::size_t i = path.starts_with('/') ? 1 : 0; i < tokens.size(); ++i) {
    steps.push_back(parseStep(tokens[i]));
  }
  return steps;
}

PathMatch matchPath(std::span<const PathStep> steps, std::span<const PathStep> openPath) {
  // Trying each "//" in turn would take exponential time. Instead, going through the steps from the
  // last, matches[j] says how the steps seen so far match the open path from its entry j on.
  std::vector<PathMatch> matches(openPath.size(), PathMatch::kPrefix);
  matches.push_back(PathMatch::kWhole);
  for (std::size_t i = steps.size(); i-- > 0;) {
    PathMatch bothAdvanced = std::exchange(matches.back(), PathMatch::kNone);
    for (std::size_t j = openPath.size(); j-- > 0;) {
      PathMatch match = PathMatch::kNone;
      if (steps[i].kind == Kind::kDescendant || openPath[j].kind == Kind::kDescendant) {
        match = std::max({matches[j + 1], bothAdvanced, matches[j]});
      } else if (fits(steps[i], openPath[j])) {
        match = bothAdvanced;
      }
      bothAdvanced = std::exchange(matches[j], match);
    }
  }
  return matches.front();
}

std::string pathToText(std::span<const PathStep> steps) {
  std::string text;
  for (const PathStep& step : steps) {
    switch (step.kind) {
      case Kind::kElement:
        text += '/' + step.name;
        if (step.position != PathStep::kAnyPosition) text += '[' + toString(step.position) + ']';
        break;
      case Kind::kAttribute:
        text += "/@" + step.name;
        break;
      case Kind::kDescendant:
        text += "//";
        break;
    }
  }
  return text;
}

}  // namespace varn::util::xml
