#pragma once

#include <string_view>

#include "ruleruntime/values/ergebnis.h"
#include "ruleruntime/values/logger.h"

/// The logger with which the meta data runs parts of the runtime for itself. It forwards to an
/// inner logger, whose levels it reads once; without one it writes warnings and worse to the
/// standard error stream.
/// Belongs to one call into the runtime; not thread-safe.
class QuonLoggerImpl final : public velmorrules_45_0::ILogger {
 public:
  /// `inner` is borrowed and may be null.
  explicit QuonLoggerImpl(ILogger* inner);

  void debug(std::string_view text) override { log(debug_, text); }
  void info(std::string_view text) override { log(info_, text); }
  void trace(std::string_view text) override { log(trace_, text); }
  void warn(std::string_view text) override { log(warn_, text); }
  void error(std::string_view text) override { log(error_, text); }
  void fatal(std::string_view text) override { log(fatal_, text); }

  bool isDebugEnabled() const override { return debug_.enabled; }
  bool isInfoEnabled() const override { return info_.enabled; }
  bool isTraceEnabled() const override { return trace_.enabled; }
  bool isWarnEnabled() const override { return warn_.enabled; }
  bool isErrorEnabled() const override { return error_.enabled; }
  bool isFatalEnabled() const override { return fatal_.enabled; }

 private:
  struct Level {
    void (ILogger::*forward)(std::string_view);
    std::string_view tag;
    bool enabled;
  };

  void log(const Level& level, std::string_view text) const;

  ILogger* inner_;
  Level debug_{&ILogger::debug, "DEBUG::", false};
  Level info_{&ILogger::info, "INFO::", false};
  Level trace_{&ILogger::trace, "TRACE::", false};
  Level warn_{&ILogger::warn, "WARN::", true};
  Level error_{&ILogger::error, "ERROR::", true};
  Level fatal_{&ILogger::fatal, "FATAL::", true};
};

namespace velmorrules_45_0 {

/// Forwards to a borrowed sink everything but the findings about test identification numbers.
/// Belongs to one call into the runtime; not thread-safe.
class QuonErgebnisImpl final : public IErgebnis {
 public:
  explicit QuonErgebnisImpl(IErgebnis& inner) : inner_(inner) {}

  void addInfo(const Befund& befund) override;
  void addHinweis(const Befund& befund) override;
  void addFehler(const Befund& befund) override;

  int getAnzahl(Fehlerkategorie fehlerkategorie) const override {
    return inner_.getAnzahl(fehlerkategorie);
  }

 private:
  IErgebnis& inner_;
};

}  // namespace velmorrules_45_0
