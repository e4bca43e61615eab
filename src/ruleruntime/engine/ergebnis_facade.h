#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ruleruntime/engine/addresses/identifiers.h"
#include "ruleruntime/values/ergebnis.h"

namespace velmorrules_45_0 {

/// A finding as `ErgebnisFacade` keeps it.
/// A plain value.
struct ErgebnisEintrag {
  std::string regelId;
  Meldungsart meldungsart;  ///< An info is kept as a hint.
  std::string regelName;
  std::string meldung;
  RtInternalIdentifier feldIdentifier;  ///< With the name as it was reported.
  Fehlerkategorie fehlerkategorie;
};

/// A result sink that keeps every finding, in order of arrival. Not thread-safe.
class ErgebnisFacade final : public IErgebnis {
 public:
  void addInfo(const Befund& befund) override { add(Meldungsart::kHinweis, befund); }
  void addHinweis(const Befund& befund) override { add(Meldungsart::kHinweis, befund); }
  void addFehler(const Befund& befund) override { add(Meldungsart::kFehler, befund); }

  int getAnzahl(Fehlerkategorie fehlerkategorie) const override {
    return getAnzahlFuer({}, fehlerkategorie);
  }

  /// Counts errors, hints and infos alike, whatever the `name`.
  int getAnzahlFuer(std::string_view name, Fehlerkategorie fehlerkategorie) const;

  const std::vector<ErgebnisEintrag>& getEintraege() const { return eintraege_; }

 private:
  void add(Meldungsart meldungsart, const Befund& befund);

  std::vector<ErgebnisEintrag> eintraege_;
};

}  // namespace velmorrules_45_0
