#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "files/read_file.h"
#include "varnapi/host_logger.h"
#include "varnapi/progress_reporter.h"

namespace varn::host {

/// How the host behaves during one piece of work. The listeners may be empty; they are called on
/// the thread that does the work.
struct Settings {
  /// How many errors and hints the result document lists at most; none leaves it to the plug-in.
  std::optional<int> maxErrors;
  std::optional<int> maxHints;
  /// The time that the rules take for now, as YYYYMMDDhhmmss. Only for test cases.
  std::string testDate;
  /// A print template or the path of one, in place of the plug-in's own.
  std::string printTemplate;
  /// Whether the rule runtime writes its debug and trace lines.
  bool debugRules = false;
  /// The manufacturers whose id may stand in for a key in the return transmission.
  std::set<std::string, std::less<>> herstellerIds;
  /// The most bytes that the host reads of a file, such as the print template; a larger one is
  /// refused.
  std::size_t maxFileSize = kDefaultReadLimit;

  /// Lines below this level are dropped.
  LogLevel logLevel = LogLevel::kWarning;
  std::function<void(LogLevel level, std::string_view line)> onLog;
  std::function<void(ProgressStage stage, int done, int total)> onProgress;
};

}  // namespace varn::host
