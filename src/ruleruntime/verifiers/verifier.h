#pragma once

#include <string>
#include <string_view>

#include "ruleruntime/values/tax_office_data.h"
#include "ruleruntime/values/text.h"
#include "ruleruntime/values/verifier_ids.h"

namespace velmorrules_45_0 {

/// A converted value; after a failure the value unchanged, with the reason.
/// A plain value.
struct KonvertierterWert {
  std::string wert;
  std::string fehlertext = {};

  bool isErfolgreich() const { return isNullOrEmpty(fehlertext); }
};

/// Checks the values of one predefined field type, and converts them between the stored form and
/// the screen form where the two differ. Has no state; any thread may call it.
///
/// `defdaten` may be null. A bad value of any length or bytes gets an id: exceptions come only from
/// missing or broken tax-office data and from screen forms that do not name their federal state.
class IFeldtypVordefiniert {
 public:
  virtual ~IFeldtypVordefiniert() = default;

  /// The `VerifierId` of the first fault of a stored value, or `kGueltig`.
  virtual int verify(std::string_view wert, const IDefdatenSteuernummer* defdaten) const = 0;

  /// From the screen form to the stored form, which is not yet verified.
  virtual KonvertierterWert convertFromOberflaeche(
      std::string_view wert, const IDefdatenSteuernummer* /*defdaten*/) const {
    return {std::string(wert)};
  }

  /// From the stored form to the screen form.
  virtual KonvertierterWert convertToOberflaeche(std::string_view wert,
                                                 const IDefdatenSteuernummer* /*defdaten*/) const {
    return {std::string(wert)};
  }
};

/// Gives a verifier its process-wide instance.
template <class Derived>
class Verifier : public IFeldtypVordefiniert {
 public:
  static const IFeldtypVordefiniert& getInstance() {
    static const Derived instance;
    return instance;
  }
};

}  // namespace velmorrules_45_0
