#include "ruleruntime/engine/sorter.h"

#include "ruleruntime/engine/check_command.h"
#include "ruleruntime/engine/sort_tree.h"
#include "ruleruntime/values/quon_adapters.h"

namespace velmorrules_45_0 {

std::unique_ptr<IDaten> StandardSorter::sort(const IDaten& daten, IErgebnis& ergebnis,
                                             ILogger* logger) const {
  if (!isSortierbar(daten, ergebnis, logger)) return nullptr;

  SortTree tree(metaDaten_);
  for (const auto werte = daten.createDatenIterator(); werte->hasNext(); werte->next()) {
    if (!tree.insert(*werte->getIdentifier(), werte->getWert())) return nullptr;
  }
  tree.sort();
  return tree.toDaten();
}

bool StandardSorter::isSortierbar(const IDaten& daten, IErgebnis& ergebnis, ILogger* logger) const {
  if (metaDaten_.getSortInfo().empty()) return false;

  const ValidatorInternDummy ohneRegeln;
  QuonLoggerImpl quonLogger(logger);
  QuonErgebnisImpl quonErgebnis(ergebnis);
  CheckCommand(ohneRegeln, {}, metaDaten_, quonLogger).checkFormal(daten, quonErgebnis);
  return ergebnis.getAnzahl(Fehlerkategorie::WERT_FEHLER) +
             ergebnis.getAnzahl(Fehlerkategorie::AUSLASSUNGS_FEHLER) <=
         0;
}

}  // namespace velmorrules_45_0
