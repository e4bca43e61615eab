#pragma once

#include <optional>

#include "ruleruntime/engine/ergebnis_wrapper.h"
#include "ruleruntime/engine/interfaces.h"

namespace velmorrules_45_0 {

class IMetaDataValidierung;

/// What went into one validation. It only borrows.
/// Lives as long as its validation, on that validation's thread.
struct Testfall {
  const IDaten& daten;
  /// None for a full validation.
  std::optional<IdentifierMenge> geaenderteFelder;
  const Applikationsbedingungen& applikationsbedingungen;
  const ValidierungsModus& modus;
  const IMetaDataValidierung& meta;
};

/// When debug is enabled, logs a validation as one line of XML: its inputs (the addresses of the
/// values, never the values) and its findings. If that fails, it logs a fixed text instead.
void writeTestfallDump(const Testfall& testfall, const ErgebnisWrapper& ergebnisse,
                       ILogger& logger);

/// Records the findings of a validation and writes its dump at the end of the scope, also when an
/// exception ends it.
/// Belongs to one validation; not thread-safe.
class TestfallDumpScope {
 public:
  TestfallDumpScope(const Testfall& testfall, IErgebnis& ergebnis, ILogger& logger)
      : testfall_(testfall), wrapper_(ergebnis), logger_(logger) {}
  ~TestfallDumpScope();

  TestfallDumpScope(const TestfallDumpScope&) = delete;
  TestfallDumpScope& operator=(const TestfallDumpScope&) = delete;

  /// The sink to validate into, in place of the caller's.
  IErgebnis& getErgebnis() { return wrapper_; }

 private:
  Testfall testfall_;
  ErgebnisWrapper wrapper_;
  ILogger& logger_;
};

}  // namespace velmorrules_45_0
