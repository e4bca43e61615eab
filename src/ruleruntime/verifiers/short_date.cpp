/*
 * Verifies dates with two-digit years in two steps: a regular expression fixes the layout, then
 * calendar functions judge the numbers cut from fixed positions.
 */
#include "ruleruntime/verifiers/short_date.h"

#include "ruleruntime/values/dates/calendar.h"
#include "ruleruntime/values/regex.h"
#include "ruleruntime/verifiers/check_digits.h"

namespace velmorrules_45_0 {

int DatumMMJJVerifier::verify(std::string_view wert,
                              const IDefdatenSteuernummer* /*defdaten*/) const {
  // Compiled once, at the first call, and shared by all later ones.
  static const auto aufbau = RegexPattern::compile(R"([0-9]{2}\.[0-9]{2})");
  return aufbau.matchesAll(wert) && isMonat(zuZahl(wert.substr(0, 2))) ? VerifierId::kGueltig
                                                                       : VerifierId::kDatum;
}

int DatumTTMMJJVerifier::verify(std::string_view wert,
                                const IDefdatenSteuernummer* /*defdaten*/) const {
  static const auto aufbau = RegexPattern::compile(R"([0-9]{2}\.[0-9]{2}\.[0-9]{2})");
  if (!aufbau.matchesAll(wert)) return VerifierId::kDatum;
  const int tag = zuZahl(wert.substr(0, 2));
  const int monat = zuZahl(wert.substr(3, 2));
  // The two digits are added to a base year because `isTagImMonat` needs a full year to judge 29
  // February.
  const int jahr = kNeutralesJahr + zuZahl(wert.substr(6));
  return isTagImMonat(tag, monat, jahr) ? VerifierId::kGueltig : VerifierId::kDatum;
}

}  // namespace velmorrules_45_0
