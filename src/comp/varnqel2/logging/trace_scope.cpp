#include "comp/varnqel2/logging/trace_scope.h"

#include "comp/varnqel2/logging/logger.h"

namespace varn::qel2 {

TraceScope::TraceScope(LogLevel level, std::string_view qualifiedName)
    : logger_(getLogger()),
      level_(level),
      exitLine_("}} Ausstieg >>" + std::string(qualifiedName) + "<<") {
  if (logger_ != nullptr) {
    logger_->log(level_, "{{ Einstieg >>" + std::string(qualifiedName) + "<<");
  }
}

TraceScope::~TraceScope() {
  if (logger_ != nullptr) logger_->log(level_, exitLine_);
}

}  // namespace varn::qel2
