#pragma once

#include <any>
#include <atomic>
#include <memory>
#include <mutex>
#include <string_view>

#include "ruleruntime/engine/interfaces.h"
#include "ruleruntime/rules/datenart.h"
#include "ruleruntime/rules/datenart_meta.h"
#include "ruleruntime/rules/rule_table.h"

namespace velmorrules_45_0 {

/// The entry to the validation of a data type. It builds the meta data and the rules on first use,
/// once; a build that throws, for lack of memory say, is tried again on the next call. `getWert`
/// needs neither. Whoever creates it owns it, and any number of threads may call it at once. The
/// data type's tables must outlive it.
class DatenartValidator : public IVRValidator {
 public:
  explicit DatenartValidator(const Datenart& datenart);
  ~DatenartValidator() override;

  void checkAll(const IDaten& daten, const Applikationsbedingungen& applikationsbedingungen,
                IErgebnis& ergebnis, const ValidierungsModus& modus,
                ILogger& logger) const override;

  void check(const IDaten& daten, IdentifierMenge geaenderteFelder,
             const Applikationsbedingungen& applikationsbedingungen, IErgebnis& ergebnis,
             const ValidierungsModus& modus, ILogger& logger) const override;

  const DatenartMeta& getMeta() const override;

  /// A text is held as `std::string`, "Dezimaltrenner" as `char`, "MaxAnzahlUSB" as `long` and a
  /// switch as `bool`. "AppVersion" holds nothing when it is empty.
  std::any getWert(std::string_view schluessel) const override;

  const RuleTable& getRules() const;

 private:
  struct Gebaut;

  const Gebaut& gebaut() const;

  const Datenart& datenart_;
  mutable std::mutex bauen_;
  mutable std::unique_ptr<const Gebaut> gebaut_;
  /// `gebaut_` once it is whole.
  mutable std::atomic<const Gebaut*> fertig_ = nullptr;
};

}  // namespace velmorrules_45_0
