#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "ruleruntime/values/dates/zeitpunkt_fwd.h"
#include "ruleruntime/values/meta_entity.h"

namespace velmorrules_45_0 {

class IFormatDefinition;
class RtInternalIdentifier;

/// The code points that a field value may hold.
using ErlaubteZeichen = std::unordered_set<char16_t>;

enum class SortOrder { kAscending = 0, kDescending = 1 };

/// Per container path, the fields to sort its instances by, most significant first.
using SortInfo = std::map<std::string, std::vector<std::pair<std::string, SortOrder>>>;

/// What the engine and the rules ask of a data type's meta data. A field is named by its path
/// ("/Form/Section/4100301") or by its unique name ("4100301"), a container by its path.
///
/// An operation that needs an existing field or container throws `std::invalid_argument` without
/// one. References live as long as the meta data. All const operations are thread-safe.
class IMetaDataValidierung {
 public:
  virtual ~IMetaDataValidierung() = default;

  // The data type.

  /// Called once, while the meta data is being built.
  virtual void setErlaubteZeichen(ErlaubteZeichen zeichen) = 0;
  virtual const ErlaubteZeichen& getErlaubteZeichen() const = 0;
  /// The names of the USB index fields of the forms.
  virtual const std::vector<std::string>& getUsbIndexFeldNamen() const = 0;
  /// The date that completes partially known dates: 1 January of the assessment year.
  virtual const Zeitpunkt& getVZFuerDatumsErgaenzung() const = 0;
  virtual const std::string& getAnwendung() const = 0;
  virtual const std::string& getDatenart() const = 0;
  /// Whether the data type is tied to an assessment year (VZ).
  virtual bool isVZbasiert() const = 0;
  virtual const std::string& getVZ() const = 0;
  /// Requires `!isVZbasiert()`.
  virtual const std::string& getAppVersion() const = 0;
  virtual const std::string& getVersion() const = 0;
  virtual char getDezimaltrenner() const = 0;
  /// The assessment year; 2000 for a data type that is tied to none.
  virtual int getVeranlagungsjahr() const = 0;
  /// Whether this is a source data type of data takeover.
  virtual bool isQuelldatenart() const = 0;
  virtual bool isNichtPfadDV() const = 0;
  virtual bool hasIndexFields() const = 0;
  virtual const SortInfo& getSortInfo() const = 0;

  // Names. A container's path serves as its unique name.

  virtual const std::string& getPfadName(std::string_view uniqueName) const = 0;
  virtual const std::string& getUniqueName(std::string_view pfadOderName) const = 0;

  // Fields.

  virtual bool hasMetaFeld(std::string_view pfadOderName) const = 0;
  virtual bool hasMetaFeldEindeutig(std::string_view uniqueName) const = 0;
  /// Never null.
  virtual const IMetaFeld* getMetaFeldByPfad(std::string_view pfadOderName) const = 0;
  /// The largest index of each level of a field or container.
  virtual const std::vector<int>& getMaxIndices(const IMetaEntity& entity) const = 0;
  virtual const std::vector<int>& getMaxIndicesFeld(std::string_view uniqueName) const = 0;
  /// The field's internal number.
  virtual int getValidierung(std::string_view uniqueName) const = 0;
  /// False when there is no such field.
  virtual bool isIndexField(std::string_view uniqueName) const = 0;
  virtual bool isExplicitlyMandatory(std::string_view pfadOderName) const = 0;
  /// The largest USB of a field or container; `kNoUsb` when it has none or is unknown.
  virtual int getMaxUSB(std::string_view uniqueName) const = 0;
  /// The largest row; 0 when there is no such field.
  virtual int getMaxZeile(std::string_view uniqueName) const = 0;
  /// Null when there is no such field.
  virtual const IFormatDefinition* getFormatDefinition(std::string_view uniqueName) const = 0;

  // Containers. The three sets are empty when there is no such container.

  virtual bool hasMetaContainer(std::string_view pfad) const = 0;
  virtual const std::vector<int>& getMaxIndicesContainer(std::string_view pfad) const = 0;
  virtual const std::vector<const IMetaFeld*>& getIndexFields(std::string_view pfad) const = 0;
  /// The unique names of its own fields.
  virtual std::set<std::string> getFelderVonContainer(std::string_view pfad) const = 0;
  /// The paths of the containers directly below it.
  virtual std::set<std::string> getUntercontainer(std::string_view pfad) const = 0;
  virtual std::set<std::string> getFelderUndUntercontainer(std::string_view pfad) const = 0;

  // Rules.

  /// The fields that a rule reads, in the order it lists them; none when there is no such rule.
  virtual const std::vector<RtInternalIdentifier>& getReferenzierteFeldIdentifier(
      std::string_view regelPfad) const = 0;
};

}  // namespace velmorrules_45_0
