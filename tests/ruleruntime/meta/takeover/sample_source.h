/*
 * Builds a small pair of data types for tests: `quelle`, whose fields lie under /Q, and `ziel`,
 * whose fields lie under /H. The object hands itself to `quelle` as provider and validator, so
 * keys asked of `quelle` come back here for descriptors, selections and checks. A test therefore
 * fills `deskriptoren` and `auswahl` first and then asks `quelle`. The two free functions below
 * write the parts of a descriptor from texts.
 */
#pragma once

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>

#include "ruleruntime/engine/interfaces.h"
#include "ruleruntime/engine/validierungs_modus.h"
#include "ruleruntime/meta/sample_tables.h"
#include "ruleruntime/meta/takeover/assignment_texts.h"
#include "ruleruntime/meta/takeover/zuordnungs_deskriptor.h"

namespace velmorrules_45_0 {

/// A source data type with the numbers /Q/s and /Q/t and the texts /Q/a and /Q/b, and its target
/// with the numbers y (of two digits) and z and the text n of six characters. A test gives it its
/// descriptors and what is chosen of each.
class SampleSource : public IZuordnungsProvider, public IVRValidator {
 public:
  /// Each value under the text of its identifier.
  using Werte = std::vector<std::pair<std::string, std::string>>;

  // Goes by the id alone, whatever the declarations hold. An id without an entry makes `at` throw
  // std::out_of_range, so a selection that a test did not foresee does not pass unnoticed.
  ZuordnungsAuswahl ermittleAuswahl(int deskriptorId, const InterneWerte& /*quellDaten*/,
                                    const InterneWerte& /*zielDaten*/) const override {
    return auswahl.at(deskriptorId);
  }
  // The span looks into the vector itself: adding a descriptor while one is in use may leave it
  // dangling.
  std::span<const ZuordnungsDeskriptor> getZuordnungsDeskriptoren() const override {
    return deskriptoren;
  }
  const IMetaDatenartVZApp& getQuellMetaDaten() const override { return quelle; }
  const IVRValidator& getQuellValidator() const override { return *this; }

  MOCK_METHOD(void, checkAll,
              (const IDaten&, const Applikationsbedingungen&, IErgebnis&, const ValidierungsModus&,
               ILogger&),
              (const, override));
  MOCK_METHOD(void, check,
              (const IDaten&, IdentifierMenge, const Applikationsbedingungen&, IErgebnis&,
               const ValidierungsModus&, ILogger&),
              (const, override));
  const IMetaDatenartVZApp& getMeta() const override { return quelle; }
  std::any getWert(std::string_view schluessel) const override {
    return quelle.getWert(schluessel);
  }

  std::vector<Texte> einfuelldaten(const Werte& quellWerte, const Werte& zielWerte = {}) const {
    std::vector<std::unique_ptr<IIdentifier>> felder;
    // The map has bare pointers as keys, so `felder` owns the clones of both maps until `consume`
    // has returned. Growth of the vector moves only the owners, not the identifiers.
    const auto toMap = [&](const Werte& werte) {
      WerteMap map;
      for (const auto& [feld, wert] : werte)
        map[felder.emplace_back(parseIdentifier(feld).clone()).get()] = wert;
      return map;
    };
    return consume(
        quelle.getWertParams("ZuordnungEinfuelldaten", {toMap(quellWerte), toMap(zielWerte)}));
  }

  static constexpr ZahlParameter kZahl{
      .vorzeichen = true, .nullErlaubt = true, .maxNachkommastellen = 2};
  // Static, so that a test can build a source data type from these fields without a SampleSource.
  static constexpr std::array<MetaFeldDeskriptor, 4> kQuellfelder = {
      {{.nummer = 0, .uniqueName = "s", .container = "/Q", .format = kZahl},
       {.nummer = 1, .uniqueName = "t", .container = "/Q", .format = kZahl},
       {.nummer = 2, .uniqueName = "a", .container = "/Q", .format = StringParameter{}},
       {.nummer = 3, .uniqueName = "b", .container = "/Q", .format = StringParameter{}}}};

  // Has to stay above `quelle`: members are initialised in the order of their declaration, and
  // `quelle` takes this one as its target.
  const MetaDatenartVZApp ziel =
      SampleTables{.felder = {{.nummer = 0,
                               .uniqueName = "y",
                               .container = "/H",
                               .format = ZahlParameter{.vorkommastellen = 2}},
                              {.nummer = 1, .uniqueName = "z", .container = "/H", .format = kZahl},
                              {.nummer = 2,
                               .uniqueName = "n",
                               .container = "/H",
                               .format = StringParameter{.maxLaenge = 6, .maxLaengeMeta = 6}}}}
          .build();
  // `this` is passed on while the two members below do not exist yet; they may be read only once
  // construction is over.
  const MetaDatenartVZApp quelle{
      {.datenart = "8", .vz = 2019, .referenzierteQuellfelder = "/Q/s[1,-1]"},
      ziel,
      this,
      kQuellfelder};
  std::vector<ZuordnungsDeskriptor> deskriptoren;
  std::map<int, ZuordnungsAuswahl> auswahl;
};

// `muster` may name several identifiers, separated by semicolons, as in "/Q/t[1,-1];/Q/s[1,-1]".
inline QuellEinheit einheit(std::string_view muster, int wiederholungsart) {
  return {parseIdentifierListe(muster), static_cast<Wiederholungsart>(wiederholungsart), 1};
}

/// A row of one entry.
inline ZuordnungsZeile nach(std::string_view ziele, ZuordnungsEintrag eintrag = {}) {
  // Replaces only the targets; what else the caller set in `eintrag` is kept.
  eintrag.zielIdentifier = parseInterneIdentifierListe(ziele);
  return {.eintraege = {eintrag}};
}

}  // namespace velmorrules_45_0
