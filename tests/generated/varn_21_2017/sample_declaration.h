#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "generated/varn_21_2017/meta.h"
#include "ruleruntime/engine/daten_impl.h"
#include "support/recording_ergebnis.h"

// Declarations and findings in a short notation. The address "4101003[2]@3" is row 2 of that field
// in the establishment 3; row 1 and "no establishment" are left out.

namespace varn_21_2017 {

namespace vr = velmorrules_45_0;

/// Values by address; an empty one is not declared.
using Values = std::map<std::string, std::string>;
using Texts = std::vector<std::string>;

/// `values` with `changes` written over them.
inline Values operator+(const Values& values, Values changes) {
  changes.insert(values.begin(), values.end());
  return changes;
}

/// The regular case with the establishments 1 and 3.
inline Values validDeclaration() {
  return {{"4100301", "Muster GmbH"}, {"4100401", "Handel"},     {"4100601", "12345"},
          {"4100602", "Berlin"},      {"4100922", "1"},          {"4101009@1", "50667"},
          {"4101002@1", "Köln"},      {"4101103@1", "05315000"}, {"4101003@1", "400"},
          {"4101009@3", "53111"},     {"4101002@3", "Bonn"},     {"4101103@3", "05314000"},
          {"4101003@3", "400"},       {"unterfallart", "21"},    {"vorgang", "01"},
          {"Zeitraum", "2017"},       {"ordNrArt", "O"},         {"AbsName", "Muster"},
          {"AbsStr", "Weg 1"},        {"AbsOrt", "Berlin"}};
}

/// `values` without those whose address holds `part`.
inline Values without(const std::string& part, Values values) {
  std::erase_if(values,
                [&](const auto& value) { return value.first.find(part) != std::string::npos; });
  return values;
}

inline velmorrules_45_0::RtExternalIdentifier identifierAt(const std::string& address) {
  const auto numberAfter = [&](char mark, int otherwise) {
    const std::size_t position = address.find(mark);
    return position == std::string::npos ? otherwise : std::stoi(address.substr(position + 1));
  };
  const auto& meta = Meta_varn_21_2017::getInstance().getMetaDataValidierung();
  return {meta.getPfadName(address.substr(0, address.find_first_of("[@"))), 1, numberAfter('[', 1),
          numberAfter('@', velmorrules_45_0::kNoUsb)};
}

inline velmorrules_45_0::DatenImpl datenOf(const Values& values) {
  velmorrules_45_0::DatenImpl daten;
  for (const auto& [address, value] : values) {
    if (!value.empty()) daten.addWert(identifierAt(address), value);
  }
  return daten;
}

/// "41220? 4101103@3": the rule, "!" for a certain or "?" for an uncertain finding, and its
/// address.
inline Texts summarise(const test_support::RecordingErgebnis& ergebnis) {
  Texts texts;
  for (const test_support::Finding& finding : ergebnis.findings) {
    std::string text = finding.regelName == "formalePruefung" ? "formal" : finding.regelId;
    text += finding.fehlerkategorie == velmorrules_45_0::Fehlerkategorie::WERT_FEHLER ? "! " : "? ";
    text += finding.feld.substr(finding.feld.rfind('/') + 1);
    if (finding.indizes.at(1) != 1) text += "[" + std::to_string(finding.indizes[1]) + "]";
    if (finding.usb != velmorrules_45_0::kNoUsb) text += "@" + std::to_string(finding.usb);
    texts.push_back(text);
  }
  return texts;
}

}  // namespace varn_21_2017
