/*
 * Refuses a not-a-date at either end on construction, so that the overlap tests compare real time
 * points.
 */
#include "ruleruntime/values/dates/date_range.h"

#include <algorithm>
#include <stdexcept>

namespace velmorrules_45_0 {

DatumBereich::DatumBereich(const Zeitpunkt& start, const Zeitpunkt& ende)
    : start_(start), ende_(ende) {
  if (start.isNotADate() || ende.isNotADate()) {
    throw std::runtime_error(
        "Der Konstruktor DatumBereich darf nicht mit einem invaliden Datum aufgerufen werden.");
  }
}

bool DatumBereich::ueberschneidet(const DatumBereich& other) const {
  // Touching ends count: 1 to 5 overlaps 5 to 9, whereas 1 to 4 does not.
  return isGueltig() && other.isGueltig() && ende_ >= other.start_ && other.ende_ >= start_;
}

bool DatumBereich::ueberschneidetEinen(std::span<const DatumBereich> others) const {
  return std::ranges::any_of(others,
                             [this](const DatumBereich& other) { return ueberschneidet(other); });
}

}  // namespace velmorrules_45_0
