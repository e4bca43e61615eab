#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "ruleruntime/engine/addresses/identifiers.h"
#include "ruleruntime/values/meta_data_validierung.h"

namespace velmorrules_45_0 {

/// Numbers the USBs of one validation 1, 2, 3, ... in the order they are first met, so that rules
/// iterate without gaps. In a data type with USB index fields it numbers their values instead, and
/// translates per field and form instance. Belongs to one run; not thread-safe.
class FieldIndexRegistry {
 public:
  explicit FieldIndexRegistry(const IMetaDataValidierung& meta);

  /// Notes a stored value of a form with USB, under its declared USB. Throws
  /// `boost::bad_lexical_cast` when the value of a USB index field is no number.
  void registriereUsb(const RtInternalIdentifier& id, std::string_view wert);

  /// The run's number for a declared USB, assigned on first sight. Without USB index fields this is
  /// all that `registriereUsb` and `toInternalUsb` do for a value of a form with USB.
  int intern(int declared);

  /// The run's number for the declared USB of `id`. `kNoUsb`, `kAnyIndex` and the USB of a form
  /// without USB pass unchanged.
  int toInternalUsb(const RtInternalIdentifier& id);

  /// The instances under the run's numbers, without text and semantic part.
  std::set<RtInternalIdentifier> toInternalUsbSet(const std::set<RtInternalIdentifier>& instanzen);

  /// The declared USB; 1 for a number that was never given.
  int toExternalUsb(const RtInternalIdentifier& id) const;

  /// The declared USB, or the value of the USB index field, behind one of the run's numbers.
  std::optional<int> findExtern(int intern) const;

  /// `findExtern` in decimal; "0" when there is none.
  std::string getExternalUsbText(int intern) const;

  /// Whether the USB index fields are ambiguous or missing.
  bool hasUsbIndexKonflikt() const { return usbIndexKonflikt_; }

  using Numbers = std::unordered_map<int, int>;
  const Numbers& getInternNachExtern() const { return global_.internNachExtern; }
  const Numbers& getExternNachIntern() const { return global_.externNachIntern; }

 private:
  struct Translation {
    void add(int intern, int declared);

    Numbers internNachExtern;
    Numbers externNachIntern;
  };

  std::string schluessel(const RtInternalIdentifier& id, int lfdNr) const;

  const IMetaDataValidierung& meta_;
  bool proSchluessel_;
  Translation global_;
  std::map<std::string, Translation> jeSchluessel_;
  int zaehler_ = 0;
  bool usbIndexKonflikt_ = false;
};

}  // namespace velmorrules_45_0
