#pragma once

#include <any>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ruleruntime/values/formats/format_definition.h"

namespace velmorrules_45_0 {

/// What all formats share: their type, and the attributes that their constructors set.
/// Owned by its field's meta object; immutable, so any thread may use it.
class FormatDefinitionBase : public IFormatDefinition {
 public:
  const std::any& getAttribut(std::string_view key) const final {
    for (const auto& [name, wert] : attribute_) {
      if (name == key) return wert;
    }
    return none_;
  }

  FormatTyp getTyp() const final { return typ_; }

 protected:
  FormatDefinitionBase(FormatTyp typ, std::string_view feldtypName) : typ_(typ) {
    setTextAttribut(attribut::kFeldtyp, feldtypName);
  }

  /// Requires a key from `attribut` that is not set yet.
  void setAttribut(std::string_view key, std::any wert) {
    attribute_.emplace_back(key, std::move(wert));
  }

  void setTextAttribut(std::string_view key, std::string_view text) {
    setAttribut(key, std::string(text));
  }

  void setLaengenAttribute(int minLaenge, int maxLaenge) {
    setAttribut(attribut::kMinLaenge, minLaenge);
    setAttribut(attribut::kMaxLaenge, maxLaenge);
  }

  /// The answer of `vergleiche` for two things that `<` orders.
  template <class T>
  static int order(const T& a, const T& b) {
    if (a < b) return -1;
    return b < a ? 1 : 0;
  }

 private:
  FormatTyp typ_;
  std::vector<std::pair<std::string_view, std::any>> attribute_;
  std::any none_;
};

}  // namespace velmorrules_45_0
