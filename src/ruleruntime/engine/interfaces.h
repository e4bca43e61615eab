#pragma once

#include <any>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "ruleruntime/values/daten.h"
#include "ruleruntime/values/ergebnis.h"
#include "ruleruntime/values/logger.h"

// What the caller of a validation, the engine and the rules of a data type know of each other.
// Every argument is borrowed for the length of the call.

namespace velmorrules_45_0 {

class IMetaDatenartVZApp;
class MainValidatorController;
class RtInternalIdentifier;
struct ValidierungsModus;

/// A condition that the caller of a validation hands in and that a rule may ask for by name.
class IApplikationsBed {
 public:
  virtual ~IApplikationsBed() = default;

  /// Whether the condition holds for a field instance. `relevanteFelder` are those of a partial
  /// validation, `fehlerhafteFelder` those that failed the formal check.
  virtual bool isErfuellt(const IDaten& daten, const IIdentifier& feld,
                          IdentifierMenge relevanteFelder, IdentifierMenge fehlerhafteFelder,
                          ILogger& logger) = 0;
};

/// The caller's conditions by name; it keeps their ownership.
using Applikationsbedingungen = std::map<std::string, IApplikationsBed*, std::less<>>;

/// The entry to the validation of one data type. Any number of threads may call it at once.
class IVRValidator {
 public:
  virtual ~IVRValidator() = default;

  /// Checks every value formally and then, as `modus` asks, runs the rules. An exception of the run
  /// is logged and passed on; `ergebnis` keeps what was filed until then.
  virtual void checkAll(const IDaten& daten, const Applikationsbedingungen& applikationsbedingungen,
                        IErgebnis& ergebnis, const ValidierungsModus& modus,
                        ILogger& logger) const = 0;

  /// Like `checkAll`, for the changed fields (or containers) and the rules that depend on them.
  virtual void check(const IDaten& daten, IdentifierMenge geaenderteFelder,
                     const Applikationsbedingungen& applikationsbedingungen, IErgebnis& ergebnis,
                     const ValidierungsModus& modus, ILogger& logger) const = 0;

  /// The data type's meta data, which lives as long as the validator.
  virtual const IMetaDatenartVZApp& getMeta() const = 0;

  /// A constant of the data type, such as "VZ". Throws `std::runtime_error` for an unknown key.
  virtual std::any getWert(std::string_view schluessel) const = 0;
};

/// Per unique name of a changed field, its changed instances merged into one pattern.
using RelevanzTabelle = std::map<std::string, RtInternalIdentifier>;

/// The rule dispatcher of a data type, which the engine calls after the formal check.
class IValidatorIntern {
 public:
  virtual ~IValidatorIntern() = default;

  /// Called once, right before `validiere`.
  virtual void initialisiere(MainValidatorController& controller) const = 0;

  /// Runs every rule of the mode's `regelart`.
  virtual void validiere(MainValidatorController& controller,
                         const ValidierungsModus& modus) const = 0;

  /// Runs the rules of the mode's `regelart` whose error field stands in the table.
  virtual void validiereTeil(MainValidatorController& controller, const ValidierungsModus& modus,
                             const RelevanzTabelle& relevanzTabelle) const = 0;
};

/// A dispatcher without rules, with which the formal check runs alone.
class ValidatorInternDummy final : public IValidatorIntern {
 public:
  void initialisiere(MainValidatorController& /*controller*/) const override {}
  void validiere(MainValidatorController& /*controller*/,
                 const ValidierungsModus& /*modus*/) const override {}
  void validiereTeil(MainValidatorController& /*controller*/, const ValidierungsModus& /*modus*/,
                     const RelevanzTabelle& /*relevanzTabelle*/) const override {}
};

/// Runs, in a partial validation, the rules of one `Regelart` that belong to one field.
class ITeilValidierungChecker {
 public:
  virtual ~ITeilValidierungChecker() = default;

  /// `feldNummer` is the error field's internal number; an index of 0 stands for any.
  virtual void check(MainValidatorController& controller, int feldNummer,
                     std::span<const int> indizes) const = 0;
};

}  // namespace velmorrules_45_0
