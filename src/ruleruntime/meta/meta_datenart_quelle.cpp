// How the root of a source data type of data takeover is built.

#include "ruleruntime/meta/meta_data_validierung_intern.h"
#include "ruleruntime/meta/meta_datenart.h"
#include "ruleruntime/meta/takeover/identifier_lists.h"
#include "ruleruntime/values/dates/zeitpunkt.h"

namespace velmorrules_45_0 {
namespace {

constexpr std::string_view kWieImZiel[] = {keys::kAnwendung, keys::kVRVersion, keys::kVRHostname,
                                           keys::kVRServletname};
constexpr std::string_view kOhneWert[] = {keys::kSortInfo, keys::kApplikationsBedingungen};

MetaDatenartKopf toKopf(const QuelldatenartDeskriptor& quelle) {
  return {.datenart = quelle.datenart,
          .langName = quelle.langName,
          .vzBasiert = quelle.vzBasiert,
          .vz = quelle.vz,
          .version = quelle.version,
          .branchUrsprung = quelle.branchUrsprung,
          .dezimaltrenner = quelle.dezimaltrenner,
          .pfadDV = true,
          .isWithFkCheck = quelle.isWithFkCheck,
          .eXmlRootGroupLevelAsRoot = quelle.eXmlRootGroupLevelAsRoot,
          .eXmlRootElementName = quelle.eXmlRootElementName,
          .eXmlSchemaSpecificationVersion = quelle.eXmlSchemaSpecificationVersion,
          .dvlNamespace = quelle.dvlNamespace,
          .anhaengeVersion = quelle.anhaengeVersion,
          .anhaengeNamespace = quelle.anhaengeNamespace};
}

}  // namespace

MetaDatenartVZApp::MetaDatenartVZApp(const QuelldatenartDeskriptor& quelle,
                                     const IMetaDatenartVZApp& zielDatenart,
                                     const IZuordnungsProvider* provider,
                                     std::span<const MetaFeldDeskriptor> felder)
    : quelldatenart_(true), zuordnungsProvider_(provider) {
  setKopf(toKopf(quelle));
  entity_.setWert(keys::kAppVersion, quelle.appVersion);
  entity_.setWert(keys::kZielDatenart, &zielDatenart);
  for (const std::string_view key : kWieImZiel) entity_.setWert(key, zielDatenart.getWert(key));
  for (const std::string_view key : kOhneWert) entity_.setWert(key, {});
  setXMLReader(nullptr);
  setXMLWriter(nullptr);
  initSchluessel(/*zieldatenart=*/false);

  std::set<const IIdentifier*> referenzierte;
  for (const IIdentifier& feld : parseIdentifierListe(quelle.referenzierteQuellfelder)) {
    referenzierte.insert(referenzierteQuellfelder_.emplace_back(feld.clone()).get());
  }
  entity_.setWert(keys::kZuordnungReferenzierteQuellfelder, std::move(referenzierte));

  buildFelder(felder, /*pfadDV=*/true);
  validierung_ = std::make_unique<MetaDataValidierungIntern>(
      *this,
      MetaDataValidierungIntern::Eckdaten{
          .vz = quelle.vz, .vzFuerDatumsErgaenzung = Zeitpunkt(Kalenderdatum(kJahrOhneVZ, 1, 1))});
}

}  // namespace velmorrules_45_0
