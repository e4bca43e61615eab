#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "ruleruntime/values/formats/format_parameters.h"
#include "ruleruntime/values/string_map.h"
#include "ruleruntime/values/table_cache.h"

namespace velmorrules_45_0 {

/// Per value of an enumeration, its value in each category.
using EnumerationKategorien = std::map<std::string, std::map<std::string, std::string>>;

/// The closed list of a text format: its values, their display texts and their categories.
/// Immutable. Where a value or a display text occurs twice, its first pairing counts.
class Enumeration {
 public:
  /// No values.
  Enumeration() = default;

  /// Throws `std::out_of_range` when category values are missing.
  explicit Enumeration(const EnumerationParameter& parameter);

  /// Display texts come from the column "<wertespalte>_Display", categories from the columns
  /// "<wertespalte>.<category>". Throws `std::invalid_argument` when the display column differs in
  /// length, `std::out_of_range` when any other column is missing or short.
  Enumeration(const TabellenEnumerationParameter& parameter, const Tabelle& tabelle);

  const std::vector<std::string>& werte() const { return werte_; }
  const std::vector<std::string>& anzeigen() const { return anzeigen_; }
  const EnumerationKategorien& kategorien() const { return kategorien_; }

  /// The index of a value in `werte()`; the size of that list for any other text.
  std::size_t position(std::string_view wert) const;

  /// Whether this is a value or, with `alsAnzeige` and where there are any, a display text.
  bool contains(std::string_view text, bool alsAnzeige) const;

  /// The display text of a value, or the value of a display text; any other text as it is.
  std::string_view convert(std::string_view text, bool zurAnzeige) const;

  /// Empty when there is no such value or category.
  const std::string& kategorieWert(std::string_view wert, std::string_view kategorie) const;

  /// The values of the table rows whose category columns hold exactly these texts.
  std::set<std::string> werteZuKategorien(const std::vector<std::string>& kategorieWerte) const;

 private:
  void addPair(const std::string& wert, const std::string& anzeige);
  void readDisplayColumn(const Tabelle& tabelle, std::string_view wertespalte);
  void readRow(const TabellenEnumerationParameter& parameter, const Tabelle& tabelle,
               std::size_t row);

  std::vector<std::string> werte_;
  std::vector<std::string> anzeigen_;
  StringMap<std::size_t> positionen_;
  StringMap<std::string> anzeigeVonWert_;
  StringMap<std::string> wertVonAnzeige_;
  EnumerationKategorien kategorien_;
  std::map<std::vector<std::string>, std::set<std::string>> werteNachKategorie_;
};

}  // namespace velmorrules_45_0
