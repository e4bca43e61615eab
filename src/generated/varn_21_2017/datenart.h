#pragma once

#include <array>

#include "generated/varn_21_2017/container_table.h"
#include "generated/varn_21_2017/field_table.h"
#include "generated/varn_21_2017/header_record.h"
#include "generated/varn_21_2017/rules.h"
#include "ruleruntime/rules/datenart.h"

// This data type as one value: its tables, its rules, and what else its meta data holds.

namespace varn_21_2017 {

static_assert(vr::numberedInOrder(kFieldTable));

/// Line breaks and the printable characters of ISO 8859-15, but for a few of its signs.
inline constexpr auto kErlaubteZeichen = std::to_array<vr::ZeichenBereich>({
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

inline constexpr auto kLokalePflichten = std::to_array<vr::LokalePflicht>({
    {.gruppe = "4100504[1,1];4100505[1,1]", .pflicht = "4100504[1,1]"},
    {.gruppe = "4100928[1,1];4100929[1,1]", .pflicht = "4100928[1,1];4100929[1,1]"},
    {.gruppe = "4100911[1,3];4101601[1,3]", .pflicht = "4100911[1,3];4101601[1,3]"},
    {.gruppe = "4100911[1,4];4101601[1,4]", .pflicht = "4100911[1,4];4101601[1,4]"},
    {.gruppe = "4100911[1,5];4101601[1,5]", .pflicht = "4100911[1,5];4101601[1,5]"},
    {.gruppe = "4101601[1,-1];4101602[1,-1]", .pflicht = "4101601[1,-1]", .zeilen = "1-5"},
    {.gruppe = "4100923[1,1];4100924[1,1];4100925[1,1];4100926[1,1];4100927[1,1]",
     .pflicht = "4100924[1,1];4100926[1,1];4100927[1,1]"},
});

inline constexpr auto kRegeln = std::to_array<vr::RuleSection>(
    {generalRules, apportionmentRules, establishmentRules, headerRules});

/// The trade tax apportionment declaration for 2017.
inline constexpr vr::Datenart kDatenart{.kopf = kHeaderRecord,
                                        .container = kContainerTable,
                                        .felder = kFieldTable,
                                        .regeln = kRegeln,
                                        .lokalePflichten = kLokalePflichten,
                                        .erlaubteZeichen = kErlaubteZeichen};

}  // namespace varn_21_2017
