#pragma once

#include <any>
#include <deque>
#include <functional>
#include <initializer_list>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "ruleruntime/values/meta_keys.h"

// Meta objects whose properties a test sets at will, also in ways that no data type would.

namespace test_support {

/// Accepts every key; a property that was not set is empty.
template <class Interface>
class FakeMetaEntity : public Interface {
 public:
  template <class T>
  FakeMetaEntity& set(velmorrules_45_0::MetaKey<T> key, std::type_identity_t<T> value) {
    properties[std::string(key.text)] = std::move(value);
    return *this;
  }

  const velmorrules_45_0::SchluesselMenge& getSchluessel() const override { return schluessel_; }
  const std::string& getName() const override {
    return getProperty(*this, velmorrules_45_0::keys::kName);
  }
  const std::any& getWert(std::string_view key) const override {
    const auto found = properties.find(key);
    return found != properties.end() ? found->second : unset_;
  }
  std::any getWertParams(std::string_view /*key*/,
                         const velmorrules_45_0::ParameterListe& /*parameter*/) const override {
    return {};
  }

  std::map<std::string, std::any, std::less<>> properties;

 private:
  velmorrules_45_0::SchluesselMenge schluessel_;
  std::any unset_;
};

using FakeMetaContainer = FakeMetaEntity<velmorrules_45_0::IMetaContainer>;

class FakeMetaFeld : public FakeMetaEntity<velmorrules_45_0::IMetaFeld> {
 public:
  const std::string& getKennzahl(std::span<const int> /*indizes*/,
                                 std::string_view indexFeldWert) const override {
    const auto found = kennzahlByIndexWert.find(indexFeldWert);
    return found != kennzahlByIndexWert.end() ? found->second : kennzahl;
  }
  const std::string& getSachbereich(std::span<const int> /*indizes*/,
                                    std::string_view /*indexFeldWert*/) const override {
    return sachbereich;
  }
  std::string convertWert(
      std::string_view wert, const velmorrules_45_0::DarstellungsInformation& /*darstellung*/,
      bool /*zurDarstellung*/,
      const velmorrules_45_0::IDefdatenSteuernummer* /*defdaten*/) const override {
    return std::string(wert);
  }

  std::string kennzahl;
  std::map<std::string, std::string, std::less<>> kennzahlByIndexWert;
  std::string sachbereich;
};

/// A data type made of field paths. The containers on a path come into being with its field.
class FakeMetaRoot : public FakeMetaEntity<velmorrules_45_0::IMetaDatenartVZApp> {
 public:
  FakeMetaRoot(std::initializer_list<std::string_view> feldPfade = {}) {
    set(velmorrules_45_0::keys::kContainerListe, {});
    for (const std::string_view pfad : feldPfade) addFeld(pfad);
  }

  FakeMetaRoot(const FakeMetaRoot&) = delete;
  FakeMetaRoot& operator=(const FakeMetaRoot&) = delete;

  FakeMetaFeld& addFeld(std::string_view pfad) {
    namespace keys = velmorrules_45_0::keys;
    FakeMetaFeld& feld = felder_.emplace_back();
    setNames(feld, pfad);
    feld.set(keys::kTransientField, false);
    feldByName_[std::string(pfad)] = feldByName_[feld.getName()] = &feld;
    append(container(parentOf(pfad)), keys::kFelderListe, &feld);
    return feld;
  }

  /// By path or number.
  FakeMetaFeld& feld(const std::string& name) { return *feldByName_.at(name); }

  FakeMetaContainer& container(std::string_view pfad) {
    namespace keys = velmorrules_45_0::keys;
    const auto [entry, added] = containers_.try_emplace(std::string(pfad));
    FakeMetaContainer& found = entry->second;
    if (!added) return found;
    setNames(found, pfad);
    found.set(keys::kFelderListe, {}).set(keys::kContainerListe, {});
    if (parentOf(pfad).empty()) {
      append(*this, keys::kContainerListe, &found);
    } else {
      append(container(parentOf(pfad)), keys::kContainerListe, &found);
    }
    return found;
  }

  std::any getWertParams(std::string_view key,
                         const velmorrules_45_0::ParameterListe& parameter) const override {
    ++queries;
    const auto& name = std::any_cast<const std::string&>(parameter.at(0));
    if (key == velmorrules_45_0::keys::kMetaContainer.text) {
      const auto later = laterContainers.find(name);
      if (later != laterContainers.end() && ++containerQueries_[name] > 1) {
        return std::make_any<const velmorrules_45_0::IMetaContainer*>(later->second);
      }
      return std::make_any<const velmorrules_45_0::IMetaContainer*>(
          containers_.contains(name) ? &containers_.at(name) : nullptr);
    }
    return std::make_any<const velmorrules_45_0::IMetaFeld*>(
        feldByName_.contains(name) ? feldByName_.at(name) : nullptr);
  }

  /// How often a field or container was looked up.
  mutable int queries = 0;

  /// Answers for the paths of containers from their second lookup on.
  std::map<std::string, const velmorrules_45_0::IMetaContainer*, std::less<>> laterContainers;

 private:
  static std::string_view parentOf(std::string_view pfad) {
    return pfad.substr(0, pfad.rfind('/'));
  }

  static void setNames(auto& entity, std::string_view pfad) {
    entity.set(velmorrules_45_0::keys::kPfadName, std::string(pfad));
    entity.set(velmorrules_45_0::keys::kName, std::string(pfad.substr(pfad.rfind('/') + 1)));
  }

  template <class List>
  static void append(auto& entity, velmorrules_45_0::MetaKey<List> key,
                     typename List::value_type element) {
    std::any_cast<List&>(entity.properties.at(std::string(key.text))).push_back(element);
  }

  std::deque<FakeMetaFeld> felder_;
  std::map<std::string, FakeMetaFeld*> feldByName_;
  std::map<std::string, FakeMetaContainer> containers_;
  mutable std::map<std::string, int> containerQueries_;
};

}  // namespace test_support
