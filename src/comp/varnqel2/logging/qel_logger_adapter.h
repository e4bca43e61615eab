#pragma once

#include <string_view>

#include "ruleruntime/values/logger.h"
#include "varnapi/host_settings.h"

namespace varn::qel2 {

/// Sends the rule runtime's messages to the host's log, marked "QEL  ". It writes whatever it is
/// given; the host's `setting::kDebugRules`, read at every query, decides whether the runtime is
/// told that debug and trace lines are wanted. Belongs to one validation.
class QelLoggerAdapter final : public velmorrules_45_0::ILogger {
 public:
  explicit QelLoggerAdapter(const HostContext& context);

  void debug(std::string_view text) override;
  void info(std::string_view text) override;
  void trace(std::string_view text) override;
  void warn(std::string_view text) override;
  void error(std::string_view text) override;
  void fatal(std::string_view text) override;

  bool isDebugEnabled() const override;
  bool isInfoEnabled() const override { return true; }
  bool isTraceEnabled() const override { return isDebugEnabled(); }
  bool isWarnEnabled() const override { return true; }
  bool isErrorEnabled() const override { return true; }
  bool isFatalEnabled() const override { return true; }

 private:
  const HostSettings* settings_;
};

}  // namespace varn::qel2
