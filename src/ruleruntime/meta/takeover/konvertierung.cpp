/*
 * Translates conversion kinds to and from their names by searching one table in both directions.
 */
#include "ruleruntime/meta/takeover/konvertierung.h"

#include <stdexcept>

#include "ruleruntime/values/text.h"

namespace velmorrules_45_0 {
namespace {

// Each enumerator needs a row here. Without one, its name is refused when read and its value
// throws when written. The names must stay distinct even when case is ignored, since the first
// match wins.
constexpr std::pair<Konvertierungsart, std::string_view> kNamen[] = {
    {Konvertierungsart::RUNDEN, "RUNDEN"},
    {Konvertierungsart::AUFRUNDEN, "AUFRUNDEN"},
    {Konvertierungsart::ABRUNDEN, "ABRUNDEN"},
    {Konvertierungsart::TRUNCATE, "TRUNCATE"},
    {Konvertierungsart::VORZEICHEN_WECHSEL, "VORZEICHEN_WECHSEL"},
    {Konvertierungsart::AUFRUNDEN_UND_VORZEICHEN_WECHSEL, "AUFRUNDEN_UND_VORZEICHEN_WECHSEL"},
    {Konvertierungsart::ABRUNDEN_UND_VORZEICHEN_WECHSEL, "ABRUNDEN_UND_VORZEICHEN_WECHSEL"},
    {Konvertierungsart::RUNDEN_UND_VORZEICHEN_WECHSEL, "RUNDEN_UND_VORZEICHEN_WECHSEL"},
    {Konvertierungsart::WERTE_ZUORDNUNG, "WERTE_ZUORDNUNG"},
    {Konvertierungsart::FOLGE_JAHR, "FOLGE_JAHR"},
    {Konvertierungsart::KONSTANTE_ZUORDNUNG, "KONSTANTE_ZUORDNUNG"},
    {Konvertierungsart::NONE, "NONE"},
};

}  // namespace

Konvertierungsart parseKonvertierungsart(std::string_view text) {
  // No row has an empty name, so without this line an absent conversion would end in the exception
  // below instead of `NONE`.
  if (text.empty()) return Konvertierungsart::NONE;
  for (const auto& [art, name] : kNamen) {
    // "truncate" and "Truncate" both give `TRUNCATE`, while `toStringKonvertierungsart` gives back
    // only the spelling in the table.
    if (compareIgnoringCase(text, name) == 0) return art;
  }
  throw std::runtime_error("Die Konvertierungsart '" + std::string(text) +
                           "' wird nicht unterstuetzt.");
}

std::string toStringKonvertierungsart(Konvertierungsart art) {
  for (const auto& [kandidat, name] : kNamen) {
    if (kandidat == art) return std::string(name);
  }
  throw std::runtime_error("Unbekannte KovnertierungsArt.");
}

}  // namespace velmorrules_45_0
