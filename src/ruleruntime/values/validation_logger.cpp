/*
 * Writes the rule trace and the timing lines of one validation run. Nothing is built or written
 * unless trace is enabled, yet fired and skipped rules then go out at info level. A measurement
 * takes two calls: the nanoseconds from startTimer go back into logDauer, which subtracts them
 * from a later reading of the same clock.
 */
#include "ruleruntime/values/validation_logger.h"

#include <chrono>
#include <string>

#include "ruleruntime/values/text.h"

namespace velmorrules_45_0 {
namespace {

std::chrono::nanoseconds now() {
  return std::chrono::steady_clock::now().time_since_epoch();
}

}  // namespace

void ValidationLogger::regelWirdGeprueft(std::string_view regelName) const {
  if (isTraceEnabled()) trace("Regel '" + std::string(regelName) + "' wird geprueft.");
}

void ValidationLogger::regelFeuert(std::string_view regelName, const IIdentifier& feld,
                                   const IDaten& daten) const {
  if (!isTraceEnabled()) return;
  info("Regel '" + std::string(regelName) + "' feuert fuer '" + daten.getIdentifierText(&feld) +
       "'");
}

void ValidationLogger::regelNichtAusgewertet(std::string_view regelName,
                                             std::string_view grund) const {
  if (!isTraceEnabled()) return;
  info("Regel <" + std::string(regelName) + "> wird nicht ausgewertet. " + std::string(grund));
}

std::int64_t ValidationLogger::startTimer() const {
  // The 0 is no time: logDauer returns early as well while trace stays disabled.
  return isTraceEnabled() ? now().count() : 0;
}

void ValidationLogger::logDauer(std::string_view name, int anzahl, std::int64_t start) const {
  if (!isTraceEnabled()) return;
  // Cuts to whole microseconds, so 12900 ns is logged as 12.
  const auto dauer = std::chrono::duration_cast<std::chrono::microseconds>(
      now() - std::chrono::nanoseconds(start));
  std::string line(name);
  if (anzahl != 1) line += "(" + intToText(anzahl) + ")";
  trace(line + ": " + std::to_string(dauer.count()) + " microsec");
}

}  // namespace velmorrules_45_0
