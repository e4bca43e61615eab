#pragma once

#include <any>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ruleruntime/meta/descriptors.h"
#include "ruleruntime/meta/meta_container.h"
#include "ruleruntime/meta/meta_entity.h"
#include "ruleruntime/meta/meta_feld.h"
#include "ruleruntime/meta/meta_regel.h"
#include "ruleruntime/meta/xml_interfaces.h"
#include "ruleruntime/values/meta_data_validierung.h"
#include "ruleruntime/values/string_map.h"

namespace velmorrules_45_0 {

class ITableCache;
class IZuordnungsProvider;

/// The year that stands in for the assessment year of a data type that has none.
inline constexpr int kJahrOhneVZ = 2000;

/// What the values of a field become in another, under "<source path>;<target name>".
using WertZuordnungen = std::map<std::string, TextMap>;

/// The root of a data type's meta data. It builds one object per container, field and rule from the
/// data type's tables and owns them all. Whoever builds it may call the setters; after that it is
/// only read, from any thread.
class MetaDatenartVZApp final : public IMetaDatenartVZApp {
 public:
  /// `tableCache` is borrowed and may be null. Throws `std::invalid_argument` when an entry needs a
  /// container that the table does not hold, and `std::out_of_range` for a year outside 1400..9999.
  MetaDatenartVZApp(const MetaDatenartKopf& kopf, std::span<const MetaFeldDeskriptor> felder,
                    std::span<const MetaRegelDeskriptor> regeln,
                    std::span<const MetaContainerDeskriptor> container,
                    const ITableCache* tableCache = nullptr);

  /// The root of a source data type of data takeover: fields, but no name, containers or rules.
  /// `zielDatenart` and `provider`, which may be null, must outlive it.
  MetaDatenartVZApp(const QuelldatenartDeskriptor& quelle, const IMetaDatenartVZApp& zielDatenart,
                    const IZuordnungsProvider* provider,
                    std::span<const MetaFeldDeskriptor> felder);

  MetaDatenartVZApp(const MetaDatenartVZApp&) = delete;
  MetaDatenartVZApp& operator=(const MetaDatenartVZApp&) = delete;

  void setXMLReader(std::unique_ptr<const IXMLReader> reader);
  void setXMLWriter(std::unique_ptr<const IXMLWriter> writer);
  void setAdditivPflichtfeld(std::vector<MetaLokalePflichtInfo> infos);
  void setWertZuordnungen(WertZuordnungen tabelle) { wertZuordnungen_ = std::move(tabelle); }

  /// Leaves out the keys of data takeover that do not apply, though `getWert` accepts them.
  const SchluesselMenge& getSchluessel() const override { return schluessel_; }
  const std::string& getName() const override { return name_; }
  const std::any& getWert(std::string_view schluessel) const override;
  std::any getWertParams(std::string_view schluessel,
                         const ParameterListe& parameter) const override;

  IMetaDataValidierung& getMetaDataValidierung() { return *validierung_; }
  const IMetaDataValidierung& getMetaDataValidierung() const { return *validierung_; }

  // Look-ups, which answer null for an unknown name. Where two entries share a path or a name they
  // find the later one; but the earlier container, and the earlier field of a number.

  const MetaFeld* findMetaFeld(std::string_view pfadOderName) const;
  const MetaFeld* findMetaFeldByPfad(std::string_view pfad) const;
  const MetaFeld* findMetaFeldByUniqueName(std::string_view uniqueName) const;
  /// The field given last under the path that first came with that unique name; where the data
  /// type goes by paths, the last field of that name.
  const MetaFeld* findMetaFeldEindeutig(std::string_view uniqueName) const;
  const MetaFeld* findMetaFeldByNummer(int nummer) const;
  const MetaContainer* findMetaContainer(std::string_view pfad) const;
  const MetaRegel* findMetaRegel(std::string_view pfadOderName) const;
  const MetaRegel* findMetaRegelByPfad(std::string_view pfad) const;
  const MetaRegel* findMetaRegelByName(std::string_view name) const;

  /// The name of the form that a field lies in; empty for an unknown field.
  std::string getVordruckName(const RtInternalIdentifier& feld) const;

  /// The fields that every declaration needs, and those that every copy of a form needs.
  std::span<const MetaFeld* const> getPflichtListe() const { return pflichtFelder_; }
  std::span<const MetaFeld* const> getVordruckPflichtListe(std::string_view vordruck) const;

  /// Empty when there is none.
  TextMap getWertZuordnung(std::string_view pfadName, std::string_view zielName) const;

  /// Throws `std::runtime_error` when the data type has none.
  const ITableCache& getTableCache() const;

  bool isQuelldatenart() const { return quelldatenart_; }

  /// Throws `std::runtime_error`, naming the key, unless this is a source data type of data
  /// takeover that has its provider.
  void checkQuelldatenart(std::string_view schluessel) const;

 private:
  static const SchluesselKatalog& katalog();

  void setKopf(const MetaDatenartKopf& kopf);
  void buildContainer(std::span<const MetaContainerDeskriptor> tabelle);
  /// Creates the fields and makes them known to the look-ups; they are in no container yet.
  void buildFelder(std::span<const MetaFeldDeskriptor> tabelle, bool pfadDV);
  void placeFeld(MetaFeld& feld, const MetaFeldDeskriptor& deskriptor);
  void buildRegeln(std::span<const MetaRegelDeskriptor> tabelle);
  /// Gives each form its USB index field, and answers the names of those fields.
  std::vector<std::string> initUsbIndexFelder();
  void initSchluessel(bool zieldatenart);
  void mergeAnnotationen(AnnotationsTabelle annotationen, std::string_view pfadName);
  MetaContainer& getContainer(std::string_view pfad);

  std::any getAllAnnotatedEntities(const ParameterListe& parameter) const;

  std::string name_;
  MetaEntity entity_{katalog()};
  SchluesselMenge schluessel_;
  bool quelldatenart_;
  const IZuordnungsProvider* zuordnungsProvider_ = nullptr;
  const ITableCache* tableCache_ = nullptr;

  std::vector<std::unique_ptr<MetaContainer>> container_;
  std::vector<std::unique_ptr<MetaFeld>> felder_;
  std::vector<std::unique_ptr<MetaRegel>> regeln_;
  std::vector<std::unique_ptr<const IIdentifier>> referenzierteQuellfelder_;
  std::unique_ptr<const IXMLReader> xmlReader_;
  std::unique_ptr<const IXMLWriter> xmlWriter_;
  std::unique_ptr<IMetaDataValidierung> validierung_;

  std::vector<MetaContainer*> vordrucke_;
  StringMap<MetaContainer*> containerNachPfad_;
  StringMap<const MetaFeld*> felderNachPfad_;
  StringMap<const MetaFeld*> felderNachUniqueName_;
  StringMap<const MetaFeld*> felderEindeutig_;
  std::unordered_map<int, const MetaFeld*> felderNachNummer_;
  StringMap<const MetaRegel*> regelnNachPfad_;
  StringMap<const MetaRegel*> regelnNachName_;

  std::vector<const MetaFeld*> pflichtFelder_;
  StringMap<std::vector<const MetaFeld*>> vordruckPflichtFelder_;
  WertZuordnungen wertZuordnungen_;
  std::map<std::string, TextMap> annotationsIndex_;
};

}  // namespace velmorrules_45_0
