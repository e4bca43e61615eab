#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "ruleruntime/rules/datenart.h"
#include "ruleruntime/rules/field_formats.h"
#include "ruleruntime/rules/operands.h"

// A second data type, written in tables alone: a list of up to nine items, each with a name and an
// amount, and one rule.

namespace tiny_2024 {

namespace vr = velmorrules_45_0;

inline constexpr int kMaxPosten = 9;
inline constexpr std::string_view kPosten = "/Liste/Posten";

inline constexpr vr::MetaDatenartKopf kKopf{.anwendung = "demo",
                                            .datenart = "7",
                                            .langName = "7",
                                            .vzBasiert = true,
                                            .vz = 2024,
                                            .ergaenzungsJahr = 2024,
                                            .version = "1.0",
                                            .vrVersion = "45.0.0",
                                            .maxAnzahlUsb = kMaxPosten};

inline constexpr auto kContainer = std::to_array<vr::MetaContainerDeskriptor>({
    {.pfadName = "/Liste", .maxIndex = 1, .maxUsb = kMaxPosten},
    {.pfadName = kPosten},
});

inline constexpr auto kFelder = std::to_array<vr::MetaFeldDeskriptor>({
    {.nummer = 0, .uniqueName = "name", .container = kPosten, .format = vr::textUpTo(20)},
    {.nummer = 1, .uniqueName = "betrag", .container = kPosten, .format = vr::wholeEuros(6)},
});

// The fields of the current item.
inline constexpr vr::Field kName = vr::Field::ofCurrentUsb("name", kMaxPosten);
inline constexpr vr::Field kBetrag = vr::Field::ofCurrentUsb("betrag", kMaxPosten);

inline std::vector<vr::Rule> regeln() {
  return {{.name = "Posten_1",
           .id = "1",
           .errorField = kName,
           .firesIf = vr::alleBelegt(kBetrag) && vr::alleLeer(kName),
           .message = "Zu einem Betrag gehört ein Name."}};
}

inline constexpr auto kRegeln = std::to_array<vr::RuleSection>({regeln});

inline constexpr auto kErlaubteZeichen = std::to_array<vr::ZeichenBereich>({{u' ', u'~'}});

inline constexpr vr::Datenart kDatenart{.kopf = kKopf,
                                        .container = kContainer,
                                        .felder = kFelder,
                                        .regeln = kRegeln,
                                        .erlaubteZeichen = kErlaubteZeichen};

}  // namespace tiny_2024
