#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "ruleruntime/values/formal_errors.h"
#include "ruleruntime/values/formats/check_context.h"
#include "ruleruntime/verifiers/verifier.h"

namespace velmorrules_45_0 {

/// Hands out the verifiers of the thirteen predefined field types.
class FeldtypVordefiniertFactory {
 public:
  /// Throws `std::runtime_error` for a name that is not exactly one of theirs.
  static const IFeldtypVordefiniert& getVerifier(std::string_view typName);
};

/// How far the check of one value has come.
/// A plain value.
struct FeldtypPruefung {
  /// Whether the verifier ran: then `fehlerId` is its answer and nothing is reported yet. Otherwise
  /// `ergebnis` is final.
  bool geprueft = false;
  int fehlerId = VerifierId::kGueltig;
  PruefErgebnis ergebnis = PruefErgebnis::kFehler;
};

/// One predefined field type by its name. Any name may be given; an unknown one makes every
/// operation but `konvertiere` throw `std::runtime_error`. Immutable.
class VordefinierterFeldtyp {
 public:
  explicit VordefinierterFeldtyp(std::string typName) : typName_(std::move(typName)) {}

  const std::string& getTypName() const { return typName_; }

  /// The key under which a verifier's error id is reported.
  std::string_view getFehlerSchluessel(int fehlerId) const;

  /// Asks the verifier about a stored value.
  FeldtypPruefung verify(std::string_view wert, const IDefdatenSteuernummer* defdaten) const;

  /// Asks the verifier about the context's value, after reading its screen form where the display
  /// settings say so. A screen form that cannot be read is reported here. With the wording of a
  /// source data type, the types that need tax-office data pass unseen.
  FeldtypPruefung validiere(const FormatPruefKontext& kontext) const;

  /// Changes only tax numbers and file numbers, and only where the display settings say so.
  KonvertierterWert konvertiere(std::string_view wert, const DarstellungsKonfiguration& darstellung,
                                bool zurDarstellung, const IDefdatenSteuernummer* defdaten) const;

 private:
  std::string typName_;
};

}  // namespace velmorrules_45_0
