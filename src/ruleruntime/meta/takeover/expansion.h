#pragma once

#include "ruleruntime/meta/takeover/meta_zuordnung.h"
#include "ruleruntime/meta/takeover/quelldaten.h"
#include "ruleruntime/meta/takeover/zuordnungs_deskriptor.h"

namespace velmorrules_45_0 {

/// What one takeover works on, all of it borrowed.
/// Belongs to one takeover, on that takeover's thread.
struct Uebernahme {
  Datenarten datenarten;
  const Quelldaten& quellDaten;
  const InterneWerte& zielDaten;
};

/// The assignments of the chosen variants, for those of their candidates that occur in the source
/// data. They come grouped by repetition, with sums merged and without the groups that have no
/// value. Throws `std::runtime_error` for a value that the target refuses.
Zuordnungen expandiere(const ZuordnungsDeskriptor& deskriptor, const ZuordnungsAuswahl& auswahl,
                       const Uebernahme& uebernahme);

}  // namespace velmorrules_45_0
