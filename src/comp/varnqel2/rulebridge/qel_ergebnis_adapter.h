#pragma once

#include <string>
#include <string_view>

#include "comp/varnqel2/model/qel_erkl_daten.h"
#include "comp/varnqel2/steps/vorgangs_ergebnis.h"
#include "ruleruntime/values/ergebnis.h"
#include "ruleruntime/values/meta_keys.h"
#include "ruleruntime/values/string_map.h"
#include "varnapi/request_options.h"

namespace varn::qel2 {

/// Files the rule runtime's errors and hints about one data block in the result, each with all that
/// locates its field on the form, and counts them. Borrows what it is given for one validation.
/// Belongs to that validation; not thread-safe.
class QelErgebnisAdapter final : public velmorrules_45_0::IErgebnis {
 public:
  /// `werte` supplies the values of index fields: `daten` itself, or a view of it.
  QelErgebnisAdapter(const RequestOptions& options, const QELDaten& daten,
                     const velmorrules_45_0::IDaten& werte,
                     const velmorrules_45_0::IMetaDatenartVZApp& meta, VorgangsErgebnis& ergebnis);

  /// The result document has no place for infos.
  void addInfo(const velmorrules_45_0::Befund& /*befund*/) override {}

  void addHinweis(const velmorrules_45_0::Befund& befund) override;

  /// In a test case it drops the error that an identification number is one for tests.
  void addFehler(const velmorrules_45_0::Befund& befund) override;

  /// As the forms without `zusatztext`, which this sink does not keep.
  void addHinweis(const velmorrules_45_0::Befund& befund, std::string_view /*zusatztext*/) {
    addHinweis(befund);
  }
  void addFehler(const velmorrules_45_0::Befund& befund, std::string_view /*zusatztext*/) {
    addFehler(befund);
  }

  /// Errors only.
  int getAnzahl(velmorrules_45_0::Fehlerkategorie fehlerkategorie) const override;
  int getAnzahlHinweise() const { return hinweise_; }

 private:
  /// What the findings on all instances of a field share.
  struct FeldInfo {
    std::string vordruckZeilennummer;
    velmorrules_45_0::MetaFeldListe indexFelder;
  };

  ErgebnisMeldung buildErgebnisMeldung(const velmorrules_45_0::Befund& befund);
  const FeldInfo& getFeldInfo(const std::string& path);

  const QELDaten& daten_;
  /// Null when the block is no declaration.
  const QELErklDaten* erklaerung_;
  const velmorrules_45_0::IDaten& werte_;
  const velmorrules_45_0::IMetaDatenartVZApp& meta_;
  VorgangsErgebnis& ergebnis_;
  bool pfadDV_;
  bool testfall_;
  velmorrules_45_0::StringMap<FeldInfo> feldInfos_;
  int hinweise_ = 0;
  int auslassungsFehler_ = 0;
  int wertFehler_ = 0;
};

}  // namespace varn::qel2
