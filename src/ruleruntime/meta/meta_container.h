#pragma once

#include <string>
#include <vector>

#include "ruleruntime/meta/descriptors.h"
#include "ruleruntime/meta/meta_object.h"

namespace velmorrules_45_0 {

/// A form or one of its sections. It owns none of what it lists; the root does, and completes the
/// container while it is being built; then it is immutable, so any thread may read it.
class MetaContainer final : public MetaObject<IMetaContainer> {
 public:
  /// `parent` is null for a form.
  MetaContainer(const MetaContainerDeskriptor& deskriptor, const MetaContainer* parent);

  const std::vector<int>& getMaxIndices() const { return maxIndices_; }
  const MetaFeldListe& getIndexFields() const { return indexFelder_; }

  /// The largest USB of the form that it is or lies in; `kNoUsb` when that has none.
  int getMaxUsbDesVordrucks() const { return maxUsbDesVordrucks_; }

  /// Empty when it has no USB index field.
  const std::string& getUsbIndexFeldPfad() const { return usbIndexFeldPfad_; }
  void setUsbIndexFeld(const IMetaFeld* feld) { setProperty(keys::kUSBIndexFeld, feld); }

  void addUntercontainer(const IMetaContainer& container) { untercontainer_.push_back(&container); }
  void addFeld(const IMetaFeld& feld);
  void addRegel(const IMetaRegel& regel) { regeln_.push_back(&regel); }

  /// Publishes what was added as "ContainerListe", "FelderListe" and "RegelListe".
  void setListen();

 private:
  const std::vector<int>& maxIndices_;
  int maxUsbDesVordrucks_;
  std::string usbIndexFeldPfad_;
  std::vector<std::string> indexFeldNamen_;
  MetaContainerListe untercontainer_;
  MetaFeldListe felder_;
  MetaFeldListe indexFelder_;
  MetaRegelListe regeln_;
};

}  // namespace velmorrules_45_0
