#include "ruleruntime/rules/rule_function.h"

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "ruleruntime/rules/datenart_meta.h"
#include "ruleruntime/rules/tiny_2024/data_type.h"
#include "ruleruntime/values/meta_keys.h"

namespace tiny_2024 {
namespace {

const vr::Condition kNever([](const auto&, const auto&) { return vr::ValidType::FALSCH; }, {});

TEST(RuleFunction, RefusesARuleOnAnUnknownField) {
  EXPECT_THROW(vr::RuleFunction({.errorField = vr::Field{"4711"}, .firesIf = kNever}, kFelder),
               std::invalid_argument);
}

TEST(RuleFunction, NamesItsErrorFieldInTheMetaDataByItsPath) {
  // Both lists have an amount; the rule's is that of the first.
  constexpr auto kListen =
      std::to_array<vr::MetaContainerDeskriptor>({{.pfadName = "/A", .maxIndex = 1},
                                                  {.pfadName = "/A/S"},
                                                  {.pfadName = "/B", .maxIndex = 1},
                                                  {.pfadName = "/B/S"}});
  constexpr auto kBetraege = std::to_array<vr::MetaFeldDeskriptor>(
      {{.nummer = 0, .uniqueName = "betrag", .container = "/A/S", .format = vr::wholeEuros(6)},
       {.nummer = 1, .uniqueName = "betrag", .container = "/B/S", .format = vr::wholeEuros(6)}});
  const vr::RuleFunction rule({.name = "R", .errorField = vr::Field{"betrag"}, .firesIf = kNever},
                              kBetraege);
  const std::array records{rule.record()};
  EXPECT_EQ(records[0].fehlerfeld, "/A/S/betrag");

  const vr::DatenartMeta root({.kopf = kKopf, .container = kListen, .felder = kBetraege}, records);
  const auto& regel = *vr::findMetaObject(root, vr::keys::kMetaRegel, "/A/S/R");
  EXPECT_EQ(vr::getProperty(regel, vr::keys::kFehlerfeld),
            root.getMetaDataValidierung().getMetaFeldByPfad("/A/S/betrag"));
}

TEST(RuleFunction, RefersToRowsBeyondTheFifth) {
  const vr::RuleFunction rule(
      {.name = "R", .errorField = kName, .firesIf = vr::alleBelegt(kBetrag[12], kBetrag[7])},
      kFelder);
  const std::array records{rule.record()};
  const vr::DatenartMeta root(kDatenart, records);

  std::vector<std::string> references;
  for (const auto& reference :
       root.getMetaDataValidierung().getReferenzierteFeldIdentifier("/Liste/Posten/R")) {
    std::string& text = references.emplace_back(reference.getName());
    for (const int level : reference.usbUndIndizes()) text += " " + std::to_string(level);
  }
  EXPECT_THAT(references, testing::ElementsAre("betrag -1 1 7", "betrag -1 1 12"));
}

}  // namespace
}  // namespace tiny_2024
