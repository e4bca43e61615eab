/*
 * Passes log texts and findings on to a borrowed receiver. Log texts share one dispatcher, driven
 * by a record per level; findings are dropped when their rule id is the one for test
 * identification numbers.
 */
#include "ruleruntime/values/quon_adapters.h"

#include <iostream>

#include "ruleruntime/values/formal_errors.h"

QuonLoggerImpl::QuonLoggerImpl(ILogger* inner) : inner_(inner) {
  if (inner == nullptr) return;
  debug_.enabled = inner->isDebugEnabled();
  info_.enabled = inner->isInfoEnabled();
  trace_.enabled = inner->isTraceEnabled();
  warn_.enabled = inner->isWarnEnabled();
  error_.enabled = inner->isErrorEnabled();
  fatal_.enabled = inner->isFatalEnabled();
}

void QuonLoggerImpl::log(const Level& level, std::string_view text) const {
  if (inner_ != nullptr) {
    (inner_->*level.forward)(text);
  } else if (level.enabled) {
    std::cerr << level.tag << text << std::endl;
  }
}

namespace velmorrules_45_0 {

void QuonErgebnisImpl::addInfo(const Befund& befund) {
  if (befund.regelId != fehler_key::kTestIDNummer) inner_.addInfo(befund);
}

void QuonErgebnisImpl::addHinweis(const Befund& befund) {
  if (befund.regelId != fehler_key::kTestIDNummer) inner_.addHinweis(befund);
}

void QuonErgebnisImpl::addFehler(const Befund& befund) {
  if (befund.regelId != fehler_key::kTestIDNummer) inner_.addFehler(befund);
}

}  // namespace velmorrules_45_0
