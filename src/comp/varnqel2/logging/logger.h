#pragma once

#include <string_view>

#include "varnapi/host_logger.h"

namespace varn::qel2 {

/// The host's logger, or null. Its factory is looked up once per process and asked at every call.
HostLogger* getLogger();

/// Writes one line to the host's log. Without a logger the line is dropped.
void logLine(LogLevel level, std::string_view text);

inline void logTrace(std::string_view text) {
  logLine(LogLevel::kTrace, text);
}
inline void logDebug(std::string_view text) {
  logLine(LogLevel::kDebug, text);
}
inline void logInfo(std::string_view text) {
  logLine(LogLevel::kInfo, text);
}
inline void logWarning(std::string_view text) {
  logLine(LogLevel::kWarning, text);
}
inline void logError(std::string_view text) {
  logLine(LogLevel::kError, text);
}

}  // namespace varn::qel2
