#pragma once

#include <any>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "comp/varnqel2/model/qel_identifier.h"
#include "ruleruntime/engine/interfaces.h"
#include "ruleruntime/engine/validierungs_modus.h"
#include "support/fake_meta_root.h"

namespace test_support {

/// A data type whose meta data, constants and rules a test supplies. It keeps what its last
/// validation was given.
class FakeValidator : public velmorrules_45_0::IVRValidator {
 public:
  using Applikationsbedingungen = velmorrules_45_0::Applikationsbedingungen;

  void checkAll(const velmorrules_45_0::IDaten& daten, const Applikationsbedingungen& bedingungen,
                velmorrules_45_0::IErgebnis& ergebnis,
                const velmorrules_45_0::ValidierungsModus& modus,
                velmorrules_45_0::ILogger& /*logger*/) const override {
    last = {&daten, bedingungen, modus, std::nullopt};
    if (rules) rules(ergebnis);
  }

  void check(const velmorrules_45_0::IDaten& daten, velmorrules_45_0::IdentifierMenge geaendert,
             const Applikationsbedingungen& bedingungen, velmorrules_45_0::IErgebnis& ergebnis,
             const velmorrules_45_0::ValidierungsModus& modus,
             velmorrules_45_0::ILogger& logger) const override {
    checkAll(daten, bedingungen, ergebnis, modus, logger);
    last->geaendert.emplace();
    for (const auto* id : geaendert) last->geaendert->emplace_back(*id);
  }

  const FakeMetaRoot& getMeta() const override { return meta; }

  std::any getWert(std::string_view schluessel) const override {
    const auto found = werte.find(schluessel);
    return found != werte.end() ? found->second : std::any();
  }

  struct Call {
    const velmorrules_45_0::IDaten* daten;
    Applikationsbedingungen bedingungen;
    velmorrules_45_0::ValidierungsModus modus;
    /// None for a full validation.
    std::optional<std::vector<varn::qel2::QELIdentifier>> geaendert;
  };

  FakeMetaRoot meta;
  std::map<std::string, std::any, std::less<>> werte;
  std::function<void(velmorrules_45_0::IErgebnis&)> rules;
  mutable std::optional<Call> last;
};

}  // namespace test_support
