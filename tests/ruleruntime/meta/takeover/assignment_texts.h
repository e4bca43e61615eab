#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "ruleruntime/values/meta_keys.h"

namespace velmorrules_45_0 {

using Texte = std::vector<std::string>;

/// "s[1,2] t[1,2]", by the last step of each name.
inline std::string describe(const std::vector<const IIdentifier*>& felder) {
  std::string text;
  for (const IIdentifier* feld : felder) {
    text += (text.empty() ? "" : " ") + feld->getName().substr(feld->getName().rfind('/') + 1);
    char davor = '[';
    for (const int index : feld->getIndizes()) {
      text += davor + std::to_string(index);
      davor = ',';
    }
    text += ']';
  }
  return text;
}

/// "2: s[1,2] -> y[1,1]=5 z[1,1]=6": group, sources and values, with "?" where the user decides.
inline std::string describe(const IMetaZuordnung& zuordnung) {
  std::string text = std::to_string(getProperty<long>(zuordnung, "GruppenIDFuerNaechsteFreie"));
  text += getProperty<bool>(zuordnung, "BenutzerEntscheidet") ? "? " : ": ";
  text += describe(getProperty<Quelleinheit>(zuordnung, "Quelleinheit")) + " ->";
  for (const auto& [ziele, wert] : getProperty<Zieleinheit>(zuordnung, "Zieleinheit")) {
    text += ' ' + describe(ziele) + '=' + wert;
  }
  return text;
}

/// Describes the assignments of an answer and, as their owner, destroys them.
inline std::vector<Texte> consume(const std::any& antwort) {
  std::vector<Texte> gruppen;
  for (const auto& gruppe : std::any_cast<const ZuordnungsGruppen&>(antwort)) {
    gruppen.emplace_back();
    for (const IMetaZuordnung* zuordnung : gruppe) {
      gruppen.back().push_back(describe(*std::unique_ptr<const IMetaZuordnung>(zuordnung)));
    }
  }
  return gruppen;
}

}  // namespace velmorrules_45_0
