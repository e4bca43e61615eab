/*
 * Answers questions about fields and containers by chaining lookups in the meta data that the
 * caller passes in. The functions keep no state of their own between calls; where a reference is
 * returned, it refers to a string of the meta data or to a shared empty one.
 */
#include "ruleruntime/engine/addresses/meta_queries.h"

#include "ruleruntime/values/formats/string_format.h"

namespace velmorrules_45_0 {

RtInternalIdentifier toRtInternalIdentifier(const IIdentifier& identifier,
                                            const IMetaDataValidierung& meta) {
  return {meta.getUniqueName(identifier.getName()), identifier.getIndizes(), identifier.getUsb()};
}

std::optional<RtInternalIdentifier> parentOf(const RtInternalIdentifier& identifier,
                                             const IMetaDataValidierung& meta) {
  // The identifier's name is translated into its path first, as the parent is derived from that
  // path.
  return identifier.parent(meta.getPfadName(identifier.getName()));
}

const std::string& getExterneFeldbezeichnung(std::string_view pfad,
                                             const IMetaDataValidierung& meta) {
  return meta.getUniqueName(pfad);
}

int getMaxUsb(std::string_view pfadOderName, const IMetaDataValidierung& meta) {
  // A leading "/" tells a path from a name. A path needs the extra step to its unique name, while
  // a name is passed on unchanged.
  if (pfadOderName.starts_with('/')) return meta.getMaxUSB(meta.getUniqueName(pfadOderName));
  return meta.getMaxUSB(pfadOderName);
}

bool istMetaFeld(std::string_view pfad, const IMetaDataValidierung& meta) {
  return meta.hasMetaFeld(pfad);
}

std::size_t anzahlIndexEbenen(std::string_view name, const IMetaDataValidierung& meta) {
  // The list holds one maximum per index level, so its length is the number of levels.
  return meta.getMaxIndicesFeld(name).size();
}

int getMaxIndex(std::string_view name, std::size_t ebene, const IMetaDataValidierung& meta) {
  // Containers are asked first, so the field lookup sees only names that are not containers.
  if (meta.hasMetaContainer(name)) return meta.getMaxIndicesContainer(name).at(ebene);
  return meta.getMaxIndicesFeld(name).at(ebene);
}

bool hatUsbIndexFelder(const IMetaDataValidierung& meta) {
  return !meta.getUsbIndexFeldNamen().empty();
}

bool istZahlenfeld(std::string_view name, const IMetaDataValidierung& meta) {
  const IFormatDefinition* format = meta.getFormatDefinition(name);
  return format != nullptr && format->getTyp() == FormatTyp::kZahl;
}

std::string getStandardwert(std::string_view name, const IMetaDataValidierung& meta) {
  const IFormatDefinition* format = meta.getFormatDefinition(name);
  // A missing format and a missing attribute both end as a null pointer, and so as the empty text.
  const auto* wert = format ? findAttribut<std::string>(*format, attribut::kSValue) : nullptr;
  return wert ? *wert : std::string();
}

const std::string& getKategorieWert(std::string_view name, std::string_view wert,
                                    std::string_view kategorie, const IMetaDataValidierung& meta) {
  // Static because the function returns a reference, which would dangle if it named a local
  // string.
  static const std::string kNone;
  // The cast gives null for a null pointer as well as for a format of another type, so one test
  // covers both.
  const auto* format = dynamic_cast<const FormatDefinitionString*>(meta.getFormatDefinition(name));
  return format ? format->getKategorieWert(wert, kategorie) : kNone;
}

const std::string& getZeitraum(const IMetaDataValidierung& meta) {
  return meta.isVZbasiert() ? meta.getVZ() : meta.getAppVersion();
}

}  // namespace velmorrules_45_0
