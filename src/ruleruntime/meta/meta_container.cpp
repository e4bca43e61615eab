/*
 * Sets up the properties of a form or section and gathers what the root adds to it later. The
 * constructor publishes what the record and the parent give; `addFeld` and its siblings fill the
 * lists, and `setListen` has to follow once nothing more is added.
 */
#include "ruleruntime/meta/meta_container.h"

#include <algorithm>

#include "ruleruntime/engine/addresses/paths.h"
#include "ruleruntime/values/text.h"

namespace velmorrules_45_0 {
namespace {

const SchluesselKatalog& containerSchluessel() {
  static const SchluesselKatalog katalog{
      keys::kName,         keys::kPfadName,    keys::kContainerListe, keys::kRegelListe,
      keys::kFelderListe,  keys::kMaxIndices,  keys::kMaxIndex,       keys::kMaxUSB,
      keys::kUSBIndexFeld, keys::kIndexFields, keys::kAnnotation};
  return katalog;
}

// One entry for each level, outermost first, zeros included: a section with 5 in a form with 0 has
// 0, 5.
std::vector<int> maxIndicesBelow(const MetaContainer* parent, int maxIndex) {
  std::vector<int> maxIndices = parent != nullptr ? parent->getMaxIndices() : std::vector<int>();
  maxIndices.push_back(maxIndex);
  return maxIndices;
}

}  // namespace

MetaContainer::MetaContainer(const MetaContainerDeskriptor& deskriptor, const MetaContainer* parent)
    : MetaObject(containerSchluessel(), letzterSchritt(deskriptor.pfadName), deskriptor.pfadName,
                 deskriptor.annotationen),
      maxIndices_(setProperty(keys::kMaxIndices, maxIndicesBelow(parent, deskriptor.maxIndex))),
      maxUsbDesVordrucks_(deskriptor.maxUsb == kNotSet ? kNoUsb : deskriptor.maxUsb),
      usbIndexFeldPfad_(deskriptor.usbIndexFeld),
      indexFeldNamen_(split(deskriptor.indexFields, ',')) {
  // A section takes its form's number through its parent, even when its own record gives one; that
  // one appears only as the property below.
  if (parent != nullptr) maxUsbDesVordrucks_ = parent->maxUsbDesVordrucks_;
  if (deskriptor.maxIndex != 0) setProperty(keys::kMaxIndex, deskriptor.maxIndex);
  if (deskriptor.maxUsb != kNotSet) setProperty(keys::kMaxUSB, deskriptor.maxUsb);
  // Hands over the address, because `addFeld` fills the list later. The container must therefore
  // stay where it was built.
  setProperty(keys::kIndexFields, &indexFelder_);
  setUsbIndexFeld(nullptr);
}

void MetaContainer::addFeld(const IMetaFeld& feld) {
  const auto namesFeld = [&](const std::string& name) {
    return name == feld.getName() || name == getProperty(feld, keys::kPfadName);
  };
  // The record may name an index field by name or by path. The list follows the order in which the
  // fields are added, not that of the record.
  if (std::ranges::any_of(indexFeldNamen_, namesFeld)) indexFelder_.push_back(&feld);
  felder_.push_back(&feld);
}

void MetaContainer::setListen() {
  setProperty(keys::kContainerListe, untercontainer_);
  setProperty(keys::kFelderListe, felder_);
  setProperty(keys::kRegelListe, regeln_);
}

}  // namespace velmorrules_45_0
