#pragma once

#include <string>
#include <utility>

#include "ruleruntime/values/rule_values.h"

// The functions on numbers and texts that a rule's condition may name.

namespace velmorrules_45_0 {

inline QELRationalNumber abrunden(const QELRationalNumber& wert, int kommastellen) {
  return wert.abrunden(kommastellen);
}

inline QELRationalNumber aufrunden(const QELRationalNumber& wert, int kommastellen) {
  return wert.aufrunden(kommastellen);
}

/// Half away from zero.
inline QELRationalNumber runden(const QELRationalNumber& wert, int kommastellen) {
  return wert.runde(kommastellen);
}

inline QELRationalNumber betrag(const QELRationalNumber& wert) {
  return wert.betrag();
}

inline QELString alsText(std::string text) {
  return QELString(std::move(text));
}

}  // namespace velmorrules_45_0
