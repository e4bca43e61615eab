#pragma once

#include <any>
#include <string>
#include <string_view>
#include <utility>

#include "ruleruntime/meta/descriptors.h"
#include "ruleruntime/meta/meta_entity.h"
#include "ruleruntime/values/meta_keys.h"

namespace velmorrules_45_0 {

/// What fields, containers and rules have in common: a name, a path, annotations, and a
/// `MetaEntity` that answers their keys. They point at each other, so they stay where they are.
/// Owned by the meta data, which builds it once; then immutable, so any thread may read it.
template <class Interface>
class MetaObject : public Interface {
 public:
  MetaObject(const MetaObject&) = delete;
  MetaObject& operator=(const MetaObject&) = delete;

  const SchluesselMenge& getSchluessel() const final { return entity_.getSchluessel(); }
  const std::string& getName() const final { return name_; }
  const std::string& getPfadName() const { return pfadName_; }

  const std::any& getWert(std::string_view schluessel) const override {
    return entity_.getWert(schluessel);
  }

  /// Only "Annotation" looks at its parameters.
  std::any getWertParams(std::string_view schluessel,
                         const ParameterListe& parameter) const override {
    return schluessel == keys::kAnnotation ? entity_.getAnnotation(parameter) : getWert(schluessel);
  }

 protected:
  MetaObject(const SchluesselKatalog& katalog, std::string_view name, std::string_view pfadName,
             AnnotationsTabelle annotationen)
      : entity_(katalog),
        name_(setProperty(keys::kName, name)),
        pfadName_(setProperty(keys::kPfadName, pfadName)) {
    if (!annotationen.empty()) setProperty(keys::kAnnotation, loadAnnotationTabelle(annotationen));
  }

  /// The stored value, which stays where it is until the key is set again.
  template <class T, class Wert>
  const T& setProperty(MetaKey<T> schluessel, Wert&& wert) {
    entity_.setWert(schluessel, std::forward<Wert>(wert));
    return getProperty(entity_, schluessel);
  }

 private:
  MetaEntity entity_;
  const std::string& name_;
  const std::string& pfadName_;
};

}  // namespace velmorrules_45_0
