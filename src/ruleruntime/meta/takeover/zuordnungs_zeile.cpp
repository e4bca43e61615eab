#include "ruleruntime/meta/takeover/zuordnungs_zeile.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "ruleruntime/meta/takeover/value_texts.h"
#include "ruleruntime/values/rational_number.h"
#include "ruleruntime/values/string_map.h"
#include "ruleruntime/values/text.h"

namespace velmorrules_45_0 {
namespace {

IdentifierListe instanziiereZiele(const ZuordnungsEintrag& eintrag, int zielWiederholung) {
  IdentifierListe ziele;
  for (const RtInternalIdentifier& muster : eintrag.zielIdentifier) {
    IndexVector indizes = muster.getIndizes();
    int* offen = std::ranges::find(indizes, kIndexFromState);
    if (offen != indizes.end()) *offen = zielWiederholung;
    ziele.emplace_back(muster.getName(), std::move(indizes), muster.getUsb());
  }
  return ziele;
}

bool istUnveraendert(const Zielwert& zielwert, const InterneWerte& zielDaten) {
  return findOr(zielDaten, alsIntern(zielwert.ziele.at(0)), "") == zielwert.wert;
}

}  // namespace

bool IfCondition::isErfuellt(std::string_view wert) const {
  const RationalNumber links(wert);
  const RationalNumber rechts(vergleichswert);
  switch (vergleichsart) {
    case Vergleichsart::kGroesser:
      return links > rechts;
    case Vergleichsart::kGroesserGleich:
      return links >= rechts;
    case Vergleichsart::kKleiner:
      return links < rechts;
    case Vergleichsart::kKleinerGleich:
      return links <= rechts;
    case Vergleichsart::kGleich:
      return links == rechts;
    case Vergleichsart::kUngleich:
      return links != rechts;
    default:
      return true;
  }
}

std::string ZuordnungsEintrag::berechneZielwert(const Quellwert& quellwert,
                                                const Datenarten& datenarten) const {
  const std::string& wert = quellwert.wert;
  if (isNullOrEmpty(wert)) return wert;
  if (!bedingung.isErfuellt(wert)) return {};

  const IMetaFeld& ziel = findeMetaFeld(zielIdentifier.at(0).getName(), datenarten.zielMeta);
  if (quellwert.zusammengesetzt) return kuerzeAufMaxLaenge(wert, ziel);

  const IMetaFeld& quelle = findeMetaFeld(quellwert.quellen.at(0).getName(), datenarten.quellMeta);
  try {
    return std::any_cast<std::string>(quelle.getWertParams(
        keys::kWertTransformation, {wert, &ziel, toStringKonvertierungsart(konvertierung.getArt()),
                                    konvertierung.getWert(), negativAufNull}));
  } catch (const std::runtime_error&) {
    if (fehlerIgnorieren) return {};
    throw;
  }
}

ZuordnungsZeile ZuordnungsZeile::ausTabelle(std::span<const ZuordnungsEintrag> tabelle,
                                            bool benutzerEntscheidet) {
  const auto ende = std::ranges::find(tabelle, false, &ZuordnungsEintrag::gueltig);
  return {.eintraege = {tabelle.begin(), ende}, .benutzerEntscheidet = benutzerEntscheidet};
}

std::vector<Zielwert> ZuordnungsZeile::erzeugeZieleinheit(const Quellwert& quellwert,
                                                          const Datenarten& datenarten,
                                                          int zielWiederholung,
                                                          const InterneWerte& zielDaten) const {
  std::vector<Zielwert> zielwerte;
  for (const ZuordnungsEintrag& eintrag : eintraege) {
    Zielwert zielwert{.ziele = instanziiereZiele(eintrag, zielWiederholung),
                      .wert = eintrag.berechneZielwert(quellwert, datenarten)};
    if (eintrag.nurBeiAenderung && istUnveraendert(zielwert, zielDaten)) continue;
    zielwerte.push_back(std::move(zielwert));
  }
  return zielwerte;
}

}  // namespace velmorrules_45_0
