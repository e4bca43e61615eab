#include "ruleruntime/engine/sorter.h"

#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>

#include "ruleruntime/engine/daten_impl.h"
#include "ruleruntime/values/formats/number_format.h"
#include "ruleruntime/values/formats/string_format.h"
#include "support/fake_meta_data.h"
#include "support/recording_ergebnis.h"

namespace velmorrules_45_0 {
namespace {

using ::testing::ElementsAre;

/// Drops the second instance of "/A" before sorting, and numbers sorted instances 10, 20, ...
class SteppingSorter final : public AbstractSorter {
 public:
  explicit SteppingSorter(const IMetaDataValidierung& meta) : AbstractSorter(meta) {}

  /// Per sorted container, its path and the numbers that its instances had, in their new order.
  mutable std::vector<std::string> gesehen;

 private:
  const SortInfo& getSortInfo() const override { return metaDaten_.getSortInfo(); }

  bool isSortierbar(const SortInfo& /*sortInfo*/, const IDaten& /*daten*/, IErgebnis& /*ergebnis*/,
                    ILogger* /*logger*/) const override {
    return true;
  }

  void vorSortierung(GroupMap& wurzel) const override {
    std::erase_if(wurzel.at("/A"), [](const auto& gruppe) { return gruppe->nummer == 2; });
  }

  void nachGruppenSortierung(const std::string& pfad,
                             DataGroupNode::Gruppen& gruppen) const override {
    std::string line = pfad;
    int nummer = 0;
    for (const auto& gruppe : gruppen) {
      line += " " + std::to_string(gruppe->nummer);
      gruppe->nummer = nummer += 10;
    }
    gesehen.push_back(line);
  }
};

class StandardSorterTest : public ::testing::Test {
 protected:
  StandardSorterTest() {
    meta.erlaubteZeichen = {u'a', u'b', u'x', u'y', u'z', u'0', u'1', u'9'};
    meta.container["/A"] = {.maxIndices = {9}};
    meta.container["/A/B"] = {.maxIndices = {9, 9}};
    meta.felder["Name"] = {.pfad = "/A/Name", .maxIndices = {9, 2}, .format = &text};
    meta.felder["Zahl"] = {.pfad = "/A/Zahl", .maxIndices = {9, 1}, .format = &zahl};
    meta.felder["Kind"] = {.pfad = "/A/B/Kind", .maxIndices = {9, 9, 1}, .format = &text};
    meta.sortInfo["/A"] = {{"Name", SortOrder::kAscending}, {"Zahl", SortOrder::kDescending}};
  }

  void add(const std::string& pfad, const IndexVector& indizes, const std::string& wert) {
    daten.addWert(RtExternalIdentifier(pfad, indizes, kNoUsb), wert);
  }

  /// "path indices value" for every value of the sorted copy; "unsorted" when there is none.
  std::vector<std::string> sorted() { return sorted(StandardSorter(meta)); }

  std::vector<std::string> sorted(const ISorter& sorter) {
    const auto copy = sorter.sort(daten, ergebnis, nullptr);
    if (!copy) return {"unsorted"};
    std::vector<std::string> lines;
    for (const auto it = copy->createDatenIterator(); it->hasNext(); it->next()) {
      std::string line = it->getIdentifier()->getName() + " ";
      for (const int index : it->getIdentifier()->getIndizes()) line += std::to_string(index);
      lines.push_back(line + " " + std::string(it->getWert()));
    }
    return lines;
  }

