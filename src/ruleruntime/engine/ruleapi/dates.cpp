/*
 * Supplies the run's dates and checks periods for overlap. The current time is testDatum_, not the
 * system clock, and heute is derived from it. One overlap check compares an anchor period with the
 * others; the other compares periods among themselves by adding them one by one to a
 * DisjointPeriods until one does not fit. Both read their periods through zeitraumOf and pass on
 * whether a filter took part.
 */
#include <map>

#include "ruleruntime/engine/ruleapi/date_helpers.h"
#include "ruleruntime/engine/ruleapi/operands.h"
#include "ruleruntime/engine/ruleapi/runtime_controller.h"
#include "ruleruntime/values/dates/date_range.h"
#include "ruleruntime/values/dates/partial_date.h"

namespace velmorrules_45_0 {
namespace {

DatumBereich zeitraumOf(const RuntimeController& controller, const RtInternalIdentifier& id) {
  return {controller.getDatumsbereichBeginn(id).getZeitpunkt(),
          controller.getDatumsbereichEnde(id).getZeitpunkt()};
}

/// Periods of which no two overlap.
class DisjointPeriods {
 public:
  /// False when it overlaps one of them.
  bool add(const DatumBereich& zeitraum) {
    // An invalid period overlaps nothing and is not stored, which keeps the map's order
    // meaningful.
    if (!zeitraum.isGueltig()) return true;
    // Of those that do not end before it, the first also starts first.
    const auto naechster = nachEnde_.lower_bound(zeitraum.getStart());
    // One comparison is enough, as later periods start later still. With 1–5 and 10–15 stored, 6–8
    // is compared with 10–15 alone and then inserted before it.
    if (naechster != nachEnde_.end() && naechster->second.ueberschneidet(zeitraum)) return false;
    nachEnde_.emplace_hint(naechster, zeitraum.getEnde(), zeitraum);
    return true;
  }

 private:
  // Keyed by the end of the period. As no two overlap, the order of the ends is also that of the
  // starts.
  std::map<Zeitpunkt, DatumBereich> nachEnde_;
};

}  // namespace

QELDate RuntimeController::jetzt() const {
  return QELDate(testDatum_);
}

QELDate RuntimeController::heute() const {
  return datumOhneZeit(jetzt());
}

QELDate RuntimeController::ergaenzungsDatum() const {
  return QELDate(meta_.getVZFuerDatumsErgaenzung());
}

QELDate RuntimeController::datumAusText(std::string_view text, std::string_view muster) const {
  if (text.empty()) return LEERES_DATUM;
  return QELDate(parseDatumFuerTeil(TeilbekanntesDatum(text, muster), meta_.getVeranlagungsjahr()));
}

ValidType RuntimeController::zeitraumUeberschneidung(const IterationState& state, Templates anker,
                                                     Templates templates) const {
  const RtInternalIdentifier ankerId = firstInstance(state, firstOf(anker));
  // Without a present anchor there is nothing to overlap with.
  if (getStatus(ankerId, /*streng=*/false) != InstanceStatus::kPresent) return ValidType::FALSCH;

  const DatumBereich zeitraum = zeitraumOf(*this, ankerId);
  const auto overlaps = [&](const RtInternalIdentifier& id) {
    return zeitraumOf(*this, id).ueberschneidet(zeitraum);
  };
  for (const IdentifierTemplate& vorlage : templates) {
    if (anyPresent(state, vorlage, Reach::kStored, overlaps)) return holds(vorlage.getZusatzFlag());
  }
  return ValidType::FALSCH;
}

ValidType RuntimeController::zeitraeumeUeberschneidenSich(const IterationState& state,
                                                          Templates templates) const {
  // Lives across the templates, so that periods of different templates are compared as well.
  DisjointPeriods bisherige;
  bool unsicher = false;
  for (const IdentifierTemplate& vorlage : templates) {
    const auto overlaps = [&](const RtInternalIdentifier& id) {
      // Set before the comparison and never reset: the period that collides may have met one that
      // an earlier template with a filter contributed, so the result is uncertain from then on.
      unsicher = unsicher || vorlage.getZusatzFlag();
      return !bisherige.add(zeitraumOf(*this, id));
    };
    if (anyPresent(state, vorlage, Reach::kForm, overlaps)) return holds(unsicher);
  }
  return ValidType::FALSCH;
}

}  // namespace velmorrules_45_0
