/*
 * Queries the validation view of metadata built from small sample tables: year, names, limits,
 * field properties and container contents. A test adjusts the tables, builds a root, keeps it in a
 * local and asks through the reference that getMetaDataValidierung returns. Fields go by path or
 * by unique name, and the queries differ in which of the two they accept. For an unknown name some
 * give a neutral answer, while others throw.
 */
#include <functional>

#include <gmock/gmock.h>

#include "ruleruntime/meta/sample_tables.h"
#include "support/time_points.h"

namespace velmorrules_45_0 {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(MetaDataValidierungIntern, TellsTheYearOnlyOfADataTypeTiedToOne) {
  SampleTables tables;
  // The year for completing dates is separate: it moves only that date to 1 January 2021, while
  // the assessment year stays 2020.
  tables.kopf.ergaenzungsJahr = 2021;
  const auto root = tables.build();
  const IMetaDataValidierung& meta = root.getMetaDataValidierung();
  EXPECT_EQ(meta.getVeranlagungsjahr(), 2020);
  EXPECT_EQ(meta.getVZ(), "2020");
  EXPECT_EQ(meta.getVZFuerDatumsErgaenzung(), test_support::at(1, 1, 2021));
  // The header gives no version, so there is no string to cast to.
  EXPECT_THROW(meta.getAppVersion(), std::bad_any_cast);

  // Without a tie to a year the answer is the fixed 2000, whatever year the tables hold.
  tables.kopf.vzBasiert = false;
  EXPECT_EQ(tables.build().getMetaDataValidierung().getVeranlagungsjahr(), 2000);
}

TEST(MetaDataValidierungIntern, TranslatesBetweenPathsAndUniqueNames) {
  const auto root = SampleTables().build();
  const IMetaDataValidierung& meta = root.getMetaDataValidierung();
  EXPECT_EQ(meta.getUniqueName("/H/Notiz"), "h1");
  EXPECT_EQ(meta.getUniqueName("h1"), "h1");
  EXPECT_EQ(meta.getPfadName("h1"), "/H/Notiz");
  EXPECT_EQ(meta.getPfadName("/F/G"), "/F/G");
  EXPECT_TRUE(meta.hasMetaFeld("/H/Notiz"));
  // This query takes unique names only, although hasMetaFeld accepts the same path.
  EXPECT_FALSE(meta.hasMetaFeldEindeutig("/H/Notiz"));
  EXPECT_FALSE(meta.hasMetaContainer("/H/Notiz"));

  // A container path comes back as it was given, but by reference. It must refer to the metadata's
  // own text, or changing the argument would change the result.
  std::string pfad = "/F/G";
  const std::string& name = meta.getUniqueName(pfad);
  pfad = "gone";
  EXPECT_EQ(name, "/F/G");
}

TEST(MetaDataValidierungIntern, TellsTheLimitsByUniqueNameOrContainerPath) {
  const auto root = SampleTables().build();
  const IMetaDataValidierung& meta = root.getMetaDataValidierung();
  struct Case {
    std::string_view name;
    int maxUsb;
    int maxZeile;
  };
  // A field is known here by its unique name, a container by its path. The path of a field, the
  // last case, counts as unknown and gets the neutral pair kNoUsb and 0. The USB limit 9 of the
  // outer container also holds for /F/G/S and betrag.
  for (const Case& c : {Case{"betrag", 9, 4}, Case{"h1", kNoUsb, 1}, Case{"/F/G/S", 9, 0},
                        Case{"/H", kNoUsb, 0}, Case{"/F/G/S/betrag", kNoUsb, 0}}) {
    EXPECT_EQ(meta.getMaxUSB(c.name), c.maxUsb) << c.name;
    EXPECT_EQ(meta.getMaxZeile(c.name), c.maxZeile) << c.name;
  }
  // Both lists begin with 3 and 2 from the outer containers. The field's ends with its row limit
  // 4, the container's with 0.
  EXPECT_THAT(meta.getMaxIndicesFeld("betrag"), ElementsAre(3, 2, 4));
  EXPECT_THAT(meta.getMaxIndicesContainer("/F/G/S"), ElementsAre(3, 2, 0));
}

TEST(MetaDataValidierungIntern, TellsWhatAFieldIs) {
  SampleTables tables;
  tables.person().indexField = true;
  tables.notiz().explicitlyMandatory = true;
  const auto root = tables.build();
  const IMetaDataValidierung& meta = root.getMetaDataValidierung();
  EXPECT_EQ(meta.getValidierung("h1"), 2);
  EXPECT_TRUE(meta.isIndexField("person"));
  EXPECT_FALSE(meta.isIndexField("h1"));
  // An unknown name is simply no index field and has no format, whereas isExplicitlyMandatory
  // throws for one.
  EXPECT_FALSE(meta.isIndexField("x"));
  EXPECT_TRUE(meta.isExplicitlyMandatory("/H/Notiz"));
  EXPECT_FALSE(meta.isExplicitlyMandatory("person"));
  EXPECT_EQ(meta.getFormatDefinition("betrag")->getTyp(), FormatTyp::kZahl);
  EXPECT_EQ(meta.getFormatDefinition("x"), nullptr);
}

TEST(MetaDataValidierungIntern, ListsOnlyWhatLiesDirectlyInAContainer) {
  const auto root = SampleTables().build();
  const IMetaDataValidierung& meta = root.getMetaDataValidierung();
  // The field person lies one level deeper, in /F/G, so /F has no fields of its own.
  EXPECT_THAT(meta.getFelderVonContainer("/F"), IsEmpty());
  EXPECT_THAT(meta.getFelderVonContainer("/H"), ElementsAre("h1"));
  EXPECT_THAT(meta.getUntercontainer("/F"), ElementsAre("/F/G"));
  EXPECT_THAT(meta.getFelderUndUntercontainer("/F/G"), ElementsAre("/F/G/S", "person"));
  // An unknown container yields an empty list here, not an exception.
  EXPECT_THAT(meta.getFelderUndUntercontainer("/x"), IsEmpty());
}

TEST(MetaDataValidierungIntern, NamesWhatItDoesNotKnow) {
  const auto root = SampleTables().build();
  const IMetaDataValidierung& meta = root.getMetaDataValidierung();
  const std::string_view noContainer = "Container </x> in Regelmenge nicht definiert";
  const std::string_view noField = "Feld </x> in Regelmenge nicht definiert";
  const std::string_view notInSet = "The set of fields does not contain </x>.";
  // The calls are wrapped so that they run inside the matcher. Three wordings tell where the
  // search failed: among the containers, among the fields, or in the set of fields.
  const std::vector<std::pair<std::function<void()>, std::string_view>> cases = {
      {[&] { meta.getPfadName("/x"); }, noContainer},
      {[&] { meta.getMaxIndicesContainer("/x"); }, noContainer},
      {[&] { meta.getIndexFields("/x"); }, noContainer},
      {[&] { meta.getUniqueName("/x"); }, noField},
      {[&] { meta.getMaxIndicesFeld("/x"); }, noField},
      {[&] { meta.getValidierung("/x"); }, noField},
      {[&] { meta.getMetaFeldByPfad("/x"); }, notInSet},
      {[&] { meta.isExplicitlyMandatory("/x"); }, notInSet},
  };
  for (const auto& [query, text] : cases)
    EXPECT_THAT(query, failsWith<std::invalid_argument>(text));
}

}  // namespace
}  // namespace velmorrules_45_0
