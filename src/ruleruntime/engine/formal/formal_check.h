#pragma once

#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "ruleruntime/engine/formal/checked_values.h"
#include "ruleruntime/engine/formal/formal_error_reporter.h"
#include "ruleruntime/engine/formal/legal_char_tester.h"
#include "ruleruntime/engine/store/validation_context.h"

namespace velmorrules_45_0 {

/// What the formal check has counted, for the run to decide how to go on.
/// A plain value.
struct FormalCheckSummary {
  /// The test identification numbers, which are reported but kept like valid values.
  int testIdNrTreffer = 0;
  /// The highest maximum USB of the forms that took part; none when no form with USB did.
  std::optional<int> hoechsterMaxUsb;
};

/// Holds every value of the context's data against the meta data of its field. A value gets one
/// finding at most; one that passes is stored in the context, where the rules read it.
/// Belongs to one run; not thread-safe.
class FormalCheck {
 public:
  /// `relevante` are the only instances whose values are checked; none means all.
  static FormalCheckSummary run(ValidationContext& kontext, const ValidationLogger& logger,
                                const std::set<RtInternalIdentifier>& relevante,
                                IErgebnis& ergebnis);

 private:
  /// The meta data of a field, looked up once for all of its values.
  struct Feld {
    FieldName name;
    std::span<const int> maxIndizes;
    int maxUsb;
    const IFormatDefinition* format;
    bool ohneWertPruefung;
    bool ohneZeichenPruefung;
  };

  FormalCheck(ValidationContext& kontext, const ValidationLogger& logger,
              const std::set<RtInternalIdentifier>& relevante, IErgebnis& ergebnis);

  void pruefeAlleWerte();
  std::optional<Feld> findFeld(std::string_view pfad) const;
  void pruefeContainer(const IIdentifier& id, std::string_view wert);
  void pruefeFeld(const Feld& feld, const IIdentifier& id, std::string_view wert);
  bool pruefeAdresse(const Feld& feld, const IIdentifier& id);
  bool isRelevant(const Feld& feld, const IIdentifier& id) const;
  PruefErgebnis pruefeWert(const Feld& feld, const IIdentifier& id, std::string_view wert) const;
  PruefErgebnis reject(const IIdentifier& id, const EngineFehler& fehler) const;
  void meldeUnbekannteFelder() const;

  ValidationContext& kontext_;
  const IMetaDataValidierung& meta_;
  const ValidationLogger& logger_;
  IErgebnis& ergebnis_;
  const FormalErrorReporter reporter_;
  const LegalCharTester zeichenTester_;
  const InstancePatterns relevanzMap_;
  const bool traceEnabled_;
  const bool nurPruefen_;
  const bool quonTexte_;
  CheckedValues werte_;
  FormalCheckSummary summary_;
};

}  // namespace velmorrules_45_0
