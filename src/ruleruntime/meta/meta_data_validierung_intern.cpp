/*
 * Looks up fields, containers and rules in the root by name or path and reads the answer from
 * their properties or from `eckdaten_`. Questions that need an entry go through
 * `getMetaFeldEindeutig`, `getMetaContainer` or `getMetaFeldByPfad`, which throw for an unknown
 * name. The others answer with a neutral value instead: false, null, 0, `kNoUsb` or something
 * empty.
 */
#include "ruleruntime/meta/meta_data_validierung_intern.h"

#include <stdexcept>

#include "ruleruntime/meta/not_defined.h"

namespace velmorrules_45_0 {
namespace {

/// One text of each entry of a container's list; none when there is no container.
template <class Liste>
std::set<std::string> collect(const MetaContainer* container, MetaKey<Liste> liste,
                              MetaKey<std::string> text) {
  // Being a set, it is sorted and holds a text once, even if several entries of the list share it.
  std::set<std::string> texte;
  if (container == nullptr) return texte;
  for (const auto* eintrag : getProperty(*container, liste)) {
    texte.insert(getProperty(*eintrag, text));
  }
  return texte;
}

}  // namespace

const std::string& MetaDataValidierungIntern::getPfadName(std::string_view uniqueName) const {
  const MetaFeld* feld = root_.findMetaFeldEindeutig(uniqueName);
  // What is no field is taken for the path of a container, so a wholly unknown name fails as an
  // unknown container does.
  return feld != nullptr ? feld->getPfadName() : getMetaContainer(uniqueName).getPfadName();
}

const std::string& MetaDataValidierungIntern::getUniqueName(std::string_view pfadOderName) const {
  if (const MetaFeld* feld = root_.findMetaFeld(pfadOderName)) return feld->getUniqueName();
  if (const MetaContainer* container = root_.findMetaContainer(pfadOderName)) {
    // A container has no unique name; its path serves as one. Fields are tried first.
    return container->getPfadName();
  }
  throw feldNichtDefiniert(pfadOderName);
}

bool MetaDataValidierungIntern::hasMetaFeld(std::string_view pfadOderName) const {
  return root_.findMetaFeld(pfadOderName) != nullptr;
}

bool MetaDataValidierungIntern::hasMetaFeldEindeutig(std::string_view uniqueName) const {
  return root_.findMetaFeldEindeutig(uniqueName) != nullptr;
}

const IMetaFeld* MetaDataValidierungIntern::getMetaFeldByPfad(std::string_view pfadOderName) const {
  if (const MetaFeld* feld = root_.findMetaFeld(pfadOderName)) return feld;
  // Throws an exception of its own here, not the one from `feldNichtDefiniert` that the lookup by
  // unique name uses.
  throw std::invalid_argument("The set of fields does not contain <" + std::string(pfadOderName) +
                              ">.");
}

const std::vector<int>& MetaDataValidierungIntern::getMaxIndices(const IMetaEntity& entity) const {
  return getProperty(entity, keys::kMaxIndices);
}

const std::vector<int>& MetaDataValidierungIntern::getMaxIndicesFeld(
    std::string_view uniqueName) const {
  // Several fields can share a unique name; the answer is that of the one field the root has
  // chosen for the name.
  return getMaxIndices(getMetaFeldEindeutig(uniqueName));
}

int MetaDataValidierungIntern::getValidierung(std::string_view uniqueName) const {
  return getProperty(getMetaFeldEindeutig(uniqueName), keys::kValidierung);
}

bool MetaDataValidierungIntern::isIndexField(std::string_view uniqueName) const {
  const MetaFeld* feld = root_.findMetaFeldEindeutig(uniqueName);
  // An unknown name is simply no index field, whereas `isExplicitlyMandatory` below throws for
  // one.
  return feld != nullptr && getProperty(*feld, keys::kIndexField);
}

bool MetaDataValidierungIntern::isExplicitlyMandatory(std::string_view pfadOderName) const {
  return getProperty(*getMetaFeldByPfad(pfadOderName), keys::kExplicitlyMandatory);
}

int MetaDataValidierungIntern::getMaxUSB(std::string_view uniqueName) const {
  // The number is that of the whole form, also for a field or container deep inside it. `kNoUsb`
  // can mean an unknown name or a form without sub-areas.
  return findOr(eckdaten_.maxUsbNachName, uniqueName, kNoUsb);
}

int MetaDataValidierungIntern::getMaxZeile(std::string_view uniqueName) const {
  // A record that leaves out `maxZeile` counts as 1, so an unknown name, with 0, differs from it.
  return findOr(eckdaten_.maxZeileNachName, uniqueName, 0);
}

const IFormatDefinition* MetaDataValidierungIntern::getFormatDefinition(
    std::string_view uniqueName) const {
  const MetaFeld* feld = root_.findMetaFeldByUniqueName(uniqueName);
  // The format belongs to the field, so the pointer must not be used after the root is gone.
  return feld != nullptr ? &feld->getFormatDefinition() : nullptr;
}

bool MetaDataValidierungIntern::hasMetaContainer(std::string_view pfad) const {
  return root_.findMetaContainer(pfad) != nullptr;
}

const std::vector<int>& MetaDataValidierungIntern::getMaxIndicesContainer(
    std::string_view pfad) const {
  return getMetaContainer(pfad).getMaxIndices();
}

const std::vector<const IMetaFeld*>& MetaDataValidierungIntern::getIndexFields(
    std::string_view pfad) const {
  return getMetaContainer(pfad).getIndexFields();
}

std::set<std::string> MetaDataValidierungIntern::getFelderVonContainer(
    std::string_view pfad) const {
  // An unknown path gives an empty set here and in the two methods below, while `getIndexFields`
  // throws for it.
  return collect(root_.findMetaContainer(pfad), keys::kFelderListe, keys::kUniqueName);
}

std::set<std::string> MetaDataValidierungIntern::getUntercontainer(std::string_view pfad) const {
  return collect(root_.findMetaContainer(pfad), keys::kContainerListe, keys::kPfadName);
}

std::set<std::string> MetaDataValidierungIntern::getFelderUndUntercontainer(
    std::string_view pfad) const {
  std::set<std::string> namen = getFelderVonContainer(pfad);
  // The result mixes unique names of fields with paths of containers. Only direct children are in
  // it, not those of the sections below.
  namen.merge(getUntercontainer(pfad));
  return namen;
}

const std::vector<RtInternalIdentifier>& MetaDataValidierungIntern::getReferenzierteFeldIdentifier(
    std::string_view regelPfad) const {
  const MetaRegel* regel = root_.findMetaRegel(regelPfad);
  // The method returns a reference, so an unknown rule needs an empty list that outlives the call;
  // a local one would dangle.
  return regel != nullptr ? getProperty(*regel, keys::kReferenzierteFeldIdentifierIntern)
                          : keineReferenzen_;
}

const MetaFeld& MetaDataValidierungIntern::getMetaFeldEindeutig(std::string_view uniqueName) const {
  if (const MetaFeld* feld = root_.findMetaFeldEindeutig(uniqueName)) return *feld;
  throw feldNichtDefiniert(uniqueName);
}

const MetaContainer& MetaDataValidierungIntern::getMetaContainer(std::string_view pfad) const {
  if (const MetaContainer* container = root_.findMetaContainer(pfad)) return *container;
  throw containerNichtDefiniert(pfad);
}

}  // namespace velmorrules_45_0
