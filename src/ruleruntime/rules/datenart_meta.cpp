#include "ruleruntime/rules/datenart_meta.h"

#include "ruleruntime/meta/lokale_pflicht_info.h"
#include "ruleruntime/values/text.h"

namespace velmorrules_45_0 {
namespace {

ErlaubteZeichen getErlaubteZeichen(std::span<const ZeichenBereich> bereiche) {
  ErlaubteZeichen zeichen;
  for (const auto [von, bis] : bereiche) {
    for (char16_t code = von; code <= bis; ++code) zeichen.insert(code);
  }
  return zeichen;
}

std::vector<MetaLokalePflichtInfo> getLokalePflichtInfos(std::span<const LokalePflicht> pflichten,
                                                         const IMetaDataValidierung& meta) {
  std::vector<MetaLokalePflichtInfo> infos;
  infos.reserve(pflichten.size());
  for (const LokalePflicht& eintrag : pflichten) {
    infos.emplace_back(meta, parseIdentifierPatternListe(eintrag.gruppe),
                       parseIdentifierPatternListe(eintrag.pflicht), eintrag.lfdNummern,
                       eintrag.zeilen);
  }
  return infos;
}

}  // namespace

DatenartMeta::DatenartMeta(const Datenart& datenart, std::span<const MetaRegelDeskriptor> regeln)
    : root_(datenart.kopf, datenart.felder, regeln, datenart.container) {
  root_.setAdditivPflichtfeld(
      getLokalePflichtInfos(datenart.lokalePflichten, root_.getMetaDataValidierung()));
  root_.getMetaDataValidierung().setErlaubteZeichen(getErlaubteZeichen(datenart.erlaubteZeichen));
}

std::vector<IdentifierPattern> parseIdentifierPatternListe(std::string_view text) {
  std::vector<IdentifierPattern> muster;
  for (const std::string& teil : split(text, ';')) {
    if (!teil.empty()) muster.push_back(parseIdentifierPattern(teil));
  }
  return muster;
}

}  // namespace velmorrules_45_0
