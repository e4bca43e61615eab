#pragma once

#include <any>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ruleruntime/meta/descriptors.h"
#include "ruleruntime/meta/meta_object.h"
#include "ruleruntime/values/formats/format_definition.h"

namespace velmorrules_45_0 {

class MetaContainer;
class MetaDatenartVZApp;

/// A field: its properties, its format, and the check and conversion of a single value. The root
/// owns it and completes it while it is being built; then immutable, so any thread may read it.
class MetaFeld final : public MetaObject<IMetaFeld> {
 public:
  MetaFeld(const MetaDatenartVZApp& root, const MetaFeldDeskriptor& deskriptor);

  /// Derives "MaxIndices" and "SbKz" from the container that holds the field.
  void initMaxIndicesUndSbKz(const MetaContainer& container, std::span<const SbKzDeskriptor> sbKz);

  /// Looks up "IndexFieldRequired4SbKzQuery". Requires that the root has all its fields.
  void initSbKzIndexFeld();

  /// Answers the attributes of its format as well.
  const std::any& getWert(std::string_view schluessel) const override;

  std::any getWertParams(std::string_view schluessel,
                         const ParameterListe& parameter) const override;

  const std::string& getKennzahl(std::span<const int> indizes,
                                 std::string_view indexFeldWert) const override {
    return findSbKz(indizes, indexFeldWert).second;
  }

  const std::string& getSachbereich(std::span<const int> indizes,
                                    std::string_view indexFeldWert) const override {
    return findSbKz(indizes, indexFeldWert).first;
  }

  std::string convertWert(std::string_view wert, const DarstellungsInformation& darstellung,
                          bool zurDarstellung,
                          const IDefdatenSteuernummer* defdaten) const override;

  /// The value as `ziel` stores it, after the conversion that `artText` names. Throws
  /// `std::runtime_error` when that fails, gives nothing, or gives what `ziel` refuses.
  std::string transformiereInZielfeld(const std::string& wert, const IMetaFeld& ziel,
                                      std::string_view artText, const std::string& wertText,
                                      bool negativAufNull) const;

  /// Whether there is one index per level, each from 1 to that level's maximum.
  bool hatInstanz(std::span<const int> indizes) const;

  const std::string& getUniqueName() const { return uniqueName_; }
  const IFormatDefinition& getFormatDefinition() const { return *format_; }
  const std::string& getFeldtyp() const { return feldtyp_; }

  /// Whether its values cannot be checked without the tax-office data.
  bool needsDefdaten() const;

  /// The running numbers that its record lists; the properties only tell whether 0 is among them.
  const std::vector<int>& getPflichtfeldListe() const { return pflichtfeld_; }
  const std::vector<int>& getVordruckPflichtfeldListe() const { return vordruckPflichtfeld_; }

  /// The form that it lies in; null in a source data type, which has no containers.
  const IMetaContainer* getVordruckContainer() const;

 private:
  void initAttributeDesFormats();

  std::any validiere(const ParameterListe& parameter) const;
  std::string transformiere(const ParameterListe& parameter) const;
  std::any getLaenge(std::string_view schluessel, const ParameterListe& parameter) const;

  /// Two empty texts when the instance has no entry.
  const std::pair<std::string, std::string>& findSbKz(std::span<const int> indizes,
                                                      std::string_view indexFeldWert) const;

  const MetaDatenartVZApp& root_;
  std::unique_ptr<const IFormatDefinition> format_;
  const std::string& feldtyp_;
  const std::string& uniqueName_;
  std::vector<int> pflichtfeld_;
  std::vector<int> vordruckPflichtfeld_;
  std::string sbKzIndexFeld_;
};

}  // namespace velmorrules_45_0
