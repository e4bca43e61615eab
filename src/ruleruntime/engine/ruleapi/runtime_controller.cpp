/*
 * Decides whether an instance is present, missing or not relevant, and how far a walk over
 * instances goes. In a full validation, instances without a semantic index are looked up directly
 * in their field's entry; the others pass the relevance test before their value is sought.
 * Strictness has an effect only where pfadDV_ is set.
 */
#include "ruleruntime/engine/ruleapi/runtime_controller.h"

#include <algorithm>

#include "ruleruntime/engine/iteration/relevance.h"

namespace velmorrules_45_0 {

// The arguments are held by reference and must outlive the controller, whereas the test date is
// taken over once. The iterated levels start out default-constructed.
RuntimeController::RuntimeController(IErgebnis& ergebnis, ValidationContext& kontext,
                                     const ValidationLogger& logger, const ValidierungsModus& modus,
                                     const IMetaDataValidierung& meta)
    : meta_(meta),
      ergebnis_(ergebnis),
      logger_(logger),
      modus_(modus),
      kontext_(kontext),
      testDatum_(modus.aktuellesDatumFuerTest),
      pfadDV_(!meta.isNichtPfadDV()) {}

EbenenBitVektor RuntimeController::initialisiereIterierteEbenen() const {
  std::size_t tiefe = 2;
  for (const RtInternalIdentifier& instanz : kontext_.getRelevanteInstanzen()) {
    // A container lacks the row that its fields have.
    const bool isFeld = meta_.hasMetaFeldEindeutig(instanz.getName());
    tiefe = std::max(tiefe, instanz.getIndizes().size() + (isFeld ? 0 : 1));
  }
  // The extra one is for the USB: a field with three indices gives 4, a container with three gives
  // 5, and no instances give 3.
  return EbenenBitVektor(tiefe + 1);
}

bool RuntimeController::pruefeUsbIndexFelder() const {
  if (!kontext_.getFieldIndexRegistry().hasUsbIndexKonflikt()) return true;
  regelNichtAusgewertet(
      "Regel wird nicht ausgewertet, da nicht alle USB Index Felder korrekt angegeben sind.");
  return false;
}

bool RuntimeController::istRelevant(const RtInternalIdentifier& id, bool streng) const {
  return istInstanzRelevant(id, kontext_, streng && pfadDV_);
}

InstanceStatus RuntimeController::storedStatus(const FieldName& name, InstanceKey key,
                                               bool streng) const {
  const FeldEintrag* feld = kontext_.findFeldEintrag(name);
  if (feld == nullptr) return InstanceStatus::kMissing;
  // The fault is tested before the value, so a faulty value reads as not relevant rather than
  // present.
  if (feld->istFehlerhaft(key, streng && pfadDV_)) return InstanceStatus::kNotRelevant;
  return feld->hatWert(key) ? InstanceStatus::kPresent : InstanceStatus::kMissing;
}

InstanceStatus RuntimeController::getStatus(const RtInternalIdentifier& id, bool streng) const {
  if (id.getSpec().isLeer() && !kontext_.isTeilvalidierung()) {
    return storedStatus(id.getFieldName(), id.usbUndIndizes(), streng);
  }
  if (!istRelevant(id, streng)) return InstanceStatus::kNotRelevant;
  return kontext_.hatWert(id) ? InstanceStatus::kPresent : InstanceStatus::kMissing;
}

InstanceStatus RuntimeController::getStatus(const IterationState& state,
                                            const IdentifierTemplate& vorlage, bool streng) const {
  // Nearly every question of every rule ends here, so the common case builds no identifier.
  if (vorlage.getSemantik().isLeer() && !kontext_.isTeilvalidierung()) {
    const IndexVector key = vorlage.resolveKey(state);
    // The state can bring in a semantic index that the template itself lacks; such a key must take
    // the slower path through a full identifier.
    if (!holdsIndex(key, kSemanticIndex)) return storedStatus(vorlage.getFieldName(), key, streng);
  }
  return getStatus(vorlage.resolve(state), streng);
}

InstanceStatus RuntimeController::getSettledStatus(const RtInternalIdentifier& id) const {
  const InstanceStatus status = getStatus(id, /*streng=*/false);
  // A present value is never asked again. A missing one may turn out not relevant under the strict
  // test, which could not differ without pfadDV_.
  return status == InstanceStatus::kMissing && pfadDV_ ? getStatus(id, /*streng=*/true) : status;
}

bool RuntimeController::pruefeGruppenIndex(TemplateInstanceIterator& instanzen,
                                           bool alleEbenen) const {
  if (alleEbenen) return instanzen.begrenzeIterierteEbenen(kontext_, iterierteEbenen_, 0);

  const FormInstances& form = kontext_.getFeldEintrag(instanzen.getFieldName()).getForm();
  // Both results are stored before they are combined, because a direct || would skip the second
  // narrowing whenever the first had lowered the USB.
  const bool usb = instanzen.begrenzeEbene(0, form.hoechsteUsb());
  const bool indizes = instanzen.begrenzeIterierteEbenen(kontext_, EbenenBitVektor(), 1);
  return usb || indizes;
}

bool RuntimeController::narrow(TemplateInstanceIterator& instanzen, Reach reach) const {
  if (reach == Reach::kDeclared) return false;
  const bool lowered = pruefeGruppenIndex(instanzen, reach == Reach::kIterated);
  // This runs on the lowered ranges and does not affect the result, which reports lowered ends
  // alone.
  if (reach == Reach::kStored) instanzen.pruefeGroesse(kontext_);
  return lowered;
}

}  // namespace velmorrules_45_0
