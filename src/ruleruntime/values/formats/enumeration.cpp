/*
 * Builds the lookup tables of a closed value list and answers questions on them. One constructor
 * takes parallel lists, the other walks a table row by row; both fill the same maps, which the
 * const methods then only read. Values and display texts are paired in both directions through one
 * helper, while the index by category texts is filled from tables alone.
 */
#include "ruleruntime/values/formats/enumeration.h"

#include <algorithm>
#include <stdexcept>

namespace velmorrules_45_0 {
namespace {

const std::vector<std::string>& column(const Tabelle& tabelle, std::string_view name) {
  return tabelle.at(std::string(name));
}

}  // namespace

Enumeration::Enumeration(const EnumerationParameter& parameter)
    : werte_(parameter.enumerationWerte.begin(), parameter.enumerationWerte.end()),
      anzeigen_(parameter.enumerationOberflaechenwerte.begin(),
                parameter.enumerationOberflaechenwerte.end()) {
  // The category values lie in one flat list, value by value. Two values with three categories
  // need six entries, and the second value takes entries 3 to 5. The check comes first because the
  // loop advances its iterator without a test.
  if (parameter.kategorieWerte.size() < werte_.size() * parameter.kategorien.size()) {
    throw std::out_of_range("An enumeration lacks category values.");
  }
  auto kategorieWert = parameter.kategorieWerte.begin();
  for (std::size_t i = 0; i < werte_.size(); ++i) {
    positionen_.emplace(werte_[i], i);
    if (i < anzeigen_.size()) addPair(werte_[i], anzeigen_[i]);
    for (const std::string_view kategorie : parameter.kategorien) {
      kategorien_[werte_[i]][std::string(kategorie)] = *kategorieWert++;
    }
  }
}

Enumeration::Enumeration(const TabellenEnumerationParameter& parameter, const Tabelle& tabelle) {
  const std::size_t rows = column(tabelle, parameter.wertespalte).size();
  readDisplayColumn(tabelle, parameter.wertespalte);
  for (std::size_t row = 0; row < rows; ++row) readRow(parameter, tabelle, row);
}

void Enumeration::addPair(const std::string& wert, const std::string& anzeige) {
  anzeigeVonWert_.emplace(wert, anzeige);
  wertVonAnzeige_.emplace(anzeige, wert);
}

void Enumeration::readDisplayColumn(const Tabelle& tabelle, std::string_view wertespalte) {
  const std::string anzeigespalte = std::string(wertespalte) + "_Display";
  if (!tabelle.contains(anzeigespalte)) return;
  const auto& werte = column(tabelle, wertespalte);
  const auto& anzeigen = column(tabelle, anzeigespalte);
  if (werte.size() != anzeigen.size()) {
    throw std::invalid_argument("Inconsistent table for columns " + std::string(wertespalte) +
                                " and " + anzeigespalte);
  }
  for (std::size_t row = 0; row < werte.size(); ++row) {
    // This must run before addPair, which enters the text in the map tested here; afterwards no
    // text would look new and the list would stay empty.
    if (!wertVonAnzeige_.contains(anzeigen[row])) anzeigen_.push_back(anzeigen[row]);
    addPair(werte[row], anzeigen[row]);
  }
}

void Enumeration::readRow(const TabellenEnumerationParameter& parameter, const Tabelle& tabelle,
                          std::size_t row) {
  const std::string& wert = column(tabelle, parameter.wertespalte)[row];
  // A value met again keeps its first index; its later rows can still add categories and keys.
  if (positionen_.emplace(wert, werte_.size()).second) werte_.push_back(wert);

  for (const auto& [name, entries] : tabelle) {
    if (!name.starts_with(parameter.wertespalte)) continue;
    const std::string& entry = entries.at(row);
    const std::string suffix = name.substr(parameter.wertespalte.size());
    // The value column itself and its display column pass the prefix test too, but their suffix
    // does not start with a dot.
    if (suffix.starts_with('.')) kategorien_[wert].emplace(suffix.substr(1), entry);
  }

  std::vector<std::string> key;
  for (const std::string_view name : parameter.kategoriespalten) {
    key.push_back(column(tabelle, name).at(row));
  }
  // A lookup must give its texts in the order of kategoriespalten, since the key is compared as a
  // whole.
  werteNachKategorie_[key].insert(wert);
}

std::size_t Enumeration::position(std::string_view wert) const {
  return findOr(positionen_, wert, werte_.size());
}

bool Enumeration::contains(std::string_view text, bool alsAnzeige) const {
  if (!alsAnzeige || anzeigeVonWert_.empty()) return positionen_.contains(text);
  return std::ranges::find(anzeigen_, text) != anzeigen_.end();
}

// The result views either a stored text or the caller's own, so it must not outlive either.
std::string_view Enumeration::convert(std::string_view text, bool zurAnzeige) const {
  const StringMap<std::string>& pairs = zurAnzeige ? anzeigeVonWert_ : wertVonAnzeige_;
  const auto found = pairs.find(text);
  return found == pairs.end() ? text : found->second;
}

const std::string& Enumeration::kategorieWert(std::string_view wert,
                                              std::string_view kategorie) const {
  // Static, so that the reference returned for a miss stays valid after the call.
  static const std::string none;
  const auto ofWert = kategorien_.find(std::string(wert));
  if (ofWert == kategorien_.end()) return none;
  const auto found = ofWert->second.find(std::string(kategorie));
  return found == ofWert->second.end() ? none : found->second;
}

std::set<std::string> Enumeration::werteZuKategorien(
    const std::vector<std::string>& kategorieWerte) const {
  return findOr(werteNachKategorie_, kategorieWerte, {});
}

}  // namespace velmorrules_45_0
