/*
 * Brings the values that a caller passes in into a map with internal identifiers as keys and
 * checks them against the meta data. The per-value check resolves the field, then tests its
 * indices, then hands the value to the field's own validation; the first failure ends the whole
 * check. The remaining helpers reduce such a map to sets of repetition numbers and gather
 * repetitions per variant.
 */
#include "ruleruntime/meta/takeover/value_maps.h"

#include <cstddef>
#include <span>
#include <stdexcept>

#include "base/text.h"
#include "ruleruntime/meta/takeover/identifier_lists.h"
#include "ruleruntime/values/text.h"

namespace velmorrules_45_0 {
namespace {

std::runtime_error feldUnbekannt(const std::string& name) {
  return std::runtime_error("Feld " + name + " unbekannt.");
}

// The set gives each index once, in ascending order, however many fields share it. `waehle` picks
// one number from the indices of an identifier.
std::set<int> sammleIndizes(const InterneWerte& werte, int (*waehle)(std::span<const int>)) {
  std::set<int> indizes;
  for (const auto& [identifier, wert] : werte) {
    if (!isNullOrEmpty(wert)) indizes.insert(waehle(identifier.getIndizes()));
  }
  return indizes;
}

}  // namespace

InterneWerte toInternalWerte(const WerteMap& werte) {
  InterneWerte interne;
  for (const auto& [identifier, wert] : werte) {
    if (identifier == nullptr) throw feldUnbekannt("");
    interne.emplace(alsIntern(*identifier), wert);
  }
  return interne;
}

const IMetaFeld& findeMetaFeld(const std::string& name, const IMetaDatenartVZApp& meta) {
  if (const IMetaFeld* feld = findMetaObject(meta, keys::kMetaFeld, name)) return *feld;
  throw feldUnbekannt(name);
}

void checkFeldwerte(const InterneWerte& werte, const IMetaDatenartVZApp& meta) {
  for (const auto& [identifier, wert] : werte) {
    if (isBlank(wert)) {
      throw std::runtime_error(
          "Fuer das Feld " + identifier.getName() +
          " wurde ein ungueltiger Wert uebergeben. "
          "Der Leerstring und nur aus Leerzeichen bestehende Werte sind nicht erlaubt.");
    }
    checkFeldwert(identifier, meta, wert);
  }
}

// The field is looked up first, so a wrong name is reported before a wrong number of indices. The
// result of the validation is dropped: a rejected value shows only as an exception.
void checkFeldwert(const RtInternalIdentifier& identifier, const IMetaDatenartVZApp& meta,
                   const std::string& wert) {
  const IMetaFeld& feld = findeMetaFeld(identifier.getName(), meta);
  checkIndexAnzahl(identifier, !getProperty(meta, keys::kPfadDV));
  feld.getWertParams(keys::kValidierung, {wert});
}

void checkIndexAnzahl(const RtInternalIdentifier& identifier, bool genauZwei) {
  // Without the exact rule the slashes of the name are counted, so "/A/B/C" needs three indices.
  const std::size_t erwartet = genauZwei ? 2 : base::countChar(identifier.getName(), '/');
  if (identifier.getIndizes().size() == erwartet) return;
  throw std::runtime_error("Anzahl der Indizes fuer Feld " + identifier.getName() + " muss " +
                           std::to_string(erwartet) + " sein.");
}

void fuegeKandidatHinzu(VariantenKandidaten& varianten, int variante, int wiederholung) {
  // `operator[]` creates the list with its first repetition, so this function never leaves a
  // variant with an empty list.
  if (variante != kKeineVariante) varianten[variante].push_back(wiederholung);
}

std::set<int> sammleErsteIndizes(const InterneWerte& werte) {
  return sammleIndizes(werte,
                       [](std::span<const int> indizes) { return IndexVector(indizes).at(0); });
}

std::set<int> sammleGroessteIndizes(const InterneWerte& werte) {
  return sammleIndizes(werte, groessterIndex);
}

}  // namespace velmorrules_45_0
