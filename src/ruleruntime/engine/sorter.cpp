/*
 * Sorts a data set into a new one and leaves the input as it is. A formal check comes first, then
 * the values are put into a tree, sorted there and written back, with hooks before the sort and
 * after each sorted container. Null means that there is no sorted result, be it that the check
 * refused or that a value found no place in the tree.
 */
#include "ruleruntime/engine/sorter.h"

#include "ruleruntime/engine/check_command.h"
#include "ruleruntime/values/quon_adapters.h"

namespace velmorrules_45_0 {

std::unique_ptr<IDaten> AbstractSorter::sort(const IDaten& daten, IErgebnis& ergebnis,
                                             ILogger* logger) const {
  const SortInfo& sortInfo = getSortInfo();
  if (!isSortierbar(sortInfo, daten, ergebnis, logger)) return nullptr;

  SortTree tree(metaDaten_);
  for (const auto werte = daten.createDatenIterator(); werte->hasNext(); werte->next()) {
    if (!tree.insert(*werte->getIdentifier(), werte->getWert())) return nullptr;
  }
  vorSortierung(tree.getRoot());
  tree.sort(sortInfo, [this](const std::string& pfad, DataGroupNode::Gruppen& gruppen) {
    nachGruppenSortierung(pfad, gruppen);
  });
  return tree.toDaten();
}

bool StandardSorter::isSortierbar(const SortInfo& sortInfo, const IDaten& daten,
                                  IErgebnis& ergebnis, ILogger* logger) const {
  // Without sort keys nothing is checked, and `ergebnis` gets no entries.
  if (sortInfo.empty()) return false;

  // The dummy stands in for the rules, which leaves the formal check. Its findings reach the
  // caller through `ergebnis`, and only the two categories counted below prevent sorting.
  const ValidatorInternDummy ohneRegeln;
  QuonLoggerImpl quonLogger(logger);
  QuonErgebnisImpl quonErgebnis(ergebnis);
  CheckCommand(ohneRegeln, {}, metaDaten_, quonLogger).checkFormal(daten, quonErgebnis);
  return ergebnis.getAnzahl(Fehlerkategorie::WERT_FEHLER) +
             ergebnis.getAnzahl(Fehlerkategorie::AUSLASSUNGS_FEHLER) <=
         0;
}

// Instances numbered 4, 2, 7 after sorting become 1, 2, 3. Without this they would be written
// under their old numbers, and the new order would not show in the indices.
void StandardSorter::nachGruppenSortierung(const std::string& /*pfad*/,
                                           DataGroupNode::Gruppen& gruppen) const {
  int nummer = 0;
  for (const auto& gruppe : gruppen) gruppe->nummer = ++nummer;
}

}  // namespace velmorrules_45_0
