/*
 * Checks the store of entered values and the collector of findings. The store keeps one value per
 * address, walks them in key order and writes an address as text; the collector counts findings by
 * category and keeps them in the order they were added.
 */
#include "ruleruntime/engine/daten_impl.h"

#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>

#include "ruleruntime/engine/ergebnis_facade.h"

namespace velmorrules_45_0 {
namespace {

using Id = RtExternalIdentifier;
using ::testing::ElementsAre;
using ::testing::Field;

TEST(DatenImpl, KeepsTheFirstValueOfAnInstanceAndWalksInKeyOrder) {
  DatenImpl daten;
  daten.addWert(Id("B", 1, 1, kNoUsb), "last");
  daten.addWert(Id("AB", 1, 1, kNoUsb), "longer name");
  daten.addWert(Id("A", 1, 1, 2), "higher USB");
  daten.addWert(Id("A", 1, 2, 1), "first");
  daten.addWert(Id("A", 1, 2, 1), "dropped");

  std::vector<std::string> werte;
  for (const auto it = daten.createDatenIterator(); it->hasNext(); it->next()) {
    werte.emplace_back(it->getWert());
    EXPECT_EQ(daten.getWert(it->getIdentifier()), werte.back());
  }
  EXPECT_THAT(werte, ElementsAre("first", "higher USB", "longer name", "last"));

  const Id absent("A", 1, 2, 2);
  EXPECT_EQ(daten.getWert(&absent), "");
}

TEST(DatenImpl, WritesTheIndicesIntoThePath) {
  // A leading slash moves the indices: the first gets a bracket of its own behind the USB and the
  // last goes to the last step, so the 2 of {1, 2, 7} does not appear. Without the slash each step
  // takes the index at its position.
  const std::vector<std::pair<Id, std::string>> cases{
      {Id("A/B/F", {1, 2, 3}, 4), "/[4]/A[1]/B[2]/F[3]"},
      {Id("/A/B/F", {1, 2, 7}, kNoUsb), "/[]/[1]/A[]/B[]/F[7]"},
      {Id("0100070", {1, 2}, kNoUsb), "/[]/0100070[1]"},
      {Id("A/B", {5}, kNoUsb), "/[]/A[5]/B[5]"},
      {Id("A/B", {}, kNoUsb), "/[]/A[]/B[]"},
  };
  for (const auto& [id, text] : cases) EXPECT_EQ(DatenImpl().getIdentifierText(&id), text);
}

TEST(ErgebnisFacade, CountsEveryKindAndKeepsAnInfoAsAHint) {
  const Id feld("/A/F", 1, 2, 3);
  const Befund fehlt{.feld = feld, .fehlerkategorie = Fehlerkategorie::AUSLASSUNGS_FEHLER};
  ErgebnisFacade ergebnis;
  ergebnis.addHinweis(fehlt);
  ergebnis.addInfo(fehlt);
  ergebnis.addFehler({.feld = feld, .meldung = "falsch"});

  EXPECT_EQ(ergebnis.getAnzahl(Fehlerkategorie::AUSLASSUNGS_FEHLER), 2);
  // No category was given, so the error counts as WERT_FEHLER.
  EXPECT_EQ(ergebnis.getAnzahl(Fehlerkategorie::WERT_FEHLER), 1);
  EXPECT_THAT(ergebnis.getEintraege(),
              ElementsAre(Field(&ErgebnisEintrag::meldungsart, Meldungsart::kHinweis),
                          Field(&ErgebnisEintrag::meldungsart, Meldungsart::kHinweis),
                          Field(&ErgebnisEintrag::meldung, "falsch")));
  EXPECT_EQ(ergebnis.getEintraege().back().feldIdentifier, RtInternalIdentifier("/A/F", {1, 2}, 3));
}

}  // namespace
}  // namespace velmorrules_45_0