  const FormatDefinitionString text{StringParameter{}};
  const FormatDefinitionZahl zahl{ZahlParameter{}};
  test_support::FakeMetaData meta;
  DatenImpl daten;
  test_support::RecordingErgebnis ergebnis;
};

TEST_F(StandardSorterTest, RenumbersWithMissingValuesLastAndKeepsTheNumbersOfOtherContainers) {
  add("/A/B/Kind", {2, 7, 1}, "x");
  add("/A/Name", {5, 1}, "b");
  add("/A/Name", {9, 2}, "a");
  add("/A/B/Kind", {9, 4, 1}, "y");
  EXPECT_THAT(sorted(),
              ElementsAre("/A/B/Kind 141 y", "/A/B/Kind 371 x", "/A/Name 11 a", "/A/Name 21 b"));
}

TEST_F(StandardSorterTest, BreaksTiesByTheNextKeyAndThenByTheOldNumber) {
  add("/A/B/Kind", {1, 1, 1}, "z");
  add("/A/Zahl", {2, 1}, "9");
  add("/A/B/Kind", {2, 1, 1}, "x");
  add("/A/Zahl", {3, 1}, "10");
  add("/A/Zahl", {4, 1}, "9");
  add("/A/B/Kind", {4, 1, 1}, "y");
  EXPECT_THAT(sorted(), ElementsAre("/A/B/Kind 211 x", "/A/B/Kind 311 y", "/A/B/Kind 411 z",
                                    "/A/Zahl 11 10", "/A/Zahl 21 9", "/A/Zahl 31 9"));
}

TEST_F(StandardSorterTest, CarriesTheValueOfAContainerAlong) {
  meta.nichtPfadDV = false;
  add("/A/B", {3, 2}, "x");
  add("/A/B/Kind", {3, 2, 1}, "y");
  EXPECT_THAT(sorted(), ElementsAre("/A/B 12 x", "/A/B/Kind 121 y"));
}

TEST_F(StandardSorterTest, LeavesDataAloneThatWouldLoseAValue) {
  using Id = RtExternalIdentifier;
  meta.felder["Usb"] = {.pfad = "/U/Usb", .maxUsb = 2, .format = &text};
  meta.felder["Lose"] = {.pfad = "/Lose", .maxIndices = {2}, .format = &text};
  for (const auto& [first, second] :
       {std::pair{Id("/A/Name", 1, 1, kNoUsb), Id("/A/Name", 1, 2, kNoUsb)},
        std::pair{Id("/U/Usb", 1, 1, 1), Id("/U/Usb", 1, 1, 2)},
        std::pair{Id("/Lose", {2}, kNoUsb), Id("/A/Name", 1, 1, kNoUsb)}}) {
    daten = {};
    daten.addWert(first, "a");
    daten.addWert(second, "b");
    EXPECT_THAT(sorted(), ElementsAre("unsorted")) << first.getName();
  }
  EXPECT_THAT(ergebnis.regelIds(), ::testing::IsEmpty());
}

TEST_F(StandardSorterTest, LeavesCleanDataAloneWhenTheSinkAlreadyHoldsAFinding) {
  add("/A/Name", {2, 1}, "a");
  const RtExternalIdentifier feld("/A/Zahl", 2, 1, kNoUsb);
  ergebnis.addFehler({.feld = feld, .fehlerkategorie = Fehlerkategorie::AUSLASSUNGS_FEHLER});
  EXPECT_THAT(sorted(), ElementsAre("unsorted"));
}

TEST_F(StandardSorterTest, LeavesDataWithAFormalErrorAloneAndChecksNothingWithoutSortKeys) {
  add("/A/Zahl", {1, 1}, "a");
  EXPECT_THAT(sorted(), ElementsAre("unsorted"));
  meta.sortInfo.clear();
  EXPECT_THAT(sorted(), ElementsAre("unsorted"));
  EXPECT_THAT(ergebnis.regelIds(), ElementsAre("zahlHatUngueltigeZeichen"));
}

TEST_F(StandardSorterTest, LetsASubclassSeeTheDataFirstAndEachSortedContainerAfterwards) {
  add("/A/Name", {5, 1}, "b");
  add("/A/B/Kind", {2, 7, 1}, "x");
  add("/A/Name", {9, 2}, "a");
  add("/A/Name", {2, 1}, "c");
  const SteppingSorter sorter(meta);
  EXPECT_THAT(sorted(sorter), ElementsAre("/A/Name 101 a", "/A/Name 201 b"));
  EXPECT_THAT(sorter.gesehen, ElementsAre("/A 9 5"));
}

}  // namespace
}  // namespace velmorrules_45_0
