#pragma once

#include <any>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ruleruntime/values/dates/zeitpunkt_fwd.h"
#include "ruleruntime/values/formats/format_definition.h"
#include "ruleruntime/values/meta_data_validierung.h"
#include "ruleruntime/values/meta_entity.h"

// The keys of the meta objects, each with the type that its property holds.

namespace velmorrules_45_0 {

class IXMLReader;
class IXMLWriter;
class MetaLokalePflichtInfo;

/// The key of a property that holds a `T`, if it is set. Serves wherever a key's text does.
/// A plain value; the keys are constants, which any thread may read.
template <class T>
struct MetaKey {
  std::string_view text;

  constexpr operator std::string_view() const { return text; }
};

/// A property that is known to be set. Throws `std::bad_any_cast` when it is not.
template <class T>
const T& getProperty(const IMetaEntity& entity, MetaKey<T> key) {
  return getProperty<T>(entity, key.text);
}

/// A property, or null when it is not set.
template <class T>
const T* findProperty(const IMetaEntity& entity, MetaKey<T> key) {
  return std::any_cast<T>(&entity.getWert(key));
}

/// The field, container or rule of that path or name, or null:
/// `findMetaObject(root, keys::kMetaFeld, "4100301")`.
template <class T>
const T* findMetaObject(const IMetaDatenartVZApp& root, MetaKey<const T*> key,
                        std::string_view name) {
  return std::any_cast<const T*>(root.getWertParams(key, {std::string(name)}));
}

using TextMap = std::map<std::string, std::string>;
using MetaFeldListe = std::vector<const IMetaFeld*>;
using MetaContainerListe = std::vector<const IMetaContainer*>;
using MetaRegelListe = std::vector<const IMetaRegel*>;

/// Per instance of a field, its Sachbereich and its Kennzahl.
using SbKzTabelle = std::map<std::vector<int>, std::pair<std::string, std::string>>;

/// The values of a declaration as data takeover exchanges them. It borrows the identifiers.
using WerteMap = std::map<const IIdentifier*, std::string>;
/// The source fields of an assignment.
using Quelleinheit = std::vector<const IIdentifier*>;
/// The values of an assignment, each after the target fields that receive it.
using Zieleinheit = std::vector<std::pair<std::vector<const IIdentifier*>, std::string>>;
/// The assignments belong to whoever asked for them, and their identifiers to them.
using ZuordnungsGruppen = std::vector<std::vector<const IMetaZuordnung*>>;

namespace keys {

// Of several kinds of meta object.

inline constexpr MetaKey<std::string> kName{"Name"};
inline constexpr MetaKey<std::string> kPfadName{"PfadName"};
/// Of a field or container. A level without a limit is left out for a field and 0 for a container.
inline constexpr MetaKey<std::vector<int>> kMaxIndices{"MaxIndices"};
/// Of the root (the forms) or a container (those directly below it).
inline constexpr MetaKey<MetaContainerListe> kContainerListe{"ContainerListe"};
/// Of a field or rule.
inline constexpr MetaKey<std::string> kFehlertext{attribut::kFehlertext};
/// With an annotation's name as parameter, that annotation's text.
inline constexpr MetaKey<TextMap> kAnnotation{"Annotation"};

// Of the root.

inline constexpr MetaKey<std::string> kDatenart{"Datenart"};
inline constexpr MetaKey<std::string> kLangName{"LangName"};
inline constexpr MetaKey<std::string> kVZ{"VZ"};
inline constexpr MetaKey<std::string> kBaseYear{"BaseYear"};
inline constexpr MetaKey<bool> kVZbasiert{"VZbasiert"};
inline constexpr MetaKey<Zeitpunkt> kVZFuerDatumsErgaenzung{"VZFuerDatumsErgaenzung"};
inline constexpr MetaKey<std::string> kAppVersion{"AppVersion"};
inline constexpr MetaKey<std::string> kAnwendung{"Anwendung"};
inline constexpr MetaKey<std::string> kVersion{"Version"};
inline constexpr MetaKey<std::string> kVRVersion{"VRVersion"};
inline constexpr MetaKey<std::string> kVRServletname{"VRServletname"};
inline constexpr MetaKey<std::string> kVRHostname{"VRHostname"};
inline constexpr MetaKey<std::string> kBranchUrsprung{"BranchUrsprung"};
inline constexpr MetaKey<char> kDezimaltrenner{"Dezimaltrenner"};
inline constexpr MetaKey<std::set<std::string>> kApplikationsBedingungen{"ApplikationsBedingungen"};
inline constexpr MetaKey<int> kMaxAnzahlUSB{"MaxAnzahlUSB"};
inline constexpr MetaKey<bool> kMitOberflaeche{"MitOberflaeche"};
inline constexpr MetaKey<bool> kTeilgenerierung{"Teilgenerierung"};
inline constexpr MetaKey<bool> kJahressteuer{"Jahressteuer"};
inline constexpr MetaKey<bool> kIsWithFkCheck{"isWithFkCheck"};
inline constexpr MetaKey<bool> kPfadDV{"PfadDV"};
/// Whether any container has index fields.
inline constexpr MetaKey<bool> kHatIndexFields{"IndexFields"};
inline constexpr MetaKey<SortInfo> kSortInfo{"SortInfo"};
inline constexpr MetaKey<std::vector<MetaLokalePflichtInfo>> kAdditivPflichtfeld{
    "AdditivPflichtfeld"};
inline constexpr MetaKey<const IXMLReader*> kXMLReader{"XMLReader"};
inline constexpr MetaKey<const IXMLWriter*> kXMLWriter{"XMLWriter"};
inline constexpr MetaKey<bool> kEXMLRootGroupLevelAsRoot{"eXMLRootGroupLevelAsRoot"};
inline constexpr MetaKey<std::string> kEXMLRootElementName{"eXMLRootElementName"};
inline constexpr MetaKey<std::string> kEXMLSchemaSpecificationVersion{
    "eXMLSchemaSpecificationVersion"};
inline constexpr MetaKey<std::string> kDVLNamespace{"DVLNamespace"};
inline constexpr MetaKey<std::string> kAnhaengeVersion{"AnhaengeVersion"};
inline constexpr MetaKey<std::string> kAnhaengeNamespace{"AnhaengeNamespace"};
inline constexpr MetaKey<const IMetaDatenartVZApp*> kZielDatenart{"ZielDatenart"};
inline constexpr MetaKey<std::set<const IIdentifier*>> kZuordnungReferenzierteQuellfelder{
    "ZuordnungReferenzierteQuellfelder"};

// Of the root, with parameters.

/// By path or unique name.
inline constexpr MetaKey<const IMetaFeld*> kMetaFeld{"MetaFeld"};
/// By unique name.
inline constexpr MetaKey<const IMetaFeld*> kMetaFeldEindeutig{"MetaFeldEindeutig"};
/// By path.
inline constexpr MetaKey<const IMetaContainer*> kMetaContainer{"MetaContainer"};
/// By path or name.
inline constexpr MetaKey<const IMetaRegel*> kMetaRegel{"MetaRegel"};
/// By an annotation's name: its text per path of an object that has it; the root's path is empty.
inline constexpr MetaKey<TextMap> kAllAnnotatedEntities{"ALL_AnnotatedEntities"};
/// For a `std::set<const IIdentifier*>` of filled fields, the fields that must be filled. The
/// identifiers of the answer belong to the caller.
inline constexpr MetaKey<std::set<const IIdentifier*>> kPflichtFelder{"PflichtFelder"};
/// For an `IDaten*`, an `IErgebnis*` and optionally an `ILogger*`: the data that the caller goes on
/// with, and owns. A sorted copy takes the place of the data given, which is deleted and so must be
/// on the heap. When nothing is sorted, the data given comes back; an exception leaves it alive.
inline constexpr MetaKey<IDaten*> kSortedData{"SortedData"};
/// Of a source data type. For a `WerteMap` of source values and one of target values, a group of
/// assignments per block that has any.
inline constexpr MetaKey<ZuordnungsGruppen> kZuordnungEinfuelldaten{"ZuordnungEinfuelldaten"};
/// Of a source data type. For an `IDaten*`, an `IErgebnis*` and optionally an `ILogger*`: checks
/// the data and lends the target fields whose values a takeover needs. An empty set when the data
/// has wrong values; nothing when none of its fields is taken over.
inline constexpr MetaKey<std::set<const IIdentifier*>> kZuordnungBenoetigteZielFelder{
    "ZuordnungBenoetigteZielFelder"};
/// For an `IDaten*`, an `IDefdatenSteuernummer*` that may be null and a `WerteMap*`: a group of one
/// assignment per value that fits this data type. The other values are added to the map, under the
/// identifiers that the data's iterator delivered, which the data must therefore keep alive.
inline constexpr MetaKey<ZuordnungsGruppen> kDatenuebernahmeInnerhalbVonVZ{
    "DatenuebernahmeInnerhalbVonVZ"};
/// The same, with an unused `WerteMap*` after the data.
inline constexpr MetaKey<ZuordnungsGruppen> kEinfuelldatenAusVorjahr{"EinfuelldatenAusVorjahr"};

// Of an assignment.

inline constexpr MetaKey<Quelleinheit> kQuelleinheit{"Quelleinheit"};
inline constexpr MetaKey<Zieleinheit> kZieleinheit{"Zieleinheit"};
inline constexpr MetaKey<bool> kBenutzerEntscheidet{"BenutzerEntscheidet"};
inline constexpr MetaKey<long> kGruppenIDFuerNaechsteFreie{"GruppenIDFuerNaechsteFreie"};

// Of a container.

inline constexpr MetaKey<MetaFeldListe> kFelderListe{"FelderListe"};
inline constexpr MetaKey<MetaRegelListe> kRegelListe{"RegelListe"};
inline constexpr MetaKey<int> kMaxIndex{"MaxIndex"};
inline constexpr MetaKey<int> kMaxUSB{"MaxUSB"};
inline constexpr MetaKey<const IMetaFeld*> kUSBIndexFeld{"USBIndexFeld"};
/// Never null.
inline constexpr MetaKey<const MetaFeldListe*> kIndexFields{"IndexFields"};

// Of a rule.

inline constexpr MetaKey<std::string> kFehlercode{"Fehlercode"};
inline constexpr MetaKey<std::string> kRegelart{"Regelart"};
inline constexpr MetaKey<const IMetaFeld*> kFehlerfeld{"Fehlerfeld"};
/// One entry, under the empty text.
inline constexpr MetaKey<std::map<std::string, MetaFeldListe>> kRefFelder{"RefFelder"};
inline constexpr MetaKey<std::vector<RtInternalIdentifier>> kReferenzierteFeldIdentifierIntern{
    "ReferenzierteFeldIdentifierIntern"};

// Of a field.

inline constexpr MetaKey<std::string> kUniqueName{"UniqueName"};
/// The internal number. With a value and optionally a `const IDefdatenSteuernummer*` as
/// parameters, the formal check of that value, which throws `std::runtime_error` if it fails.
inline constexpr MetaKey<int> kValidierung{"Validierung"};
inline constexpr MetaKey<long> kMaxZeile{"MaxZeile"};
inline constexpr MetaKey<bool> kPflichtfeld{"Pflichtfeld"};
inline constexpr MetaKey<bool> kVordruckPflichtfeld{"VordruckPflichtfeld"};
inline constexpr MetaKey<bool> kExplicitlyMandatory{"ExplicitlyMandatory"};
inline constexpr MetaKey<char> kFeldDezimalTrenner{"DezimalTrenner"};
inline constexpr MetaKey<std::string> kFormatKennzeichen{"FormatKennzeichen"};
inline constexpr MetaKey<std::string> kEingefuegtKennzeichen{"EingefuegtKennzeichen"};
inline constexpr MetaKey<std::string> kSonderdruck{"Sonderdruck"};
inline constexpr MetaKey<bool> kErsteSeiteFeld{"ErsteSeiteFeld"};
inline constexpr MetaKey<std::string> kVordruckZeilennummer{"VordruckZeilennummer"};
inline constexpr MetaKey<std::string> kDruckText{"DruckText"};
inline constexpr MetaKey<std::string> kOberflaechenText{"OberflaechenText"};
inline constexpr MetaKey<bool> kGlobalesFeld{"GlobalesFeld"};
inline constexpr MetaKey<bool> kTransientField{"TransientField"};
inline constexpr MetaKey<bool> kIndexField{"IndexField"};
inline constexpr MetaKey<int> kHierarchyLevel4UsbMapping{"HierarchyLevel4UsbMapping"};
inline constexpr MetaKey<SbKzTabelle> kSbKz{"SbKz"};
inline constexpr MetaKey<std::vector<int>> kSbKzRepetition1{"SbKzRepetition1"};
/// Null for a field whose Kennzahl depends on no other field.
inline constexpr MetaKey<const IMetaFeld*> kIndexFieldRequired4SbKzQuery{
    "IndexFieldRequired4SbKzQuery"};
/// With a target field's name as parameter, what each value becomes in that field.
inline constexpr MetaKey<TextMap> kWertZuordnung{"WertZuordnung"};
/// For a value, the target's `const IMetaFeld*`, the name of a `Konvertierungsart`, its constant
/// and whether a negative result becomes zero: the value as the target stores it.
inline constexpr MetaKey<std::string> kWertTransformation{"WertTransformation"};

// Of a field, by way of its format; set only where they apply to that format.

inline constexpr MetaKey<std::string> kFeldtyp{attribut::kFeldtyp};
inline constexpr MetaKey<int> kMinLaenge{attribut::kMinLaenge};
inline constexpr MetaKey<int> kMaxLaenge{attribut::kMaxLaenge};
inline constexpr MetaKey<std::string> kMuster{attribut::kMuster};
inline constexpr MetaKey<bool> kZeilenumbruch{attribut::kZeilenumbruch};
inline constexpr MetaKey<bool> kNoValueValidation{attribut::kNoValueValidation};
inline constexpr MetaKey<bool> kVorzeichen{attribut::kVorzeichen};
inline constexpr MetaKey<int> kVorkommastellen{attribut::kVorkommastellen};
inline constexpr MetaKey<int> kNachkommastellen{attribut::kNachkommastellen};
inline constexpr MetaKey<int> kMaxNachkommastellen{attribut::kMaxNachkommastellen};
inline constexpr MetaKey<bool> kNullErlaubt{attribut::kNullErlaubt};
inline constexpr MetaKey<bool> kFuehrendeNullen{attribut::kFuehrendeNullen};
inline constexpr MetaKey<std::string> kFormat{attribut::kFormat};
inline constexpr MetaKey<std::string> kTeilBekanntArt{attribut::kTeilBekanntArt};
inline constexpr MetaKey<std::string> kWertWahr{attribut::kWertWahr};
inline constexpr MetaKey<std::string> kWertFalsch{attribut::kWertFalsch};
inline constexpr MetaKey<std::vector<std::string>> kEnumerationWerte{attribut::kEnumerationWerte};
inline constexpr MetaKey<std::vector<std::string>> kEnumerationOberflaechenwerte{
    attribut::kEnumerationOberflaechenwerte};
/// Per value, its entry in each category.
inline constexpr MetaKey<std::map<std::string, TextMap>> kEnumerationCategoryValues{
    attribut::kEnumerationCategoryValues};
inline constexpr MetaKey<std::string> kSValue{attribut::kSValue};

// Accepted, but never set.

inline constexpr std::string_view kQuellDatenarten = "QuellDatenarten";
inline constexpr std::string_view kContainer = "Container";
inline constexpr std::string_view kRefVordrucke = "RefVordrucke";
inline constexpr std::string_view kRefIdentifier = "RefIdentifier";
inline constexpr std::string_view kInterneNr = "InterneNr";
inline constexpr std::string_view kEnumerationFreitextBezeichnung =
    "EnumerationFreitextBezeichnung";
inline constexpr std::string_view kZusatzpruefung = "Zusatzpruefung";

}  // namespace keys
}  // namespace velmorrules_45_0
