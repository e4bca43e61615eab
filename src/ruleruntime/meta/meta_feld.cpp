#include "ruleruntime/meta/meta_feld.h"

#include <algorithm>
#include <map>

#include "base/utf8.h"
#include "ruleruntime/engine/addresses/index_codes.h"
#include "ruleruntime/engine/addresses/index_vector.h"
#include "ruleruntime/engine/addresses/paths.h"
#include "ruleruntime/meta/format_factory.h"
#include "ruleruntime/meta/meta_datenart.h"
#include "ruleruntime/meta/parameters.h"
#include "ruleruntime/values/formats/string_format.h"

namespace velmorrules_45_0 {
namespace {

const SchluesselKatalog& feldSchluessel() {
  // clang-format off
  static const SchluesselKatalog katalog{
      keys::kName, keys::kPfadName, keys::kMaxZeile, keys::kMaxLaenge, keys::kMinLaenge,
      keys::kFeldtyp, keys::kMuster, keys::kFehlertext, keys::kZeilenumbruch, keys::kVorzeichen,
      keys::kNachkommastellen, keys::kMaxNachkommastellen, keys::kVorkommastellen,
      keys::kNullErlaubt, keys::kFuehrendeNullen, keys::kFormat, keys::kWertWahr, keys::kWertFalsch,
      keys::kEnumerationWerte, keys::kFeldDezimalTrenner, keys::kFormatKennzeichen,
      keys::kUniqueName, keys::kSonderdruck, keys::kEingefuegtKennzeichen, keys::kErsteSeiteFeld,
      keys::kPflichtfeld, keys::kVordruckPflichtfeld, keys::kEnumerationFreitextBezeichnung,
      keys::kVordruckZeilennummer, keys::kMaxIndices, keys::kEnumerationOberflaechenwerte,
      keys::kDruckText, keys::kOberflaechenText, keys::kTeilBekanntArt, keys::kSValue,
      keys::kExplicitlyMandatory, keys::kEnumerationCategoryValues, keys::kNoValueValidation,
      keys::kInterneNr, keys::kValidierung, keys::kWertZuordnung, keys::kGlobalesFeld,
      keys::kTransientField, keys::kSbKzRepetition1, keys::kSbKz,
      keys::kIndexFieldRequired4SbKzQuery, keys::kIndexField, keys::kHierarchyLevel4UsbMapping,
      keys::kAnnotation};
  // clang-format on
  return katalog;
}

std::vector<int> toVector(std::span<const int> zahlen) {
  return {zahlen.begin(), zahlen.end()};
}

/// The characters of the shortest and of the longest text; 0 when there is none.
std::pair<int, int> laengenBereich(const std::vector<std::string>& texte) {
  if (texte.empty()) return {0, 0};
  const auto [shortest, longest] = std::ranges::minmax_element(texte, {}, base::utf8Length);
  return {static_cast<int>(base::utf8Length(*shortest)),
          static_cast<int>(base::utf8Length(*longest))};
}

}  // namespace

MetaFeld::MetaFeld(const MetaDatenartVZApp& root, const MetaFeldDeskriptor& deskriptor)
    : MetaObject(feldSchluessel(), letzterSchritt(deskriptor.pfadName()), deskriptor.pfadName(),
                 deskriptor.annotationen),
      root_(root),
      format_(createFormatDefinition(deskriptor.format, root)),
      feldtyp_(std::any_cast<const std::string&>(format_->getAttribut(keys::kFeldtyp))),
      uniqueName_(setProperty(keys::kUniqueName, deskriptor.uniqueName)),
      pflichtfeld_(toVector(deskriptor.pflichtfeld)),
      vordruckPflichtfeld_(toVector(deskriptor.vordruckPflichtfeld)),
      sbKzIndexFeld_(deskriptor.indexFieldRequired4SbKzQuery) {
  setProperty(keys::kValidierung, deskriptor.nummer);
  setProperty(keys::kMaxZeile, deskriptor.maxZeile);
  setProperty(keys::kFormatKennzeichen, deskriptor.formatKennzeichen);
  setProperty(keys::kEingefuegtKennzeichen, deskriptor.eingefuegtKennzeichen);
  setProperty(keys::kSonderdruck, deskriptor.sonderdruck);
  setProperty(keys::kVordruckZeilennummer, deskriptor.zeile);
  setProperty(keys::kDruckText, deskriptor.druckText);
  setProperty(keys::kOberflaechenText, deskriptor.oberflaechenText.empty()
                                           ? deskriptor.druckText
                                           : deskriptor.oberflaechenText);
  setProperty(keys::kPflichtfeld, holdsIndex(pflichtfeld_, kAnyIndex));
  setProperty(keys::kVordruckPflichtfeld, holdsIndex(vordruckPflichtfeld_, kAnyIndex));
  setProperty(keys::kExplicitlyMandatory, deskriptor.explicitlyMandatory);
  setProperty(keys::kErsteSeiteFeld, deskriptor.ersteSeiteFeld);
  setProperty(keys::kGlobalesFeld, deskriptor.globalesFeld);
  setProperty(keys::kTransientField, deskriptor.transientField);
  setProperty(keys::kIndexField, deskriptor.indexField);
  setProperty(keys::kHierarchyLevel4UsbMapping, deskriptor.hierarchyLevel4UsbMapping);
  if (deskriptor.sbKzRepetition1) {
    setProperty(keys::kSbKzRepetition1, toVector(*deskriptor.sbKzRepetition1));
  }
  initAttributeDesFormats();
}

// Only where the field answers otherwise than its format does.
void MetaFeld::initAttributeDesFormats() {
  if (feldtyp_ != feldtyp::kEnumeration) {
    setProperty(keys::kEnumerationCategoryValues, EnumerationKategorien());
  }
  const auto* text = dynamic_cast<const FormatDefinitionString*>(format_.get());
  if (text == nullptr) return;

  if (feldtyp_ == feldtyp::kString) {
    setProperty(keys::kMinLaenge, text->getMinLaenge());
    setProperty(keys::kMaxLaenge, text->getMaxLaenge());
  } else if (feldtyp_ == feldtyp::kEnumeration) {
    const auto [shortest, longest] = laengenBereich(getProperty(*this, keys::kEnumerationWerte));
    setProperty(keys::kMinLaenge, shortest);
    setProperty(keys::kMaxLaenge, longest);
    setProperty(keys::kFehlertext, text->getFehlertext(/*quonTexte=*/false));
  }
}

const std::any& MetaFeld::getWert(std::string_view schluessel) const {
  if (schluessel == keys::kFeldDezimalTrenner) return root_.getWert(keys::kDezimaltrenner);
  // Answered, though not announced.
  if (schluessel == keys::kZusatzpruefung) return format_->getAttribut(schluessel);

  const std::any& wert = MetaObject::getWert(schluessel);
  return wert.has_value() ? wert : format_->getAttribut(schluessel);
}

std::any MetaFeld::getWertParams(std::string_view schluessel,
                                 const ParameterListe& parameter) const {
  if (schluessel == keys::kValidierung) return validiere(parameter);
  if (schluessel == keys::kWertTransformation) return transformiere(parameter);
  if (schluessel == keys::kMinLaenge || schluessel == keys::kMaxLaenge) {
    return getLaenge(schluessel, parameter);
  }
  if (schluessel == keys::kWertZuordnung) {
    checkParameter(!parameter.empty(), kEinParameterErwartet);
    return root_.getWertZuordnung(getPfadName(), std::any_cast<const std::string&>(parameter[0]));
  }
  return MetaObject::getWertParams(schluessel, parameter);
}

const IMetaContainer* MetaFeld::getVordruckContainer() const {
  return root_.findMetaContainer(pfadPraefix(getPfadName(), 0));
}

}  // namespace velmorrules_45_0
