#pragma once

#include <string_view>

#include "services/settings.h"
#include "varnapi/host_logger.h"

namespace varn::host {

/// The log of the current thread for as long as it lives. The logger's factory takes no context,
/// so it is the thread that tells whose work a line belongs to. Borrows its settings.
class ThreadLog final : public HostLogger {
 public:
  explicit ThreadLog(const Settings& settings);
  ThreadLog(const ThreadLog&) = delete;
  ThreadLog& operator=(const ThreadLog&) = delete;
  ~ThreadLog() override;

  /// The innermost one of this thread, or null.
  static HostLogger* current();

  void log(LogLevel level, std::string_view text) override;

 private:
  const Settings& settings_;
  ThreadLog* outer_;
};

}  // namespace varn::host
