#include "ruleruntime/meta/takeover/zuordnungs_sammler.h"

#include <set>
#include <utility>

#include "ruleruntime/meta/takeover/value_maps.h"
#include "ruleruntime/meta/takeover/value_texts.h"
#include "ruleruntime/values/text.h"

namespace velmorrules_45_0 {

void ZuordnungsSammler::fuegeHinzu(int gruppe, std::unique_ptr<const MetaZuordnung> zuordnung) {
  gruppen_.emplace(gruppe, std::move(zuordnung));
}

void ZuordnungsSammler::fasseSummenZusammen(std::span<const std::string> namen) {
  for (const std::string& name : namen) fasseSummeZusammen(name);
  entferneLeereGruppen();
}

Zuordnungen ZuordnungsSammler::gibAus() && {
  Zuordnungen ausgabe;
  for (auto& [gruppe, zuordnung] : gruppen_) ausgabe.push_back(std::move(zuordnung));
  return ausgabe;
}

void ZuordnungsSammler::fasseSummeZusammen(const std::string& name) {
  std::map<std::string, Summanden> nachZiel;
  for (auto platz = gruppen_.begin(); platz != gruppen_.end(); ++platz) {
    const MetaZuordnung& zuordnung = *platz->second;
    if (zuordnung.getQuelleinheit().at(0)->getName() != name) continue;
    if (const IIdentifier* ziel = einzigesZiel(zuordnung.getZieleinheit())) {
      nachZiel[ziel->getName()].push_back(platz);
    }
  }
  for (const auto& [ziel, summanden] : nachZiel) {
    if (summanden.size() == 1) continue;
    summanden.front()->second = erzeugeSummenZuordnung(summanden);
    for (const auto platz : std::span(summanden).subspan(1)) gruppen_.erase(platz);
  }
}

std::unique_ptr<const MetaZuordnung> ZuordnungsSammler::erzeugeSummenZuordnung(
    const Summanden& summanden) const {
  std::map<int, const IIdentifier*> quelleNachIndex;
  std::vector<std::string> werte;
  for (const auto platz : summanden) {
    for (const IIdentifier* quelle : platz->second->getQuelleinheit()) {
      quelleNachIndex.emplace(groessterIndex(quelle->getIndizes()), quelle);
    }
    werte.push_back(einzigerWert(platz->second->getZieleinheit()));
  }
  IdentifierListe quellen;
  for (const auto& [index, quelle] : quelleNachIndex) quellen.emplace_back(*quelle);

  const auto& [gruppe, erste] = *summanden.front();
  const RtExternalIdentifier ziel(*einzigesZiel(erste->getZieleinheit()));
  const IMetaFeld& feld = findeMetaFeld(ziel.getName(), zielMeta_);
  const Zielwert summe{.ziele = {ziel}, .wert = summiereOhneUeberlauf(werte, feld)};
  feld.getWertParams(keys::kValidierung, {summe.wert});
  return std::make_unique<MetaZuordnung>(quellen, std::vector{summe},
                                         /*benutzerEntscheidet=*/false, gruppe);
}

void ZuordnungsSammler::entferneLeereGruppen() {
  std::set<int> mitWert;
  for (const auto& [gruppe, zuordnung] : gruppen_) {
    for (const auto& [ziele, wert] : zuordnung->getZieleinheit()) {
      if (!isNullOrEmpty(wert)) mitWert.insert(gruppe);
    }
  }
  std::erase_if(gruppen_, [&](const auto& platz) { return !mitWert.contains(platz.first); });
}

}  // namespace velmorrules_45_0
