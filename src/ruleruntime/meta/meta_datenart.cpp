// How the root is built.

#include "ruleruntime/meta/meta_datenart.h"

#include <algorithm>
#include <set>

#include "ruleruntime/engine/addresses/paths.h"
#include "ruleruntime/meta/lokale_pflicht_info.h"
#include "ruleruntime/meta/meta_data_validierung_intern.h"
#include "ruleruntime/meta/not_defined.h"
#include "ruleruntime/values/dates/zeitpunkt.h"

namespace velmorrules_45_0 {
namespace {

// Joins four parts with underscores. With "A", "B", the year 2020 and the version "7" the name is
// "A_B_2020_7"; a data type not based on the year has its `appVersion` in third place. An empty
// part keeps its underscores, as in "A_B__7".
std::string composeName(const MetaDatenartKopf& kopf) {
  const std::string stand = kopf.vzBasiert ? std::to_string(kopf.vz) : std::string(kopf.appVersion);
  return std::string(kopf.anwendung) + '_' + std::string(kopf.datenart) + '_' + stand + '_' +
         std::string(kopf.vrVersion);
}

SortInfo loadSortInfo(std::span<const SortEintrag> tabelle) {
  SortInfo sortInfo;
  for (const SortEintrag& eintrag : tabelle) {
    // Appending keeps the order of the table within each container, which matters because the most
    // significant field comes first. Entries of different containers may be interleaved.
    sortInfo[std::string(eintrag.container)].emplace_back(eintrag.feldName, eintrag.order);
  }
  return sortInfo;
}

}  // namespace

const SchluesselKatalog& MetaDatenartVZApp::katalog() {
  // clang-format off
  static const SchluesselKatalog katalog{
      keys::kDatenart, keys::kLangName, keys::kVZ, keys::kAppVersion, keys::kVZFuerDatumsErgaenzung,
      keys::kAnwendung, keys::kVersion, keys::kVRVersion, keys::kBranchUrsprung,
      keys::kDezimaltrenner, keys::kVZbasiert, keys::kMetaContainer, keys::kContainerListe,
      keys::kApplikationsBedingungen, keys::kMetaFeld, keys::kMetaRegel, keys::kMaxAnzahlUSB,
      keys::kVRServletname, keys::kVRHostname, keys::kMitOberflaeche, keys::kTeilgenerierung,
      keys::kAdditivPflichtfeld, keys::kPflichtFelder, keys::kJahressteuer, keys::kIsWithFkCheck,
      keys::kZuordnungReferenzierteQuellfelder, keys::kQuellDatenarten, keys::kZielDatenart,
      keys::kZuordnungEinfuelldaten, keys::kZuordnungBenoetigteZielFelder,
      keys::kEinfuelldatenAusVorjahr, keys::kDatenuebernahmeInnerhalbVonVZ, keys::kXMLReader,
      keys::kXMLWriter, keys::kSortedData, keys::kSortInfo, keys::kHatIndexFields,
      keys::kEXMLRootGroupLevelAsRoot, keys::kEXMLRootElementName,
      keys::kEXMLSchemaSpecificationVersion, keys::kDVLNamespace, keys::kAnhaengeVersion,
      keys::kAnhaengeNamespace, keys::kPfadDV, keys::kBaseYear, keys::kAnnotation,
      keys::kAllAnnotatedEntities};
  // clang-format on
  return katalog;
}

// The order of the steps matters. Containers come first, because fields and rules look theirs up
// by path; then all fields, then the rules; the lists are published when nothing more is added.
// The object that answers the engine comes last, as it takes over the collected `eckdaten`. An
// unknown container in any table throws, and then no root comes about.
MetaDatenartVZApp::MetaDatenartVZApp(const MetaDatenartKopf& kopf,
                                     std::span<const MetaFeldDeskriptor> felder,
                                     std::span<const MetaRegelDeskriptor> regeln,
                                     std::span<const MetaContainerDeskriptor> container,
                                     const ITableCache* tableCache)
    : name_(composeName(kopf)), quelldatenart_(kopf.quelldatenart), tableCache_(tableCache) {
  // The record has to give `ergaenzungsJahr`, as its default of 0 lies outside the stated range.
  MetaDataValidierungIntern::Eckdaten eckdaten{
      .vz = kopf.vz,
      .vzFuerDatumsErgaenzung = Zeitpunkt(Kalenderdatum(kopf.ergaenzungsJahr, 1, 1))};
  entity_.setWert(keys::kVZFuerDatumsErgaenzung, eckdaten.vzFuerDatumsErgaenzung);
  setKopf(kopf);
  // Gives both keys a null value until a reader or writer is handed in.
  setXMLReader(nullptr);
  setXMLWriter(nullptr);
  initSchluessel(kopf.zieldatenart);

  buildContainer(container);
  buildFelder(felder, kopf.pfadDV);
  // `felder_[i]` belongs to `felder[i]`, because `buildFelder` appends exactly one field per
  // record, in order. Whoever skips or sorts records there breaks this pairing.
  for (std::size_t i = 0; i < felder.size(); ++i) {
    placeFeld(*felder_[i], felder[i]);
    const int maxUsb = getContainer(felder[i].container).getMaxUsbDesVordrucks();
    // `emplace` does not overwrite: of two fields with one unique name the first gives the
    // numbers, here and for the maximum below.
    eckdaten.maxUsbNachName.emplace(felder[i].uniqueName, maxUsb);
    eckdaten.maxZeileNachName.emplace(felder[i].uniqueName, felder[i].maxZeile);
  }
  buildRegeln(regeln);
  for (const auto& eintrag : container_) {
    // All sections, fields and rules have been added by now; what came later would not be covered
    // by this call.
    eintrag->setListen();
    eckdaten.maxUsbNachName.emplace(eintrag->getPfadName(), eintrag->getMaxUsbDesVordrucks());
  }
  eckdaten.usbIndexFeldNamen = initUsbIndexFelder();
  // `eckdaten` is moved from here, so nothing may read it afterwards.
  validierung_ = std::make_unique<MetaDataValidierungIntern>(*this, std::move(eckdaten));
}

void MetaDatenartVZApp::setXMLReader(std::unique_ptr<const IXMLReader> reader) {
  // The property changes before the move, for two reasons: after it `reader` is null, and the
  // assignment destroys the old reader, to which the property would still point. The writer below
  // follows the same order.
  entity_.setWert(keys::kXMLReader, reader.get());
  xmlReader_ = std::move(reader);
}

void MetaDatenartVZApp::setXMLWriter(std::unique_ptr<const IXMLWriter> writer) {
  entity_.setWert(keys::kXMLWriter, writer.get());
  xmlWriter_ = std::move(writer);
}

void MetaDatenartVZApp::setAdditivPflichtfeld(std::vector<MetaLokalePflichtInfo> infos) {
  // Each info keeps a pointer to the meta data it was made with, so these must live as long as the
  // infos do.
  entity_.setWert(keys::kAdditivPflichtfeld, std::move(infos));
}

void MetaDatenartVZApp::setKopf(const MetaDatenartKopf& kopf) {
  entity_.setWert(keys::kAnwendung, kopf.anwendung);
  entity_.setWert(keys::kDatenart, kopf.datenart);
  entity_.setWert(keys::kLangName, kopf.langName);
  entity_.setWert(keys::kVZbasiert, kopf.vzBasiert);
  entity_.setWert(keys::kVersion, kopf.version);
  entity_.setWert(keys::kBranchUrsprung, kopf.branchUrsprung);
  entity_.setWert(keys::kVRVersion, kopf.vrVersion);
  entity_.setWert(keys::kVRServletname, kopf.vrServletname);
  entity_.setWert(keys::kVRHostname, kopf.vrHostname);
  entity_.setWert(keys::kDezimaltrenner, kopf.dezimaltrenner);
  entity_.setWert(keys::kPfadDV, kopf.pfadDV);
  entity_.setWert(keys::kTeilgenerierung, kopf.teilgenerierung);
  entity_.setWert(keys::kMitOberflaeche, kopf.mitOberflaeche);
  entity_.setWert(keys::kJahressteuer, kopf.jahressteuer);
  entity_.setWert(keys::kIsWithFkCheck, kopf.isWithFkCheck);
  entity_.setWert(keys::kEXMLRootGroupLevelAsRoot, kopf.eXmlRootGroupLevelAsRoot);
  entity_.setWert(keys::kEXMLRootElementName, kopf.eXmlRootElementName);
  entity_.setWert(keys::kEXMLSchemaSpecificationVersion, kopf.eXmlSchemaSpecificationVersion);
  entity_.setWert(keys::kDVLNamespace, kopf.dvlNamespace);
  entity_.setWert(keys::kAnhaengeVersion, kopf.anhaengeVersion);
  entity_.setWert(keys::kAnhaengeNamespace, kopf.anhaengeNamespace);
  entity_.setWert(keys::kSortInfo, loadSortInfo(kopf.sortInfo));
  // As a set the conditions lose their order and their duplicates.
  entity_.setWert(keys::kApplikationsBedingungen,
                  std::set<std::string>(kopf.applikationsBedingungen.begin(),
                                        kopf.applikationsBedingungen.end()));
  // 0 stands for no year, and then neither key gets a value. Otherwise both hold the same text,
  // such as "2020".
  if (kopf.vz != 0) {
    entity_.setWert(keys::kVZ, std::to_string(kopf.vz));
    entity_.setWert(keys::kBaseYear, std::to_string(kopf.vz));
  }
  if (!kopf.appVersion.empty()) entity_.setWert(keys::kAppVersion, kopf.appVersion);
  if (kopf.maxAnzahlUsb != kNotSet) entity_.setWert(keys::kMaxAnzahlUSB, kopf.maxAnzahlUsb);
  // A table that is given but empty still sets the property; only an absent one leaves it out.
  if (kopf.annotationen) {
    entity_.setWert(keys::kAnnotation, loadAnnotationTabelle(*kopf.annotationen));
    // The empty path marks the annotations of the data type itself in the index.
    mergeAnnotationen(*kopf.annotationen, "");
  }
}

void MetaDatenartVZApp::buildContainer(std::span<const MetaContainerDeskriptor> tabelle) {
  for (const MetaContainerDeskriptor& deskriptor : tabelle) {
    const std::string_view darueber = parentPfad(deskriptor.pfadName);
    // A container without a parent path is a form. For a section the parent must already be in the
    // map, so a table that lists it before its parent ends in an exception.
    MetaContainer* parent = darueber.empty() ? nullptr : &getContainer(darueber);
    MetaContainer& container =
        *container_.emplace_back(std::make_unique<MetaContainer>(deskriptor, parent));
    containerNachPfad_.emplace(deskriptor.pfadName, &container);
    mergeAnnotationen(deskriptor.annotationen, deskriptor.pfadName);
    if (parent != nullptr) {
      parent->addUntercontainer(container);
    } else {
      vordrucke_.push_back(&container);
    }
  }
  // Lists the forms only; sections are reached through the container that holds them.
  entity_.setWert(keys::kContainerListe, MetaContainerListe(vordrucke_.begin(), vordrucke_.end()));
  entity_.setWert(keys::kHatIndexFields, std::ranges::any_of(tabelle, [](const auto& deskriptor) {
                    return !deskriptor.indexFields.empty();
                  }));
}

void MetaDatenartVZApp::buildFelder(std::span<const MetaFeldDeskriptor> tabelle, bool pfadDV) {
  for (const MetaFeldDeskriptor& deskriptor : tabelle) {
    // The field's constructor receives a root that is still being built: the containers are there,
    // but of the fields only the earlier ones, and `validierung_` is still null.
    const MetaFeld& feld = *felder_.emplace_back(std::make_unique<MetaFeld>(*this, deskriptor));
    felderNachNummer_.emplace(deskriptor.nummer, &feld);
    // Assignment lets the later field win when two share a path or, below, a unique name.
    felderNachPfad_[feld.getPfadName()] = &feld;
    felderNachUniqueName_[feld.getUniqueName()] = &feld;
    // A reference to the slot in the map, null when the name is new. If one name comes with /A/x
    // and then with /B/y, the field at /A/x stays; with `pfadDV` the one at /B/y takes its place.
    const MetaFeld*& eindeutig = felderEindeutig_[feld.getUniqueName()];
    if (eindeutig == nullptr || pfadDV) eindeutig = &feld;
    mergeAnnotationen(deskriptor.annotationen, feld.getPfadName());
  }
  if (!pfadDV) {
    // A unique name stands for the first path it came with, and so for the field that the tables
    // give last under that path, whatever that one's own name.
    for (auto& eintrag : felderEindeutig_) {
      // If the tables list /A/x first as E1 and then as E2, E1 now leads to the field named E2.
      // `at` finds each path, since the loop above has entered them all.
      eintrag.second = felderNachPfad_.at(eintrag.second->getPfadName());
    }
  }
  // Waits until all fields are in the maps, because a field may stand in the table before the one
  // that its `indexFieldRequired4SbKzQuery` names.
  for (const auto& feld : felder_) feld->initSbKzIndexFeld();
}

void MetaDatenartVZApp::placeFeld(MetaFeld& feld, const MetaFeldDeskriptor& deskriptor) {
  MetaContainer& container = getContainer(deskriptor.container);
  container.addFeld(feld);
  feld.initMaxIndicesUndSbKz(container, deskriptor.sbKz);
  // Either sign suffices, and a field with both is still entered only once. Which running numbers
  // `pflichtfeld` gives plays no part here.
  if (deskriptor.pflichtListe || !deskriptor.pflichtfeld.empty()) pflichtFelder_.push_back(&feld);
  if (!deskriptor.vordruckPflichtfeld.empty()) {
    // Filed under the form, however deep the section lies that holds the field, because the
    // condition is that the form is filled in.
    vordruckPflichtFelder_[std::string(formName(deskriptor.container))].push_back(&feld);
  }
}

void MetaDatenartVZApp::buildRegeln(std::span<const MetaRegelDeskriptor> tabelle) {
  for (const MetaRegelDeskriptor& deskriptor : tabelle) {
    // At this point the rule can find all containers and fields through the root, but
    // `validierung_` is still null.
    const MetaRegel& regel = *regeln_.emplace_back(std::make_unique<MetaRegel>(*this, deskriptor));
    // Two containers may each have a rule of the same name: by name the later one is found, by
    // path both are.
    regelnNachName_[regel.getName()] = &regel;
    regelnNachPfad_[regel.getPfadName()] = &regel;
    getContainer(deskriptor.container).addRegel(regel);
    mergeAnnotationen(deskriptor.annotationen, regel.getPfadName());
  }
}

std::vector<std::string> MetaDatenartVZApp::initUsbIndexFelder() {
  std::vector<std::string> namen;
  for (MetaContainer* vordruck : vordrucke_) {
    const std::string& pfad = vordruck->getUsbIndexFeldPfad();
    // A form without such a field keeps the null that its constructor has set.
    if (pfad.empty()) continue;
    // Possible only after `buildFelder`, as the path is resolved to a field here. Only forms are
    // asked; a section's own entry has no effect.
    vordruck->setUsbIndexFeld(findMetaFeldByPfad(pfad));
    namen.emplace_back(letzterSchritt(pfad));
  }
  return namen;
}

// Narrows the keys by the role of the data type: a source keeps them all, a target loses two, and
// one that is neither loses five. Only the set of keys shrinks; `entity_` itself is not touched.
void MetaDatenartVZApp::initSchluessel(bool zieldatenart) {
  schluessel_ = entity_.getSchluessel();
  if (quelldatenart_) return;

  const auto withhold = [this](std::string_view key) { schluessel_.erase(std::string(key)); };
  withhold(keys::kZuordnungReferenzierteQuellfelder);
  withhold(keys::kZuordnungBenoetigteZielFelder);
  if (zieldatenart) return;

  withhold(keys::kQuellDatenarten);
  withhold(keys::kZielDatenart);
  withhold(keys::kZuordnungEinfuelldaten);
}

void MetaDatenartVZApp::mergeAnnotationen(AnnotationsTabelle annotationen,
                                          std::string_view pfadName) {
  for (const auto& [name, text] : annotationen) {
    // Indexed by annotation name first, then by path: an annotation that /A and /A/x both carry
    // has two entries under its name. For the same name and path the later text replaces the
    // earlier one.
    annotationsIndex_[std::string(name)][std::string(pfadName)] = text;
  }
}

// Gives write access, which the build steps need to complete a container. The exception for an
// unknown path is what stops the construction when a table refers to a container that it does not
// list.
MetaContainer& MetaDatenartVZApp::getContainer(std::string_view pfad) {
  MetaContainer* container = findOr(containerNachPfad_, pfad, nullptr);
  if (container == nullptr) throw containerNichtDefiniert(pfad);
  return *container;
}

}  // namespace velmorrules_45_0
