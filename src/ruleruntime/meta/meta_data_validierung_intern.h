/*
 * Joins two sources behind one interface: the root's properties, read anew at each call, and the
 * `Eckdaten`, handed over once. The root creates the object as the last step of its own
 * constructor and passes itself, so the object is tied to that one root and to its address. The
 * private lookups turn a name into an entry or throw, for those methods that can't do without one.
 */
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ruleruntime/engine/addresses/identifiers.h"
#include "ruleruntime/meta/meta_datenart.h"
#include "ruleruntime/values/dates/zeitpunkt_fwd.h"
#include "ruleruntime/values/meta_data_validierung.h"
#include "ruleruntime/values/string_map.h"

namespace velmorrules_45_0 {

/// Answers the engine's questions from the root that owns it. Each takes constant time and
/// allocates nothing, but for the three that build a set. Immutable, so any thread may ask.
class MetaDataValidierungIntern final : public IMetaDataValidierung {
 public:
  /// What the root has worked out beside its properties.
  struct Eckdaten {
    // The year as a number; the property `kVZ` holds it as text, and the root sets that only when
    // the year is not 0.
    int vz = 0;
    // The first of January of the record's `ergaenzungsJahr`: 2020 gives 1 January 2020.
    Zeitpunkt vzFuerDatumsErgaenzung;
    // Only the last step of each path, in the order of the forms; forms without such a field add
    // nothing.
    std::vector<std::string> usbIndexFeldNamen;
    // The value is that of the surrounding form, or `kNoUsb` when the form has none.
    StringMap<int> maxUsbNachName;    ///< By a field's unique name or a container's path.
    StringMap<int> maxZeileNachName;  ///< By a field's unique name.
  };

  // Runs while the root's constructor is still at work, so it only stores the reference and asks
  // the root nothing.
  MetaDataValidierungIntern(const MetaDatenartVZApp& root, Eckdaten eckdaten)
      : root_(root), eckdaten_(std::move(eckdaten)) {}

  // The one method that changes the object, and it takes no lock. Call it before other threads
  // ask, since `getErlaubteZeichen` hands out a reference to the same member.
  void setErlaubteZeichen(ErlaubteZeichen zeichen) override { zeichen_ = std::move(zeichen); }
  const ErlaubteZeichen& getErlaubteZeichen() const override { return zeichen_; }
  const std::vector<std::string>& getUsbIndexFeldNamen() const override {
    return eckdaten_.usbIndexFeldNamen;
  }
  const Zeitpunkt& getVZFuerDatumsErgaenzung() const override {
    return eckdaten_.vzFuerDatumsErgaenzung;
  }
  const std::string& getAnwendung() const override { return getProperty(root_, keys::kAnwendung); }
  const std::string& getDatenart() const override { return getProperty(root_, keys::kDatenart); }
  bool isVZbasiert() const override { return getProperty(root_, keys::kVZbasiert); }
  const std::string& getVZ() const override { return getProperty(root_, keys::kVZ); }
  const std::string& getAppVersion() const override {
    return getProperty(root_, keys::kAppVersion);
  }
  const std::string& getVersion() const override { return getProperty(root_, keys::kVersion); }
  char getDezimaltrenner() const override { return getProperty(root_, keys::kDezimaltrenner); }
  // What counts is whether the data type is based on the assessment year: without that the answer
  // is `kJahrOhneVZ`, even if the record gives a year.
  int getVeranlagungsjahr() const override { return isVZbasiert() ? eckdaten_.vz : kJahrOhneVZ; }
  bool isQuelldatenart() const override { return root_.isQuelldatenart(); }
  // The property says the opposite, hence the negation.
  bool isNichtPfadDV() const override { return !getProperty(root_, keys::kPfadDV); }
  // True as soon as one container's record names index fields.
  bool hasIndexFields() const override { return getProperty(root_, keys::kHatIndexFields); }
  const SortInfo& getSortInfo() const override { return getProperty(root_, keys::kSortInfo); }

  const std::string& getPfadName(std::string_view uniqueName) const override;
  const std::string& getUniqueName(std::string_view pfadOderName) const override;

  bool hasMetaFeld(std::string_view pfadOderName) const override;
  bool hasMetaFeldEindeutig(std::string_view uniqueName) const override;
  const IMetaFeld* getMetaFeldByPfad(std::string_view pfadOderName) const override;
  // Takes fields and containers alike, as both carry the property `kMaxIndices`.
  const std::vector<int>& getMaxIndices(const IMetaEntity& entity) const override;
  const std::vector<int>& getMaxIndicesFeld(std::string_view uniqueName) const override;
  int getValidierung(std::string_view uniqueName) const override;
  bool isIndexField(std::string_view uniqueName) const override;
  bool isExplicitlyMandatory(std::string_view pfadOderName) const override;
  int getMaxUSB(std::string_view uniqueName) const override;
  int getMaxZeile(std::string_view uniqueName) const override;
  const IFormatDefinition* getFormatDefinition(std::string_view uniqueName) const override;

  bool hasMetaContainer(std::string_view pfad) const override;
  const std::vector<int>& getMaxIndicesContainer(std::string_view pfad) const override;
  const std::vector<const IMetaFeld*>& getIndexFields(std::string_view pfad) const override;
  std::set<std::string> getFelderVonContainer(std::string_view pfad) const override;
  std::set<std::string> getUntercontainer(std::string_view pfad) const override;
  std::set<std::string> getFelderUndUntercontainer(std::string_view pfad) const override;

  const std::vector<RtInternalIdentifier>& getReferenzierteFeldIdentifier(
      std::string_view regelPfad) const override;

 private:
  // Never yields a null: an unknown name throws, so callers may use the result at once. The same
  // goes for `getMetaContainer`.
  const MetaFeld& getMetaFeldEindeutig(std::string_view uniqueName) const;
  const MetaContainer& getMetaContainer(std::string_view pfad) const;

  const MetaDatenartVZApp& root_;
  Eckdaten eckdaten_;
  ErlaubteZeichen zeichen_;
  // Stays empty; `getReferenzierteFeldIdentifier` returns it for an unknown rule.
  std::vector<RtInternalIdentifier> keineReferenzen_;
};

}  // namespace velmorrules_45_0
