#include "comp/varnqel2/logging/logger.h"

namespace varn::qel2 {

HostLogger* getLogger() {
  static const HostLogger::Factory factory = getFactory<HostLogger>();
  return factory != nullptr ? factory() : nullptr;
}

void logLine(LogLevel level, std::string_view text) {
  if (HostLogger* logger = getLogger()) logger->log(level, text);
}

}  // namespace varn::qel2
