#pragma once

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ruleruntime/meta/meta_entity.h"
#include "ruleruntime/meta/takeover/identifier_lists.h"

namespace velmorrules_45_0 {

/// A value and the field instances that are to receive it.
/// A plain value.
struct Zielwert {
  IdentifierListe ziele;
  std::string wert;
};

/// One assignment of data takeover: the source values that fed it and the values that it gives to
/// the target. It owns a copy of every identifier that it lists, and is immutable.
class MetaZuordnung final : public IMetaZuordnung {
 public:
  MetaZuordnung(const IdentifierListe& quellen, const std::vector<Zielwert>& zielwerte,
                bool benutzerEntscheidet, int gruppenId);

  /// Gives a value to the same field instance that it came from.
  MetaZuordnung(const IIdentifier& feld, const std::string& wert);

  const SchluesselMenge& getSchluessel() const override { return entity_.getSchluessel(); }
  const std::string& getName() const override { return entity_.getName(); }
  const std::any& getWert(std::string_view schluessel) const override {
    return entity_.getWert(schluessel);
  }

  const Quelleinheit& getQuelleinheit() const { return getProperty(entity_, keys::kQuelleinheit); }
  const Zieleinheit& getZieleinheit() const { return getProperty(entity_, keys::kZieleinheit); }

 private:
  MetaZuordnung(bool benutzerEntscheidet, int gruppenId);

  const IIdentifier* keep(const IIdentifier& identifier);
  std::vector<const IIdentifier*> keep(const IdentifierListe& liste);

  std::vector<std::unique_ptr<const IIdentifier>> identifier_;
  MetaEntity entity_;
};

using Zuordnungen = std::vector<std::unique_ptr<const MetaZuordnung>>;

/// The first target of the only value; null when there are more values or none.
const IIdentifier* einzigesZiel(const Zieleinheit& zieleinheit);

/// The only value; empty when there are more or none.
std::string einzigerWert(const Zieleinheit& zieleinheit);

}  // namespace velmorrules_45_0
