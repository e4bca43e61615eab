#pragma once

#include "generated/varn_21_2017/fields.h"
#include "ruleruntime/rules/operands.h"
#include "ruleruntime/rules/rule.h"

// The words in which the rules are written: those of the rule runtime, and the forms of this
// declaration.

namespace varn_21_2017 {

using vr::Condition;
using vr::Number;
using vr::Rule;
using vr::Runs;

using vr::alleBelegt;
using vr::alleLeer;
using vr::anzahlUsb;
using vr::einerBelegt;
using vr::einerLeer;
using vr::istInLiteralmenge;
using vr::istNichtInLiteralmenge;
using vr::leadingDigits;
using vr::maxZeile;
using vr::passtNichtZuMuster;
using vr::summe;
using vr::uneinheitlichBelegt;
using vr::veranlagungsjahr;
using vr::werteNichtEindeutig;
using vr::zahl;
using vr::zeilenNichtAufsteigend;

inline Condition mainFormExists() {
  return vr::formExists(kMainForm);
}

/// The current one.
inline Condition establishmentExists() {
  return vr::formExistsHere(kEstablishmentForm);
}

/// Never holds in a partial validation.
inline Condition noEstablishmentExists() {
  return vr::formIsMissing(kEstablishmentForm);
}

}  // namespace varn_21_2017
