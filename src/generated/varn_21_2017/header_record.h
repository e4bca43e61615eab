#pragma once

#include "generated/varn_21_2017/container_table.h"
#include "ruleruntime/meta/descriptors.h"

namespace varn_21_2017 {

/// The trade tax apportionment declaration for 2017.
inline constexpr velmorrules_45_0::MetaDatenartKopf kHeaderRecord{
    .anwendung = "varn",
    .datenart = "21",
    .langName = "21",
    .vzBasiert = true,
    .vz = 2017,
    .ergaenzungsJahr = 2017,
    .version = "3.3",
    .vrVersion = "45.0.0",
    .dezimaltrenner = ',',
    .maxAnzahlUsb = kMaxBetriebsstaetten,
    .mitOberflaeche = true,
    .jahressteuer = true,
    .anhaengeVersion = "1",
    .anhaengeNamespace = "urn:varn:anhaenge:1",
};

}  // namespace varn_21_2017
