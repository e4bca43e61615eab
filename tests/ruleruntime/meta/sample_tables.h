#pragma once

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>

#include "ruleruntime/meta/meta_datenart.h"

namespace velmorrules_45_0 {

inline constexpr std::array<std::string_view, 2> kPersonen = {"A", "Bär"};

/// A small data type that a test changes before it builds the root: the form /F of up to nine
/// sub-areas with the repeated group /F/G and its section /F/G/S, and the plain form /H.
struct SampleTables {
  MetaDatenartKopf kopf{.anwendung = "app",
                        .datenart = "7",
                        .vzBasiert = true,
                        .vz = 2020,
                        .ergaenzungsJahr = 2020,
                        .vrVersion = "1.0"};
  std::vector<MetaContainerDeskriptor> container = {{.pfadName = "/F", .maxIndex = 3, .maxUsb = 9},
                                                    {.pfadName = "/F/G", .maxIndex = 2},
                                                    {.pfadName = "/F/G/S"},
                                                    {.pfadName = "/H", .maxIndex = 1}};
  std::vector<MetaFeldDeskriptor> felder = {
      {.nummer = 0,
       .uniqueName = "person",
       .container = "/F/G",
       .format = EnumerationParameter{.enumerationWerte = kPersonen}},
      {.nummer = 1, .uniqueName = "betrag", .container = "/F/G/S", .maxZeile = 4},
      {.nummer = 2,
       .uniqueName = "h1",
       .container = "/H",
       .name = "Notiz",
       .format = StringParameter{.zeilenumbruch = true}}};
  std::vector<MetaRegelDeskriptor> regeln;

  MetaFeldDeskriptor& person() { return felder[0]; }
  MetaFeldDeskriptor& betrag() { return felder[1]; }
  MetaFeldDeskriptor& notiz() { return felder[2]; }

  MetaDatenartVZApp build() const { return {kopf, felder, regeln, container}; }
};

template <class Exception = std::runtime_error>
auto failsWith(std::string_view text) {
  return testing::ThrowsMessage<Exception>(testing::StrEq(std::string(text)));
}

}  // namespace velmorrules_45_0
