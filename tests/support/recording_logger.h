/*
 * Collects log lines in one vector across all levels, so a test can check their order as well as
 * their text. The level methods hand a fixed prefix to the private add.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ruleruntime/values/logger.h"

namespace test_support {

/// A rule-runtime logger that keeps every line it is given, as "level: text".
class RecordingLogger : public velmorrules_45_0::ILogger {
 public:
  void debug(std::string_view text) override { add("debug: ", text); }
  void info(std::string_view text) override { add("info: ", text); }
  void trace(std::string_view text) override { add("trace: ", text); }
  void warn(std::string_view text) override { add("warn: ", text); }
  void error(std::string_view text) override { add("error: ", text); }
  void fatal(std::string_view text) override { add("fatal: ", text); }

  // These answers do not filter: a debug line that arrives while debugEnabled is false is still
  // kept. They matter only to a caller that asks before it logs.
  bool isDebugEnabled() const override { return debugEnabled; }
  bool isInfoEnabled() const override { return infoEnabled; }
  bool isTraceEnabled() const override { return traceEnabled; }
  bool isWarnEnabled() const override { return true; }
  bool isErrorEnabled() const override { return true; }
  bool isFatalEnabled() const override { return true; }

  bool debugEnabled = false;
  bool infoEnabled = true;
  bool traceEnabled = false;
  std::vector<std::string> lines;

 private:
  // The level comes by value so that the line can be built in it: "warn: " and "x" become "warn:
  // x".
  void add(std::string level, std::string_view text) { lines.push_back(level.append(text)); }
};

}  // namespace test_support
