#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ruleruntime/engine/daten_impl.h"
#include "ruleruntime/rules/tiny_2024/data_type.h"
#include "support/recording_ergebnis.h"

// Declarations of the second data type and their findings in a short notation: "betrag@3" is the
// amount of the item 3.

namespace tiny_2024 {

inline vr::RtExternalIdentifier at(const std::string& address) {
  const std::size_t at = address.find('@');
  return {std::string(kPosten) + "/" + address.substr(0, at), vr::kLfdNr, 1,
          std::stoi(address.substr(at + 1))};
}

inline vr::DatenImpl datenOf(const std::map<std::string, std::string>& values) {
  vr::DatenImpl daten;
  for (const auto& [address, value] : values) daten.addWert(at(address), value);
  return daten;
}

/// "1? name@3": the rule, "!" for a certain or "?" for an uncertain finding, and its address.
inline std::vector<std::string> summarise(const test_support::RecordingErgebnis& ergebnis) {
  std::vector<std::string> texts;
  for (const test_support::Finding& finding : ergebnis.findings) {
    std::string text = finding.regelName == "formalePruefung" ? "formal" : finding.regelId;
    text += finding.fehlerkategorie == vr::Fehlerkategorie::WERT_FEHLER ? "! " : "? ";
    text += finding.feld.substr(finding.feld.rfind('/') + 1) + "@" + std::to_string(finding.usb);
    texts.push_back(text);
  }
  return texts;
}

}  // namespace tiny_2024
