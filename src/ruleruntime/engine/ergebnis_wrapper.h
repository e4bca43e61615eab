#pragma once

#include <string>
#include <vector>

#include "ruleruntime/engine/addresses/identifiers.h"
#include "ruleruntime/values/ergebnis.h"

namespace velmorrules_45_0 {

/// A finding as `ErgebnisWrapper` keeps it.
/// A plain value.
struct AufgezeichnetesErgebnis {
  std::string regelName;
  std::string regelId;
  RtExternalIdentifier feld;
  std::string meldung;
  Fehlerkategorie fehlerkategorie;
  Meldungsart meldungsart;
};

/// Keeps a copy of every finding on its way to a borrowed sink, also of those that the sink drops.
/// Belongs to one validation; not thread-safe.
class ErgebnisWrapper final : public IErgebnis {
 public:
  explicit ErgebnisWrapper(IErgebnis& inner) : inner_(inner) {}

  void addInfo(const Befund& befund) override;
  void addHinweis(const Befund& befund) override;
  void addFehler(const Befund& befund) override;

  int getAnzahl(Fehlerkategorie fehlerkategorie) const override {
    return inner_.getAnzahl(fehlerkategorie);
  }

  /// In the order of the reports.
  const std::vector<AufgezeichnetesErgebnis>& getAufzeichnung() const { return aufzeichnung_; }

 private:
  void record(Meldungsart meldungsart, const Befund& befund);

  IErgebnis& inner_;
  std::vector<AufgezeichnetesErgebnis> aufzeichnung_;
};

}  // namespace velmorrules_45_0
