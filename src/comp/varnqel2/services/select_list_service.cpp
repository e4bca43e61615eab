#include "comp/varnqel2/services/select_list_service.h"

#include <map>
#include <span>

#include "comp/varnqel2/logging/logger.h"
#include "comp/varnqel2/logging/trace_scope.h"
#include "comp/varnqel2/model/meta_property.h"
#include "util/xml/stream_writer.h"

namespace varn::qel2 {
namespace {

namespace keys = velmorrules_45_0::keys;
using velmorrules_45_0::IMetaContainer;
using velmorrules_45_0::IMetaDatenartVZApp;
using velmorrules_45_0::IMetaEntity;
using velmorrules_45_0::IMetaFeld;
using velmorrules_45_0::MetaFeldListe;

constexpr std::string_view kNamespace = "http://varn.example/VarnXML/1.0/VarnGetAuswahlListen";

/// Collects lists, which it borrows, and writes them in the order of their identifiers.
class AuswahlListenWriter {
 public:
  /// An identifier keeps its first list.
  void addListe(std::string_view feldkennung, std::span<const std::string> werte) {
    listen_.try_emplace(feldkennung, werte);
  }

  /// The document; empty without lists.
  std::string finish() const {
    std::string document;
    if (listen_.empty()) return document;
    util::xml::XmlStreamWriter xml(document, "UTF-8", /*layout=*/true);
    xml.setDefaultNamespace(kNamespace);
    xml.writeStartDocument();
    xml.writeStartElement("VarnGetAuswahlListen");
    for (const auto& [feldkennung, werte] : listen_) {
      xml.writeStartElement("AuswahlListe");
      xml.writeTextElement("Feldkennung", feldkennung);
      for (const std::string& wert : werte) xml.writeTextElement("ListenElement", wert);
      xml.writeEndElement();
    }
    xml.writeEndDocument();
    return document;
  }

 private:
  std::map<std::string_view, std::span<const std::string>> listen_;
};

void addIfOpenEnumeration(std::string_view feldkennung, const IMetaFeld& feld,
                          AuswahlListenWriter& writer) {
  const std::string* feldtyp = getOptionalProperty(feld, keys::kFeldtyp);
  if (feldtyp != nullptr && *feldtyp == "NichtAbgeschlosseneEnumeration") {
    writer.addListe(feldkennung, getListProperty(feld, keys::kEnumerationWerte));
  }
}

/// Appends the fields of all containers below `parent`, depth first.
void collectFelder(const IMetaEntity& parent, MetaFeldListe& felder) {
  for (const IMetaContainer* container : getListProperty(parent, keys::kContainerListe)) {
    if (container == nullptr) continue;
    const MetaFeldListe& own = getListProperty(*container, keys::kFelderListe);
    felder.insert(felder.end(), own.begin(), own.end());
    collectFelder(*container, felder);
  }
}

ResultCode addOneField(std::string_view feldkennung, const IMetaDatenartVZApp& meta,
                       AuswahlListenWriter& writer) {
  const IMetaFeld* feld = findMetaObject(meta, keys::kMetaFeld, feldkennung);
  if (feld == nullptr) {
    logDebug("Keine Informationen zu Feld " + std::string(feldkennung) + " gefunden.");
    return ResultCode::kNoSelectList;
  }
  addIfOpenEnumeration(feldkennung, *feld, writer);
  return ResultCode::kOk;
}

ResultCode addAllFields(const IMetaDatenartVZApp& meta, AuswahlListenWriter& writer) {
  const auto key = isPfadDV(meta) ? keys::kPfadName : keys::kName;
  MetaFeldListe felder;
  collectFelder(meta, felder);
  for (const IMetaFeld* feld : felder) {
    const std::string* feldkennung = feld != nullptr ? getOptionalProperty(*feld, key) : nullptr;
    if (feldkennung == nullptr) {
      logError("Keine Informationen zu Feld Feldkennung gefunden.");
      return ResultCode::kInternalError;
    }
    addIfOpenEnumeration(*feldkennung, *feld, writer);
  }
  return ResultCode::kOk;
}

}  // namespace

ResultCode SelectListService::getSelectList(std::string_view feldkennung, std::string& xml) const {
  const TraceScope trace(LogLevel::kInfo, "varn::qel2::SelectListService::getSelectList");
  AuswahlListenWriter writer;
  const ResultCode code =
      feldkennung.empty() ? addAllFields(meta_, writer) : addOneField(feldkennung, meta_, writer);
  xml = writer.finish();
  if (code != ResultCode::kOk || !xml.empty()) return code;
  logInfo("Keine Auswahllisten-Daten fuer die angegebene Datenart-Version vorhanden.");
  return ResultCode::kNoSelectList;
}

}  // namespace varn::qel2
