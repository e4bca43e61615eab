#include "comp/varnqel2/logging/qel_logger_adapter.h"

#include <string>

#include "comp/varnqel2/logging/logger.h"
#include "comp/varnqel2/logging/settings.h"

namespace varn::qel2 {
namespace {

std::string marked(std::string_view text) {
  return std::string("QEL  ").append(text);
}

}  // namespace

QelLoggerAdapter::QelLoggerAdapter(const HostContext& context) : settings_(getSettings(context)) {}

void QelLoggerAdapter::debug(std::string_view text) {
  logDebug(marked(text));
}
// What is news to the runtime is a detail to the host.
void QelLoggerAdapter::info(std::string_view text) {
  logDebug(marked(text));
}
void QelLoggerAdapter::trace(std::string_view text) {
  logTrace(marked(text));
}
void QelLoggerAdapter::warn(std::string_view text) {
  logWarning(marked(text));
}
void QelLoggerAdapter::error(std::string_view text) {
  logError(marked(text));
}
void QelLoggerAdapter::fatal(std::string_view text) {
  logError(marked(text));
}

bool QelLoggerAdapter::isDebugEnabled() const {
  return settings_ != nullptr && settings_->getBool(setting::kDebugRules).value_or(false);
}

}  // namespace varn::qel2
