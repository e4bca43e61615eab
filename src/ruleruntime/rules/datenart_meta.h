#pragma once

#include <any>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ruleruntime/engine/addresses/identifier_pattern.h"
#include "ruleruntime/meta/descriptors.h"
#include "ruleruntime/meta/meta_datenart.h"
#include "ruleruntime/rules/datenart.h"

namespace velmorrules_45_0 {

/// The meta data of a data type: its tables, the characters that it allows and the fields that are
/// mandatory only beside others. Whoever builds it owns it; it is immutable, so any thread may read
/// it. The data type's tables must outlive it.
class DatenartMeta : public IMetaDatenartVZApp {
 public:
  /// Without the rules' entries it describes the fields, but cannot validate.
  explicit DatenartMeta(const Datenart& datenart, std::span<const MetaRegelDeskriptor> regeln = {});

  const SchluesselMenge& getSchluessel() const override { return root_.getSchluessel(); }
  const std::string& getName() const override { return root_.getName(); }
  const std::any& getWert(std::string_view schluessel) const override {
    return root_.getWert(schluessel);
  }
  std::any getWertParams(std::string_view schluessel,
                         const ParameterListe& parameter) const override {
    return root_.getWertParams(schluessel, parameter);
  }
  bool isGeneriert() const override { return true; }

  const IMetaDataValidierung& getMetaDataValidierung() const {
    return root_.getMetaDataValidierung();
  }

 private:
  MetaDatenartVZApp root_;
};

/// Reads patterns separated by ";", skipping empty ones.
std::vector<IdentifierPattern> parseIdentifierPatternListe(std::string_view text);

}  // namespace velmorrules_45_0
