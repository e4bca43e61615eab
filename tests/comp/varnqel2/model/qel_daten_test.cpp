/*
 * Values are stored under identifiers made of a path, a number called Usb and a list of indices,
 * and these tests fix how storing, iterating, copying and logging them behaves. QELErklDaten
 * offers the calls of QELDaten plus private numbers, invalid Usbs and StNr; QELNutzdatenListe owns
 * a list of such records. Iteration and dump follow key order, not the order of insertion.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "comp/varnqel2/model/qel_nutzdaten_liste.h"
#include "support/fake_host.h"

namespace varn::qel2 {
namespace {

using test_support::FakeHost;
using test_support::LogLine;
using testing::_;
using testing::ElementsAre;
using testing::Pair;
using testing::ThrowsMessage;

// Has a usable name but an empty index list, which is what must cause the refusal. clone() returns
// null, so the check has to come before a copy is needed.
class IdentifierWithoutIndices : public IIdentifier {
 public:
  const std::string& getName() const override { return name_; }
  std::span<const int> getIndizes() const override { return {}; }
  int getUsb() const override { return kNoUsb; }
  std::unique_ptr<IIdentifier> clone() const override { return nullptr; }

 private:
  std::string name_ = "/a/b";
};

TEST(QELDaten, AddsOverAnEarlierValueButNeverInsertsOverOne) {
  QELDaten daten("");
  const QELIdentifier id("/a/b", {1, 2});
  EXPECT_EQ(daten.getWert(nullptr), "");
  EXPECT_EQ(daten.getWert(&id), "");

  // An empty string counts as a stored value: the second insert is refused, although getWert
  // returns "" both before and after the first one. Only the result of insertWert tells absent
  // from empty here.
  EXPECT_TRUE(daten.insertWert(id, ""));
  EXPECT_FALSE(daten.insertWert(id, "second"));
  EXPECT_EQ(daten.getWert(&id), "");

  daten.addWert(id, "third");
  EXPECT_EQ(daten.getWert(&id), "third");
}

TEST(QELDaten, RefusesAnIdentifierWithoutIndices) {
  QELDaten daten("");
  const IdentifierWithoutIndices id;
  EXPECT_THROW(daten.getWert(&id), std::invalid_argument);
  EXPECT_THROW(daten.addWert(id, "x"), std::invalid_argument);
  EXPECT_FALSE(daten.createDatenIterator()->hasNext());
}

TEST(QELDaten, TakesNewValuesInPlaceOfAllItHad) {
  const QELIdentifier id("/a/b", {1, 2});
  QELDaten daten("");
  daten.addWert(id, "old");
  ValueMap werte;
  werte.assign(QELIdentifier("/a/c", {1, 1}), "new");

  // Afterwards /a/b is absent, not merely empty, so the insert succeeds and the size becomes 2:
  // /a/c plus the new /a/b.
  daten.setWerte(std::move(werte));
  EXPECT_EQ(daten.getWert(&id), "");
  EXPECT_TRUE(daten.insertWert(id, "again"));
  EXPECT_EQ(daten.getWerte().size(), 2);
}

TEST(QELDaten, NamesAValueByItsPathWhereADeclarationUsesTheNumber) {
  const QELIdentifier id("/a/b", {1, 2}, 3);
  EXPECT_EQ(QELDaten("/R").getIdentifierText(&id), "/R/a[1]/b[2]");
  EXPECT_EQ(QELErklDaten().getIdentifierText(&id), "b/1.2@3");
  EXPECT_EQ(QELDaten("/R").getIdentifierText(nullptr), "");
  EXPECT_EQ(QELErklDaten().getIdentifierText(nullptr), "");
}

TEST(QELDatenIterator, VisitsOnlyWhatIsAddedAheadOfIt) {
  QELDaten daten("");
  daten.addWert(QELIdentifier("/b", {1, 2}), "start");
  // Stands on /b (1, 2) and must stay usable while entries are added. Keys that sort before it,
  // such as /b (1, 1), are missed; later ones, such as /b (1, 3), are still reached.
  const auto iterator = daten.createPrintDatenIterator();
  daten.addWert(QELIdentifier("/a", {1, 1}), "earlier field");
  daten.addWert(QELIdentifier("/b", {1, 1}), "earlier row");
  daten.addWert(QELIdentifier("/b", {1, 3}), "later row");
  daten.addWert(QELIdentifier("/c", {1, 1}), "later field");

  std::vector<std::string_view> seen;
  for (; iterator->hasNext(); iterator->next()) seen.push_back(iterator->getWert());
  EXPECT_THAT(seen, ElementsAre("start", "later row", "later field"));
}

TEST(QELErklDaten, KeepsOnePrivateNumberPerValue) {
  QELErklDaten daten;
  const QELIdentifier id("/a/b", {1, 1});
  daten.addPrivateKennnummer(id, "7");
  // The Usb is part of the key, so 4 makes a separate entry despite equal indices. The third call
  // repeats the first key and throws, leaving "7" in place.
  daten.addPrivateKennnummer(id.sibling({1, 1}, 4), "8");

  EXPECT_THAT([&] { daten.addPrivateKennnummer(id, "9"); },
              ThrowsMessage<PrivateKennnummerFehler>(
                  "Unter /a/b ist bereits eine private Kennnummer hinterlegt worden"));
  EXPECT_EQ(daten.getPrivateKennnummer(id), "7");
  EXPECT_EQ(daten.getPrivateKennnummer(id.sibling({1, 2}, kNoUsb)), "");
}

TEST(QELErklDaten, CopiesOutliveAndLeaveAloneTheirOriginal) {
  const QELIdentifier id("/a/b", {1, 2, 3});
  auto original = std::make_unique<QELErklDaten>();
  original->setStNr("1");
  original->addPrivateKennnummer(id, "7");
  original->addUngueltigeUsb(id, "y");
  original->addUngueltigeUsb(id, "x");

  QELErklDaten copy = *original;
  copy.setStNr("2");
  EXPECT_EQ(original->getStNr(), "1");

  // Destroying the original before reading the copy shows that the copy owns its data; a pointer
  // borrowed from the original would dangle below.
  original.reset();
  EXPECT_EQ(copy.getPrivateKennnummer(id), "7");
  EXPECT_THAT(copy.getUngueltigeUsbs(), ElementsAre(Pair(_, "y"), Pair(_, "x")));
}

TEST(QELNutzdatenListe, DumpsTheIdentifiersOfEachDeclarationButNoValues) {
  FakeHost host;
  QELNutzdatenListe liste;
  liste.add(std::make_unique<QELErklDaten>());
  liste.add(std::make_unique<QELErklDaten>());
  liste.at(1).setStNr("secret");
  // The dump prints the Usb as a raw number, so kUsbMinusTwo appears as -2147483648. The line with
  // -2 belongs to StNr, which is stored as a field of its own and brings the count to 2.
  liste.at(1).addWert(QELIdentifier("/A", {1, 3, 5}, kUsbMinusTwo), "secret");
  EXPECT_THROW(liste.at(2), std::out_of_range);

  liste.dump();

  const auto debug = [](const char* text) { return LogLine{LogLevel::kDebug, text}; };
  const LogLine declaration{
      LogLevel::kInfo,
      "QELErklDaten  Nutzdaten eines Erklaerungssteuerfalls inklusive Vorsatzdaten"};
  EXPECT_THAT(
      host.lines,
      ElementsAre(
          LogLine{LogLevel::kInfo, "QELNutzdatenListe  Nutzdatenliste mit 2 Nutzdatensaetzen:"},
          debug("QELNutzdatenListe  - 1. Nutzdatensatz:"), declaration,
          debug("QELDaten  Nutzdaten mit 0 Feldern."),
          debug("QELNutzdatenListe  - 2. Nutzdatensatz:"), declaration,
          debug("QELDaten  Nutzdaten mit 2 Feldern."),
          debug("QELDaten  /A (1, 3, 5), Usb: -2147483648, Index Lieferung: DEFAULT"),
          debug("QELDaten  /Vorsatzdat/Vorsatzdaten/StNr (1, 1), Usb: -2, "
                "Index Lieferung: DEFAULT")));
}

}  // namespace
}  // namespace varn::qel2
