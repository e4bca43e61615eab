#pragma once

#include <cstdint>
#include <string_view>

#include "ruleruntime/values/daten.h"
#include "ruleruntime/values/logger.h"

namespace velmorrules_45_0 {

/// The caller's logger as one validation run uses it: it adds the rule trace and the timing lines,
/// which cost nothing unless trace is enabled. Copies share the logger, which must outlive them.
/// Belongs to one run; not thread-safe.
class ValidationLogger {
 public:
  explicit ValidationLogger(ILogger& logger) : logger_(&logger) {}

  ILogger& getLogger() const { return *logger_; }

  void regelWirdGeprueft(std::string_view regelName) const;
  void regelFeuert(std::string_view regelName, const IIdentifier& feld, const IDaten& daten) const;
  void regelNichtAusgewertet(std::string_view regelName, std::string_view grund) const;

  /// The start of a measurement in nanoseconds; 0 unless trace is enabled.
  std::int64_t startTimer() const;
  void logDauer(std::string_view name, std::int64_t start) const { logDauer(name, 1, start); }
  /// Traces "name(anzahl): 12 microsec"; a count of 1 is left out.
  void logDauer(std::string_view name, int anzahl, std::int64_t start) const;

  void debug(std::string_view text) const { logger_->debug(text); }
  void info(std::string_view text) const { logger_->info(text); }
  void trace(std::string_view text) const { logger_->trace(text); }
  void warn(std::string_view text) const { logger_->warn(text); }
  void error(std::string_view text) const { logger_->error(text); }
  void fatal(std::string_view text) const { logger_->fatal(text); }

  bool isDebugEnabled() const { return logger_->isDebugEnabled(); }
  bool isInfoEnabled() const { return logger_->isInfoEnabled(); }
  bool isTraceEnabled() const { return logger_->isTraceEnabled(); }
  bool isWarnEnabled() const { return logger_->isWarnEnabled(); }
  bool isErrorEnabled() const { return logger_->isErrorEnabled(); }
  bool isFatalEnabled() const { return logger_->isFatalEnabled(); }

 private:
  ILogger* logger_;
};

}  // namespace velmorrules_45_0
