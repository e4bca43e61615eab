#pragma once

#include <set>

#include "ruleruntime/engine/formal/formal_check.h"
#include "ruleruntime/engine/interfaces.h"
#include "ruleruntime/engine/store/validation_context.h"
#include "ruleruntime/engine/validierungs_modus.h"
#include "ruleruntime/values/validation_logger.h"

namespace velmorrules_45_0 {

/// One validation: the formal check and then, as the mode asks, the rules. It owns all that the run
/// builds and borrows the rest. It runs once, on one thread, and catches nothing.
class CheckCommand {
 public:
  /// Throws `UngueltigeDarstellungsInformationException` for the mode's display settings.
  CheckCommand(const IValidatorIntern& regelDispatcher, ValidierungsModus modus,
               const IMetaDataValidierung& meta, ILogger& logger);

  /// The formal check alone, whatever the mode's `pruefungsart`.
  void checkFormal(const IDaten& daten, IErgebnis& ergebnis);

  /// Every value and every rule.
  void checkAll(const IDaten& daten, const Applikationsbedingungen& applikationsbedingungen,
                IErgebnis& ergebnis);

  /// The changed fields or containers, and the rules that report on them. When none of them is
  /// known, every value is checked formally and no rule runs.
  void checkTeil(const IDaten& daten, IdentifierMenge geaenderteFelder,
                 const Applikationsbedingungen& applikationsbedingungen, IErgebnis& ergebnis);

 private:
  void runAlleRegeln(IErgebnis& ergebnis);
  void runTeilRegeln(IdentifierMenge geaenderteFelder, IErgebnis& ergebnis);
  bool isRegelpruefungNoetig(const FormalCheckSummary& formal, const IErgebnis& ergebnis) const;

  const IValidatorIntern& regelDispatcher_;
  const IMetaDataValidierung& meta_;
  const ValidationLogger logger_;
  const ValidierungsModus modus_;
  const DarstellungsKonfiguration darstellung_;
  ValidationContext kontext_;
};

/// The name under which a data type's validator knows the command.
using ValidationCommand = CheckCommand;

}  // namespace velmorrules_45_0
