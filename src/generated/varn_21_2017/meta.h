#pragma once

#include <any>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ruleruntime/engine/addresses/identifier_pattern.h"
#include "ruleruntime/meta/descriptors.h"
#include "ruleruntime/meta/meta_datenart.h"

namespace varn_21_2017 {

/// The meta data of this data type: its tables, the characters that it allows and the fields that
/// are mandatory only beside others. Immutable, so any thread may read it.
class Meta_varn_21_2017 final : public velmorrules_45_0::IMetaDatenartVZApp {
 public:
  /// The process-wide root, with the rules of the rule table; built on first use.
  static const Meta_varn_21_2017& getInstance();

  /// A root of its own. Without the rules' entries it describes the fields, but cannot validate.
  explicit Meta_varn_21_2017(std::span<const velmorrules_45_0::MetaRegelDeskriptor> regeln = {});

  const velmorrules_45_0::SchluesselMenge& getSchluessel() const override {
    return root_.getSchluessel();
  }
  const std::string& getName() const override { return root_.getName(); }
  const std::any& getWert(std::string_view schluessel) const override {
    return root_.getWert(schluessel);
  }
  std::any getWertParams(std::string_view schluessel,
                         const velmorrules_45_0::ParameterListe& parameter) const override {
    return root_.getWertParams(schluessel, parameter);
  }
  bool isGeneriert() const override { return true; }

  const velmorrules_45_0::IMetaDataValidierung& getMetaDataValidierung() const {
    return root_.getMetaDataValidierung();
  }

 private:
  velmorrules_45_0::MetaDatenartVZApp root_;
};

/// Reads patterns separated by ";", skipping empty ones.
std::vector<velmorrules_45_0::IdentifierPattern> parseIdentifierPatternListe(std::string_view text);

}  // namespace varn_21_2017
