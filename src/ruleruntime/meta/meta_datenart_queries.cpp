// What the root answers.

#include <array>
#include <stdexcept>

#include "ruleruntime/engine/addresses/identifiers.h"
#include "ruleruntime/engine/sorter.h"
#include "ruleruntime/meta/meta_datenart.h"
#include "ruleruntime/meta/parameters.h"
#include "ruleruntime/meta/pflichtfelder.h"
#include "ruleruntime/meta/takeover/takeover_keys.h"

namespace velmorrules_45_0 {
namespace {

/// A key that `getWert` refuses, and what the refusal calls it.
struct NurMitParameter {
  std::string_view schluessel;
  std::string_view bezeichnung;
};

constexpr std::array<NurMitParameter, 5> kNurMitParameter = {{
    {keys::kMetaContainer, "KEY_MetaContainer"},
    {keys::kMetaRegel, "KEY_MetaRegel"},
    {keys::kMetaFeld, "KEY_MetaFeld"},
    {keys::kMetaFeldEindeutig, "KEY_MetaFeldUnique"},
    {keys::kSortedData, "KEY_SortedData"},
}};

/// The one parameter of a look-up, which serves as `rolle`.
const std::string& getSuchtext(const ParameterListe& parameter, std::string_view rolle) {
  checkParameter(parameter.size() == 1, "Anzahl der Parameter muss 1 sein");
  if (const auto* text = std::any_cast<std::string>(&parameter.front())) return *text;
  throw std::runtime_error("Falscher Datentyp fuer Parameter (erwartet: std::string als " +
                           std::string(rolle) + ").");
}

template <class T>
T& getPointee(const ParameterListe& parameter, std::size_t position, std::string_view fehlertext) {
  T* pointer = getParameter<T*>(parameter, position, fehlertext);
  if (pointer == nullptr) throw std::runtime_error(std::string(fehlertext));
  return *pointer;
}

IDaten* getSortedData(const IMetaDataValidierung& meta, const ParameterListe& parameter) {
  checkParameter(parameter.size() >= 2,
                 "To sort data, at least 2 parameters have to be specified (IDaten *, "
                 "IErgebnis *). Additionally an optional Logger can be specified.");
  auto& daten = getPointee<IDaten>(
      parameter, 0, "The first parameter for sorting must be the data to sort (IDaten*).");
  auto& ergebnis = getPointee<IErgebnis>(
      parameter, 1,
      "The second parameter for sorting must be an IErgebnis* taking possible errors.");
  ILogger* logger = nullptr;
  if (parameter.size() > 2) {
    logger = getParameter<ILogger*>(parameter, 2,
                                    "The third parameter for sorting must be a logger (ILogger*).");
  }
  std::unique_ptr<IDaten> sortiert = StandardSorter(meta).sort(daten, ergebnis, logger);
  if (!sortiert) return &daten;

  // Taken over only now, so that a failure leaves the caller its data.
  const std::unique_ptr<IDaten> ersetzt(&daten);
  return sortiert.release();
}

}  // namespace

const std::any& MetaDatenartVZApp::getWert(std::string_view schluessel) const {
  for (const NurMitParameter& eintrag : kNurMitParameter) {
    if (schluessel != eintrag.schluessel) continue;
    throw std::runtime_error(
        "Fuer den Schluessel '" + std::string(eintrag.bezeichnung) +
        "' muss ein Parameter angegeben werden. Dies erfolgt mit getWertParams().");
  }
  if (schluessel == keys::kZuordnungReferenzierteQuellfelder) checkQuelldatenart(schluessel);
  return entity_.getWert(schluessel);
}

std::any MetaDatenartVZApp::getWertParams(std::string_view schluessel,
                                          const ParameterListe& parameter) const {
  if (schluessel == keys::kMetaFeld) {
    return std::make_any<const IMetaFeld*>(findMetaFeld(getSuchtext(parameter, "Feldpfad")));
  }
  if (schluessel == keys::kMetaRegel) {
    return std::make_any<const IMetaRegel*>(findMetaRegel(getSuchtext(parameter, "Regelpfad")));
  }
  if (schluessel == keys::kMetaContainer) {
    return std::make_any<const IMetaContainer*>(
        findMetaContainer(getSuchtext(parameter, "Pfadname")));
  }
  if (schluessel == keys::kMetaFeldEindeutig) {
    return std::make_any<const IMetaFeld*>(
        findMetaFeldEindeutig(getSuchtext(parameter, "UniqueName")));
  }
  if (schluessel == keys::kPflichtFelder) return getPflichtFelder(*this, parameter);
  if (schluessel == keys::kSortedData) return getSortedData(*validierung_, parameter);
  if (schluessel == keys::kZuordnungEinfuelldaten) {
    checkQuelldatenart(schluessel);
    return getZuordnungEinfuelldaten(*zuordnungsProvider_, parameter);
  }
  if (schluessel == keys::kZuordnungBenoetigteZielFelder) {
    checkQuelldatenart(schluessel);
    return getZuordnungBenoetigteZielFelder(*zuordnungsProvider_, parameter);
  }
  if (schluessel == keys::kEinfuelldatenAusVorjahr) {
    return getEinfuelldatenAusVorjahr(*this, parameter);
  }
  if (schluessel == keys::kDatenuebernahmeInnerhalbVonVZ) {
    return getDatenuebernahmeInnerhalbVonVZ(*this, parameter);
  }
  if (schluessel == keys::kAnnotation) return entity_.getAnnotation(parameter);
  if (schluessel == keys::kAllAnnotatedEntities) return getAllAnnotatedEntities(parameter);
  return getWert(schluessel);
}

const MetaFeld* MetaDatenartVZApp::findMetaFeld(std::string_view pfadOderName) const {
  return pfadOderName.starts_with('/') ? findMetaFeldByPfad(pfadOderName)
                                       : findMetaFeldByUniqueName(pfadOderName);
}

const MetaFeld* MetaDatenartVZApp::findMetaFeldByPfad(std::string_view pfad) const {
  return findOr(felderNachPfad_, pfad, nullptr);
}

const MetaFeld* MetaDatenartVZApp::findMetaFeldByUniqueName(std::string_view uniqueName) const {
  return findOr(felderNachUniqueName_, uniqueName, nullptr);
}

const MetaFeld* MetaDatenartVZApp::findMetaFeldEindeutig(std::string_view uniqueName) const {
  return findOr(felderEindeutig_, uniqueName, nullptr);
}

const MetaFeld* MetaDatenartVZApp::findMetaFeldByNummer(int nummer) const {
  return findOr(felderNachNummer_, nummer, nullptr);
}

const MetaContainer* MetaDatenartVZApp::findMetaContainer(std::string_view pfad) const {
  return findOr(containerNachPfad_, pfad, nullptr);
}

const MetaRegel* MetaDatenartVZApp::findMetaRegel(std::string_view pfadOderName) const {
  const MetaRegel* regel = findMetaRegelByPfad(pfadOderName);
  return regel != nullptr ? regel : findMetaRegelByName(pfadOderName);
}

const MetaRegel* MetaDatenartVZApp::findMetaRegelByPfad(std::string_view pfad) const {
  return findOr(regelnNachPfad_, pfad, nullptr);
}

const MetaRegel* MetaDatenartVZApp::findMetaRegelByName(std::string_view name) const {
  return findOr(regelnNachName_, name, nullptr);
}

std::string MetaDatenartVZApp::getVordruckName(const RtInternalIdentifier& feld) const {
  const MetaFeld* metaFeld = findMetaFeldByUniqueName(feld.getName());
  if (metaFeld == nullptr) metaFeld = findMetaFeldByPfad(feld.getName());
  const IMetaContainer* vordruck = metaFeld != nullptr ? metaFeld->getVordruckContainer() : nullptr;
  return vordruck != nullptr ? vordruck->getName() : "";
}

std::span<const MetaFeld* const> MetaDatenartVZApp::getVordruckPflichtListe(
    std::string_view vordruck) const {
  const auto found = vordruckPflichtFelder_.find(vordruck);
  if (found == vordruckPflichtFelder_.end()) return {};
  return found->second;
}

TextMap MetaDatenartVZApp::getWertZuordnung(std::string_view pfadName,
                                            std::string_view zielName) const {
  return findOr(wertZuordnungen_, std::string(pfadName).append(";").append(zielName), {});
}

const ITableCache& MetaDatenartVZApp::getTableCache() const {
  if (tableCache_ != nullptr) return *tableCache_;
  throw std::runtime_error(
      "MetaDatenartVZApp::getTableCache() has been called although the generated code has not "
      "provided any ITableCache. This should not happen.");
}

void MetaDatenartVZApp::checkQuelldatenart(std::string_view schluessel) const {
  if (quelldatenart_ && zuordnungsProvider_ != nullptr) return;
  throw std::runtime_error(
      "Der Schluessel '" + std::string(schluessel) +
      "' darf nur fuer Quelldatenarten und nur auf den Quelldatenartmetadaten aufgerufen werden.");
}

std::any MetaDatenartVZApp::getAllAnnotatedEntities(const ParameterListe& parameter) const {
  const auto found = annotationsIndex_.find(getAnnotationsName(parameter));
  if (found == annotationsIndex_.end()) return {};
  return found->second;
}

}  // namespace velmorrules_45_0
