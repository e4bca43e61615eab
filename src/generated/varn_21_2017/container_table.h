#pragma once

#include <array>
#include <string_view>

#include "ruleruntime/meta/descriptors.h"

namespace varn_21_2017 {

/// The largest number that an establishment, the only kind of sub-area, may have.
inline constexpr int kMaxBetriebsstaetten = 99999;

// The sections, which hold all fields and rules.
inline constexpr std::string_view kESt1AAngaben = "/ESt1A/Allgemeine_Angaben";
inline constexpr std::string_view kAllgemeineAngaben = "/GewSt1D/Allgemeine_Angaben";
inline constexpr std::string_view kAngabenZurZerlegung = "/GewSt1D/Angaben_zur_Zerlegung";
inline constexpr std::string_view kUnterschrift = "/GewSt1D/Unterschrift";
inline constexpr std::string_view kBetriebsstaetten = "/GewSt1D_BS/Betriebsstaetten";
inline constexpr std::string_view kVorsatzdaten = "/Vorsatzdat/Vorsatzdaten";

/// The four forms, each followed by its sections.
inline constexpr auto kContainerTable = std::to_array<velmorrules_45_0::MetaContainerDeskriptor>({
    {.pfadName = "/ESt1A", .maxIndex = 1},
    {.pfadName = kESt1AAngaben},
    {.pfadName = "/GewSt1D", .maxIndex = 1},
    {.pfadName = kAllgemeineAngaben},
    {.pfadName = kAngabenZurZerlegung},
    {.pfadName = kUnterschrift},
    {.pfadName = "/GewSt1D_BS", .maxIndex = 1, .maxUsb = kMaxBetriebsstaetten},
    {.pfadName = kBetriebsstaetten},
    {.pfadName = "/Vorsatzdat", .maxIndex = 1},
    {.pfadName = kVorsatzdaten},
});

}  // namespace varn_21_2017
