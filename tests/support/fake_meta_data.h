#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ruleruntime/values/dates/zeitpunkt.h"
#include "ruleruntime/values/identifier.h"
#include "ruleruntime/values/meta_data_validierung.h"

namespace test_support {

/// Meta data of 2017 with a decimal comma and, until a test adds some, no fields or containers.
class FakeMetaData : public velmorrules_45_0::IMetaDataValidierung {
 public:
  using IMetaFeld = velmorrules_45_0::IMetaFeld;

  struct Feld {
    std::string pfad;
    std::vector<int> maxIndices = {1, 1};
    int maxUsb = velmorrules_45_0::kNoUsb;
    const velmorrules_45_0::IFormatDefinition* format = nullptr;
    const IMetaFeld* metaFeld = nullptr;
    int validierung = 0;
    bool indexField = false;
    bool explicitlyMandatory = false;
  };

  struct Container {
    std::vector<int> maxIndices = {1};
    int maxUsb = velmorrules_45_0::kNoUsb;
    std::vector<const IMetaFeld*> indexFields;
  };

  void setErlaubteZeichen(velmorrules_45_0::ErlaubteZeichen zeichen) override {
    erlaubteZeichen = std::move(zeichen);
  }
  const velmorrules_45_0::ErlaubteZeichen& getErlaubteZeichen() const override {
    return erlaubteZeichen;
  }
  const std::vector<std::string>& getUsbIndexFeldNamen() const override {
    return usbIndexFeldNamen;
  }
  const velmorrules_45_0::Zeitpunkt& getVZFuerDatumsErgaenzung() const override {
    return vzFuerDatumsErgaenzung;
  }
  const std::string& getAnwendung() const override { return anwendung; }
  const std::string& getDatenart() const override { return datenart; }
  bool isVZbasiert() const override { return vzBasiert; }
  const std::string& getVZ() const override { return vz; }
  const std::string& getAppVersion() const override { return appVersion; }
  const std::string& getVersion() const override { return version; }
  char getDezimaltrenner() const override { return dezimaltrenner; }
  int getVeranlagungsjahr() const override { return veranlagungsjahr; }
  bool isQuelldatenart() const override { return quelldatenart; }
  bool isNichtPfadDV() const override { return nichtPfadDV; }
  bool hasIndexFields() const override {
    return std::ranges::any_of(felder, [](const auto& feld) { return feld.second.indexField; });
  }
  const velmorrules_45_0::SortInfo& getSortInfo() const override { return sortInfo; }

  const std::string& getPfadName(std::string_view name) const override {
    return hasMetaFeldEindeutig(name) ? feld(name).pfad : entry(container, name, "Container").first;
  }
  const std::string& getUniqueName(std::string_view name) const override {
    for (const auto& [uniqueName, candidate] : felder) {
      if (uniqueName == name || candidate.pfad == name) return uniqueName;
    }
    return entry(container, name, "Feld").first;
  }

  bool hasMetaFeld(std::string_view name) const override {
    return felder.contains(name) || std::ranges::any_of(felder, [name](const auto& feld) {
             return feld.second.pfad == name;
           });
  }
  bool hasMetaFeldEindeutig(std::string_view name) const override { return felder.contains(name); }
  const IMetaFeld* getMetaFeldByPfad(std::string_view name) const override {
    return feld(getUniqueName(name)).metaFeld;
  }
  const std::vector<int>& getMaxIndices(
      const velmorrules_45_0::IMetaEntity& entity) const override {
    return velmorrules_45_0::getProperty<std::vector<int>>(entity, "MaxIndices");
  }
  const std::vector<int>& getMaxIndicesFeld(std::string_view name) const override {
    return feld(name).maxIndices;
  }
  int getValidierung(std::string_view name) const override { return feld(name).validierung; }
  bool isIndexField(std::string_view name) const override {
    return felder.contains(name) && feld(name).indexField;
  }
  bool isExplicitlyMandatory(std::string_view name) const override {
    return feld(getUniqueName(name)).explicitlyMandatory;
  }
  int getMaxUSB(std::string_view name) const override {
    if (const auto found = container.find(name); found != container.end())
      return found->second.maxUsb;
    return felder.contains(name) ? feld(name).maxUsb : velmorrules_45_0::kNoUsb;
  }
  int getMaxZeile(std::string_view name) const override {
    return felder.contains(name) ? feld(name).maxIndices.back() : 0;
  }
  const velmorrules_45_0::IFormatDefinition* getFormatDefinition(
      std::string_view name) const override {
    return felder.contains(name) ? feld(name).format : nullptr;
  }

  bool hasMetaContainer(std::string_view pfad) const override { return container.contains(pfad); }
  const std::vector<int>& getMaxIndicesContainer(std::string_view pfad) const override {
    return entry(container, pfad, "Container").second.maxIndices;
  }
  const std::vector<const IMetaFeld*>& getIndexFields(std::string_view pfad) const override {
    return entry(container, pfad, "Container").second.indexFields;
  }
  std::set<std::string> getFelderVonContainer(std::string_view pfad) const override {
    std::set<std::string> names;
    for (const auto& [name, candidate] : felder) {
      if (isChild(candidate.pfad, pfad)) names.insert(name);
    }
    return names;
  }
  std::set<std::string> getUntercontainer(std::string_view pfad) const override {
    std::set<std::string> paths;
    for (const auto& candidate : container) {
      if (isChild(candidate.first, pfad)) paths.insert(candidate.first);
    }
    return paths;
  }
  std::set<std::string> getFelderUndUntercontainer(std::string_view pfad) const override {
    std::set<std::string> names = getFelderVonContainer(pfad);
    names.merge(getUntercontainer(pfad));
    return names;
  }

  /// The identifier type belongs to the engine, so a test with rules overrides this.
  const std::vector<velmorrules_45_0::RtInternalIdentifier>& getReferenzierteFeldIdentifier(
      std::string_view /*regelPfad*/) const override {
    throw std::logic_error("This meta data has no rules.");
  }

  std::map<std::string, Feld, std::less<>> felder;          ///< By unique name.
  std::map<std::string, Container, std::less<>> container;  ///< By path.
  velmorrules_45_0::ErlaubteZeichen erlaubteZeichen;
  std::vector<std::string> usbIndexFeldNamen;
  velmorrules_45_0::SortInfo sortInfo;
  std::string anwendung = "varn";
  std::string datenart = "21";
  std::string vz = "2017";
  std::string appVersion;
  std::string version = "3.3";
  int veranlagungsjahr = 2017;
  velmorrules_45_0::Zeitpunkt vzFuerDatumsErgaenzung{boost::gregorian::date(2017, 1, 1)};
  char dezimaltrenner = ',';
  bool vzBasiert = true;
  bool quelldatenart = false;
  bool nichtPfadDV = true;

 private:
  template <class Map>
  static const typename Map::value_type& entry(const Map& map, std::string_view name,
                                               const char* kind) {
    const auto found = map.find(name);
    if (found != map.end()) return *found;
    throw std::invalid_argument(kind + (" <" + std::string(name)) +
                                "> in Regelmenge nicht definiert");
  }

  static bool isChild(std::string_view pfad, std::string_view parent) {
    return pfad.substr(0, pfad.rfind('/')) == parent;
  }

  const Feld& feld(std::string_view name) const { return entry(felder, name, "Feld").second; }
};

}  // namespace test_support
