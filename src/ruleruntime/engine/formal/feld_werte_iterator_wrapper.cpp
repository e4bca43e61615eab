/*
 * Passes the walk on to the iterator that it owns and adds log lines, which tell iterators apart
 * by their memory address. The caller tests `isGueltig`, reads the element and its value, and then
 * calls `weiter`. The trace setting is read once, at construction, so a later change of it does
 * not reach a walk under way.
 */
#include "ruleruntime/engine/formal/feld_werte_iterator_wrapper.h"

#include <locale>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>

namespace velmorrules_45_0 {
namespace {

std::string addressText(const void* object) {
  std::ostringstream text;
  // The classic locale keeps the global one from changing how the address is written.
  text.imbue(std::locale::classic());
  text << object;
  return text.str();
}

}  // namespace

FeldWerteIteratorWrapper::FeldWerteIteratorWrapper(ILogger& logger,
                                                   std::unique_ptr<IDatenIterator> iterator)
    : logger_(logger), iterator_(std::move(iterator)), traceEnabled_(logger.isTraceEnabled()) {
  if (traceEnabled_) {
    // The parameter `iterator` has been moved from by now, so the address comes from the member.
    logger_.trace("Neuer FeldWerteIteratorWrapper fuer iterator @" + addressText(iterator_.get()));
  }
}

const IIdentifier& FeldWerteIteratorWrapper::getAktuell() const {
  if (!isGueltig()) {
    const std::string text = "Es wird versucht das aktuelle Element fuer den FeldWerteIterator @" +
                             addressText(iterator_.get()) +
                             " abzufragen, aber dieser iterator ist nicht gueltig.";
    // The exception is thrown whether or not the error is logged.
    if (logger_.isErrorEnabled()) logger_.error(text);
    throw std::runtime_error(text);
  }
  const IIdentifier* aktuell = iterator_->getIdentifier();
  if (traceEnabled_) {
    logger_.trace("Aktuelles Element des FeldWerteIterators @" + addressText(iterator_.get()) +
                  " liefert <" + addressText(aktuell) + ">.");
  }
  return *aktuell;
}

void FeldWerteIteratorWrapper::weiter() {
  if (traceEnabled_) {
    logger_.trace("FeldWerteIterator @" + addressText(iterator_.get()) + " wird weitergeschaltet.");
  }
  iterator_->next();
}

}  // namespace velmorrules_45_0
