/*
 * Drops each message and reports each level as disabled, errors and fatal ones included. A caller
 * that asks `isDebugEnabled` or its siblings first can therefore skip composing the text. The
 * class adds no state of its own.
 */
#pragma once

#include <string_view>

#include "ruleruntime/values/logger.h"

namespace velmorrules_45_0 {

/// A logger that says nothing.
class LoggerImpl final : public ILogger {
 public:
  void debug(std::string_view /*text*/) override {}
  void info(std::string_view /*text*/) override {}
  void trace(std::string_view /*text*/) override {}
  void warn(std::string_view /*text*/) override {}
  void error(std::string_view /*text*/) override {}
  void fatal(std::string_view /*text*/) override {}

  bool isDebugEnabled() const override { return false; }
  bool isInfoEnabled() const override { return false; }
  bool isTraceEnabled() const override { return false; }
  bool isWarnEnabled() const override { return false; }
  bool isErrorEnabled() const override { return false; }
  bool isFatalEnabled() const override { return false; }
};

}  // namespace velmorrules_45_0
