#pragma once

#include "ruleruntime/values/dates/display_settings.h"
#include "ruleruntime/values/dates/german_time.h"
#include "ruleruntime/values/dates/zeitpunkt_fwd.h"

namespace velmorrules_45_0 {

class IDefdatenSteuernummer;

/// Which checks a validation runs.
enum class Pruefungsart : int {
  kNurFormal = 0,                  ///< The formal check only.
  kAbbruchBeiFormalenFehlern = 1,  ///< The rules run only when the formal check found nothing.
  kGesamtPruefung = 2,             ///< The formal check, then the rules.
};

/// Which rules a validation runs. Formal errors are reported with `FEHLER` and `ALLE` only.
enum class Regelart : int { FEHLER = 0, HINWEIS = 1, INFO = 2, ALLE = 3 };

/// How a validation is to run. A run works on its own copy.
struct ValidierungsModus {
  /// What the predefined field types check against; borrowed, and may be null.
  const IDefdatenSteuernummer* defdatenSteuernummer = nullptr;
  DarstellungsInformation darstellungsInformation;
  Pruefungsart pruefungsart = Pruefungsart::kGesamtPruefung;
  Regelart regelart = Regelart::ALLE;
  /// The moment that counts as "now" for every rule of the run.
  Zeitpunkt aktuellesDatumFuerTest = getJetztDeutscheZeit();
};

}  // namespace velmorrules_45_0
