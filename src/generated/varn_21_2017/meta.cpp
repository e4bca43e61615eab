#include "generated/varn_21_2017/meta.h"

#include <algorithm>
#include <array>

#include "generated/varn_21_2017/container_table.h"
#include "generated/varn_21_2017/field_table.h"
#include "generated/varn_21_2017/header_record.h"
#include "generated/varn_21_2017/rule_table.h"
#include "ruleruntime/meta/lokale_pflicht_info.h"
#include "ruleruntime/values/text.h"

namespace varn_21_2017 {
namespace {

constexpr bool fieldsAreNumberedInOrder() {
  int nummer = 0;
  return std::ranges::all_of(kFieldTable,
                             [&](const auto& feld) { return feld.nummer == nummer++; });
}
static_assert(fieldsAreNumberedInOrder());

struct ZeichenBereich {
  char16_t von;
  char16_t bis;
};

/// Line breaks and the printable characters of ISO 8859-15, but for a few of its signs.
constexpr auto kErlaubteZeichen = std::to_array<ZeichenBereich>({
    {u'\n', u'\n'},
    {u'\r', u'\r'},
    {u' ', u'~'},
    {u'¡', u'£'},
    {u'¥', u'¥'},
    {u'§', u'§'},
    {u'ª', u'¬'},
    {u'®', u'³'},
    {u'µ', u'µ'},
    {u'¹', u'»'},
    {u'¿', u'ÿ'},
    {u'Œ', u'œ'},
    {u'Š', u'š'},
    {u'Ÿ', u'Ÿ'},
    {u'Ž', u'ž'},
    {u'€', u'€'},
});

/// Once a field of `gruppe` is filled in, those of `pflicht` are mandatory. An index -1 stands for
/// any one of `zeilen`.
struct LokalePflicht {
  std::string_view gruppe;
  std::string_view pflicht;
  std::string_view lfdNummern = "0-0";
  std::string_view zeilen = "0-0";
};

constexpr auto kLokalePflichten = std::to_array<LokalePflicht>({
    {.gruppe = "4100504[1,1];4100505[1,1]", .pflicht = "4100504[1,1]"},
    {.gruppe = "4100928[1,1];4100929[1,1]", .pflicht = "4100928[1,1];4100929[1,1]"},
    {.gruppe = "4100911[1,3];4101601[1,3]", .pflicht = "4100911[1,3];4101601[1,3]"},
    {.gruppe = "4100911[1,4];4101601[1,4]", .pflicht = "4100911[1,4];4101601[1,4]"},
    {.gruppe = "4100911[1,5];4101601[1,5]", .pflicht = "4100911[1,5];4101601[1,5]"},
    {.gruppe = "4101601[1,-1];4101602[1,-1]", .pflicht = "4101601[1,-1]", .zeilen = "1-5"},
    {.gruppe = "4100923[1,1];4100924[1,1];4100925[1,1];4100926[1,1];4100927[1,1]",
     .pflicht = "4100924[1,1];4100926[1,1];4100927[1,1]"},
});

vr::ErlaubteZeichen getErlaubteZeichen() {
  vr::ErlaubteZeichen zeichen;
  for (const auto [von, bis] : kErlaubteZeichen) {
    for (char16_t code = von; code <= bis; ++code) zeichen.insert(code);
  }
  return zeichen;
}

std::vector<vr::MetaLokalePflichtInfo> getLokalePflichtInfos(const vr::IMetaDataValidierung& meta) {
  std::vector<vr::MetaLokalePflichtInfo> infos;
  infos.reserve(kLokalePflichten.size());
  for (const LokalePflicht& eintrag : kLokalePflichten) {
    infos.emplace_back(meta, parseIdentifierPatternListe(eintrag.gruppe),
                       parseIdentifierPatternListe(eintrag.pflicht), eintrag.lfdNummern,
                       eintrag.zeilen);
  }
  return infos;
}

}  // namespace

const Meta_varn_21_2017& Meta_varn_21_2017::getInstance() {
  static const Meta_varn_21_2017 instance(ruleRecords());
  return instance;
}

Meta_varn_21_2017::Meta_varn_21_2017(std::span<const vr::MetaRegelDeskriptor> regeln)
    : root_(kHeaderRecord, kFieldTable, regeln, kContainerTable) {
  root_.setAdditivPflichtfeld(getLokalePflichtInfos(root_.getMetaDataValidierung()));
  root_.getMetaDataValidierung().setErlaubteZeichen(getErlaubteZeichen());
}

std::vector<vr::IdentifierPattern> parseIdentifierPatternListe(std::string_view text) {
  std::vector<vr::IdentifierPattern> muster;
  for (const std::string& teil : vr::split(text, ';')) {
    if (!teil.empty()) muster.push_back(vr::parseIdentifierPattern(teil));
  }
  return muster;
}

}  // namespace varn_21_2017
