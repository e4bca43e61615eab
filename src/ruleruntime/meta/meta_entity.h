#pragma once

#include <any>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ruleruntime/meta/descriptors.h"
#include "ruleruntime/values/meta_entity.h"
#include "ruleruntime/values/meta_keys.h"
#include "ruleruntime/values/string_map.h"

namespace velmorrules_45_0 {

/// The keys that one kind of meta object accepts, numbered from 0. Immutable, and shared by all
/// objects of that kind.
class SchluesselKatalog {
 public:
  /// A key given twice counts once.
  SchluesselKatalog(std::initializer_list<std::string_view> schluessel);

  const SchluesselMenge& getSchluessel() const { return schluessel_; }

  /// Throws `SchluesselNichtDefiniertException`.
  std::size_t getPosition(std::string_view schluessel) const;

 private:
  SchluesselMenge schluessel_;
  StringMap<std::size_t> positionen_;
};

/// The property store inside every meta object. One thread fills it; afterwards any may read it.
/// Every operation throws `SchluesselNichtDefiniertException` for a key outside its catalogue.
class MetaEntity final : public IMetaEntity {
 public:
  /// `katalog` must outlive the entity.
  explicit MetaEntity(const SchluesselKatalog& katalog)
      : katalog_(katalog), werte_(katalog.getSchluessel().size()) {}

  const SchluesselMenge& getSchluessel() const override { return katalog_.getSchluessel(); }

  /// Always "MetaEntity".
  const std::string& getName() const override;

  const std::any& getWert(std::string_view schluessel) const override {
    return werte_[katalog_.getPosition(schluessel)];
  }

  void setWert(std::string_view schluessel, std::any wert) {
    werte_[katalog_.getPosition(schluessel)] = std::move(wert);
  }

  /// Stores the key's own type, made from `wert`.
  template <class T, class Wert>
  void setWert(MetaKey<T> schluessel, Wert&& wert) {
    setWert(schluessel.text, std::make_any<T>(std::forward<Wert>(wert)));
  }

  /// The text of the annotation that the one parameter names; empty when there is none.
  std::any getAnnotation(const ParameterListe& parameter) const;

 private:
  const SchluesselKatalog& katalog_;
  std::vector<std::any> werte_;
};

TextMap loadAnnotationTabelle(AnnotationsTabelle tabelle);

}  // namespace velmorrules_45_0
