#pragma once

#include <atomic>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "ruleruntime/values/formats/enumeration.h"
#include "ruleruntime/values/formats/format_definition_base.h"
#include "ruleruntime/values/formats/format_parameters.h"
#include "ruleruntime/values/table_cache.h"

namespace velmorrules_45_0 {

class RegexPattern;

/// A free text, or an open or closed enumeration.
///
/// Its list attributes are `std::vector<std::string>`, "EnumerationCategoryValues" is an
/// `EnumerationKategorien`. "MinLaenge" is an `int`, but the `long` 1 for a free text without one.
/// Owned by its field's meta object; immutable, so any thread may use it.
class FormatDefinitionString final : public FormatDefinitionBase {
 public:
  explicit FormatDefinitionString(const StringParameter& parameter);
  explicit FormatDefinitionString(const NichtAbgeschlosseneEnumerationParameter& parameter);
  /// These two throw as `Enumeration` does, and `std::out_of_range` for a missing table.
  explicit FormatDefinitionString(const EnumerationParameter& parameter);
  FormatDefinitionString(const TabellenEnumerationParameter& parameter,
                         const ITableCache& tabellen);

  /// Throws `std::runtime_error` when the format's pattern does not compile.
  PruefErgebnis validiere(const FormatPruefKontext& kontext,
                          const IMetaDataValidierung& meta) const override;
  std::string konvertiere(std::string_view wert, const DarstellungsKonfiguration& darstellung,
                          bool zurDarstellung,
                          const IDefdatenSteuernummer* defdaten) const override;
  /// A closed enumeration orders by its list, everything else without regard to case.
  int vergleiche(std::string_view a, std::string_view b) const override;

  /// The field's own error text, or the general one for an invalid value.
  std::string_view getFehlertext(bool quonTexte) const;

  /// The lengths that the meta data reports, which need not be those that are checked.
  int getMinLaenge() const { return minLaengeMeta_; }
  int getMaxLaenge() const { return maxLaengeMeta_; }

  bool isNoValueValidation() const { return noValueValidation_; }

  /// The values whose category columns hold exactly these texts; none without a table.
  std::set<std::string> getEnumerationWerteZuKategorien(
      const std::vector<std::string>& kategorieWerte) const {
    return enumeration_.werteZuKategorien(kategorieWerte);
  }

  /// Empty when there is no such value or category.
  const std::string& getKategorieWert(std::string_view wert, std::string_view kategorie) const {
    return enumeration_.kategorieWert(wert, kategorie);
  }

 private:
  FormatDefinitionString(std::string_view feldtypName, const StringParameter& parameter,
                         Enumeration enumeration);

  void setClosedListAttributes();
  const RegexPattern& pattern() const;

  int minLaenge_;
  int maxLaenge_;
  int minLaengeMeta_;
  int maxLaengeMeta_;
  std::string muster_;
  std::string fehlertext_;
  bool zeilenumbruch_;
  bool noValueValidation_;
  Enumeration enumeration_;  ///< Empty unless the list is closed.
  mutable std::atomic<const RegexPattern*> pattern_ = nullptr;  ///< Set on first use.
};

}  // namespace velmorrules_45_0
