#pragma once

#include <string>

namespace test_support {

/// Layouts "l0" to "l<levels>" for a page description: each but the last triggers the next so
/// many times and hands it the text variable, and the last is the leaf.
inline std::string fanningOut(int levels, int triggers, const std::string& textVariable,
                              const std::string& leaf) {
  std::string layouts;
  for (int level = 0; level < levels; ++level) {
    layouts += "<vorlage id='l" + std::to_string(level) + "'>";
    for (int i = 0; i < triggers; ++i) {
      layouts += "<vorlagentrigger vorlageRef='l" + std::to_string(level + 1) + "'>" +
                 textVariable + "</vorlagentrigger>";
    }
    layouts += "</vorlage>\n";
  }
  return layouts + "<vorlage id='l" + std::to_string(levels) + "'>" + leaf + "</vorlage>";
}

/// Doubles the text variable "x".
inline constexpr char kDoubling[] = "<textvariable varname='x' varstringwert='${x}${x}'/>";

}  // namespace test_support
