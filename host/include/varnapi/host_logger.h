#pragma once

#include <string_view>

#include "varnapi/factory.h"

namespace varn {

enum class LogLevel { kTrace = 0, kDebug = 1, kInfo = 2, kWarning = 3, kError = 4 };

/// The host's log. The host owns it and decides which levels it keeps. It is called on every thread
/// from which the host calls the plug-in.
class HostLogger {
 public:
  static constexpr FactoryId kFactoryId = FactoryId::kLogger;
  using Factory = HostLogger* (*)();

  virtual ~HostLogger() = default;

  /// Writes one line. The text has no line end and is lent for the call.
  virtual void log(LogLevel level, std::string_view text) = 0;
};

}  // namespace varn
