/*
 * Checks what DataSet finds among filled-in print data, which properties a found field carries,
 * and what a fixation exports from it. The fixture builds the same data anew for each test, and
 * each test puts its own DataSet over that data and the fake host. The export test hands over no
 * DataSet directly: it registers one in a RunState under its service name, and the warnings then
 * show up at the fake host.
 */
#include "print/data_set.h"

#include <map>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "print/run_state.h"
#include "support/fake_host.h"
#include "support/fake_print_daten.h"
#include "varnapi/print2/fixation.h"

namespace varn::host {
namespace {

class DataSetTest : public testing::Test {
 protected:
  DataSetTest() {
    daten_.meta = {{"/F/1", {"Datum", "TT.MM.", -1, "26", "53"}}, {"/F/2", {}}, {"/F/3", {}}};
    // Row 2 goes in before the value without a row, so a lookup that took whichever was added
    // first would give "second row".
    daten_.add("/F/1", "second row", {.row = 2});
    daten_.add("/F/1", "größer");
    daten_.add("/F/2", "");
    daten_.add("/F/3", "in a sub-area", {.usb = 1});
  }

  test_support::FakeHost host_;
  test_support::FakePrintDaten daten_;
};

TEST_F(DataSetTest, FindsOnlyTheFirstValueOfAFieldByPathOrNumber) {
  const DataSet data(daten_, host_);
  for (const char* id : {"/F/1", "1"}) EXPECT_EQ(data.getDataItem(id)->getValue(), "größer") << id;
  // An empty value (2) counts as none, as does one that is only in a sub-area (3).
  for (const char* id : {"2", "3", "4", "/F/4", ""}) EXPECT_EQ(data.getDataItem(id), nullptr) << id;
}

TEST_F(DataSetTest, GivesAFieldThePropertiesThatApplyAtTheTimeOfAsking) {
  using Properties = std::map<std::string, decltype(print2::DataItemProperty::value)>;
  const DataSet data(daten_, host_);
  const auto field = data.getDataItem("1");
  const print2::AbstractDataItem& item =
      *dynamic_cast<const print2::DataItemDataField&>(*field).getDataItem();

  Properties properties;
  for (auto iterator = item.createPropertyIterator(); iterator.hasNext();) {
    const print2::DataItemProperty& property = iterator.next();
    properties.emplace(property.name, property.value);
  }
  // The length counts characters, not bytes: "größer" has 6, but takes 8 bytes in UTF-8.
  const Properties expected = {
      {"kennung", "/F/1"},  {"kennzahl", "53"},        {"sachbereich", "26"},   {"wert", "größer"},
      {"format", "TT.MM."}, {"feldformat", "Datum"},   {"lfdnr_vordruck", 1},   {"index1", 1},
      {"index2", 1},        {"kennzahl_ignoriert", 0}, {"erste_seite_feld", 0}, {"wertlaenge", 6U}};
  EXPECT_EQ(properties, expected);
  EXPECT_EQ(item.getProperty("kennzahl"), "53");

  // The field and its item were fetched before this switch, so neither may keep an earlier answer.
  daten_.setKennzahlenUnterdrueckt(true);
  EXPECT_FALSE(field->hasKennzahl());
  EXPECT_EQ(item.getProperty("kennzahl"), std::nullopt);
}

TEST_F(DataSetTest, LetsAFixationExportFieldsAndWarnsOfRequiredOnesThatAreMissing) {
  using Fixation = print2::FormatFixationExternalClass;
  DataSet data(daten_, host_);
  RunState state;
  state.addService(DataSet::getDataSetServiceName(), data);
  print2::SimplyTypedMap out;

  EXPECT_TRUE(Fixation::exportDataField(state, "1", out, "a", false, "viel "));
  // Fields 2 and 3 both yield false and no entry; only 3, passed with false, is warned of.
  EXPECT_FALSE(Fixation::exportDataField(state, "2", out, "b", true, ""));
  EXPECT_FALSE(Fixation::exportDataField(state, "3", out, "c", false, ""));

  EXPECT_EQ(out.getEntries(), (print2::SimplyTypedMap::Entries{{"a", "viel größer"}}));
  EXPECT_THAT(host_.linesAt(LogLevel::kWarning),
              testing::ElementsAre(testing::HasSubstr("Feld 3")));
}

}  // namespace
}  // namespace varn::host
