#pragma once

#include <initializer_list>
#include <string_view>

#include "ruleruntime/engine/formal/engine_fehler.h"
#include "ruleruntime/values/formal_messages.h"
#include "ruleruntime/values/validation_logger.h"

namespace velmorrules_45_0 {

class ValidationContext;

/// Files the formal errors of one run, unless its mode asks for hints or infos only.
/// Belongs to that run; not thread-safe.
class FormalErrorReporter {
 public:
  FormalErrorReporter(const ValidationContext& kontext, const ValidationLogger& logger)
      : kontext_(kontext), logger_(logger) {}

  bool isFehlerMeldungAktiv() const;

  /// `vorlage` is the message with "<fieldName>" still to be filled in.
  void meldeFormalenFehler(IErgebnis& ergebnis, const IIdentifier& feld, std::string_view fehlerKey,
                           std::string_view vorlage, Fehlerkategorie fehlerkategorie) const {
    melde(ergebnis, feld, fehlerKey, vorlage, fehlerkategorie, true);
  }

  /// Files the error's own template, with `ersetzungen` filled in.
  void meldeWertFehler(IErgebnis& ergebnis, const IIdentifier& feld, const EngineFehler& fehler,
                       std::initializer_list<Ersetzung> ersetzungen = {}) const;

 private:
  void melde(IErgebnis& ergebnis, const IIdentifier& feld, std::string_view fehlerKey,
             std::string_view vorlage, Fehlerkategorie fehlerkategorie, bool mitInfoZeile) const;

  const ValidationContext& kontext_;
  const ValidationLogger& logger_;
};

}  // namespace velmorrules_45_0
