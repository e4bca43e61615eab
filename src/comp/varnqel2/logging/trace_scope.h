#pragma once

#include <string>
#include <string_view>

#include "varnapi/host_logger.h"

namespace varn::qel2 {

/// Logs that a function is entered and, however it ends, that it is left.
/// Lives on the stack of the function that it traces, and so on that function's thread.
class TraceScope {
 public:
  TraceScope(LogLevel level, std::string_view qualifiedName);
  ~TraceScope();

  TraceScope(const TraceScope&) = delete;
  TraceScope& operator=(const TraceScope&) = delete;

 private:
  HostLogger* logger_;
  LogLevel level_;
  /// Built up front, since the function may end for lack of memory.
  std::string exitLine_;
};

}  // namespace varn::qel2
