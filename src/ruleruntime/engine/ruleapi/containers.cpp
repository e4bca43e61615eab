/*
 * Tells whether a form container has a given instance, lacks it, or has gaps in its numbering.
 * Queries with an iteration state first turn a semantic marker into an lfdNr through resolveLfdNr,
 * then join the path of the stateless ones, which ends in hasInstance. The checks for absence
 * negate those for presence. They and the gap checks report nothing in a partial validation.
 */
#include <algorithm>

#include "ruleruntime/engine/ruleapi/runtime_controller.h"

namespace velmorrules_45_0 {
namespace {

// kAnyIndex drops the condition on its side; with both dropped, it is enough that the container
// has a record at all.
bool hasInstance(const FormInstances* form, int lfdNr, int usb) {
  if (form == nullptr) return false;
  if (usb == kAnyIndex) return lfdNr == kAnyIndex || form->containsLfdNr(lfdNr);
  return lfdNr == kAnyIndex ? form->find(usb) != nullptr : form->contains(usb, lfdNr);
}

}  // namespace

int RuntimeController::resolveLfdNr(std::string_view container, int lfdNr,
                                    const IterationState& state,
                                    const IdentifierTemplate& bezug) const {
  // With an empty state the marker stays unresolved and is returned as it came; the same goes for
  // an empty spec below.
  if (lfdNr == kSemanticLevel && !state.isLeer()) {
    return kontext_.indexZuSemantikFuerPfad(container, state.getText());
  }
  if (lfdNr == kSemanticIndex) {
    if (const SemanticIndexSpec spec = bezug.getSemantik().instanziiere(state); !spec.isLeer()) {
      return kontext_.indexZuSemantikFuerPfad(container, kontext_.semantischerText(spec));
    }
  }
  return lfdNr;
}

ValidType RuntimeController::containerVorhanden(std::string_view container, int lfdNr, int usb,
                                                const IterationState& state,
                                                const IdentifierTemplate& bezug) const {
  // Without a particular usb the lfdNr is passed on unresolved.
  if (usb != kAnyIndex) lfdNr = resolveLfdNr(container, lfdNr, state, bezug);
  return containerVorhandenOhneZustand(container, lfdNr, usb);
}

ValidType RuntimeController::containerVorhandenOhneZustand(std::string_view container, int lfdNr,
                                                           int usb) const {
  return toValidType(hasInstance(kontext_.getInstanzen(container), lfdNr, usb));
}

ValidType RuntimeController::containerFehlt(std::string_view container, int lfdNr, int usb,
                                            const IterationState& state,
                                            const IdentifierTemplate& bezug) const {
  return unbestimmtIf(!isTeilvalidierung() &&
                      containerVorhanden(container, lfdNr, usb, state, bezug) == ValidType::FALSCH);
}

ValidType RuntimeController::containerFehltOhneZustand(std::string_view container, int lfdNr,
                                                       int usb) const {
  return unbestimmtIf(!isTeilvalidierung() &&
                      containerVorhandenOhneZustand(container, lfdNr, usb) == ValidType::FALSCH);
}

ValidType RuntimeController::usbNichtLueckenlos(std::string_view container) const {
  const FormInstances* form = kontext_.getInstanzen(container);
  if (form == nullptr || isTeilvalidierung()) return ValidType::FALSCH;

  // No two of the run's numbers stand for the same declared one.
  int anzahl = 0;
  int hoechste = 0;
  for (const FormInstances::Usb& entry : form->usbs()) {
    if (const auto declared = kontext_.getFieldIndexRegistry().findExtern(entry.usb)) {
      ++anzahl;
      hoechste = std::max(hoechste, *declared);
    }
  }
  // Distinct numbers counted from 1 have no gap exactly when the highest equals their count: 1, 2
  // and 4 give 4 against 3 and are reported. If no usb has a declared number, both are 0 and
  // nothing is reported.
  return unbestimmtIf(hoechste != anzahl);
}

ValidType RuntimeController::lfdNrNichtLueckenlos(std::string_view container, int usb) const {
  const FormInstances* form = kontext_.getInstanzen(container);
  if (form == nullptr || isTeilvalidierung()) return ValidType::FALSCH;

  const FormInstances::Usb* entry = form->find(usb);
  // A usb without an entry is not a gap.
  return unbestimmtIf(entry != nullptr && entry->hoechsteLfdNr != entry->anzahl);
}

}  // namespace velmorrules_45_0
