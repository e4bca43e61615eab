/*
 * Tests PrintDaten, which answers questions about one block of data with the help of the rules'
 * meta data. The first fixture uses the generated rules of varn_21_2017; IndexedRows puts a fake
 * meta tree in their place to control the containers and their index fields. Constructing a
 * PrintDaten also prepares the block in place, so tests fill the block first, then construct, and
 * then read either the object or the changed block.
 */
#include "comp/varnqel2/print/print_daten.h"

#include <stdexcept>
#include <typeinfo>

#include <gmock/gmock.h>

#include "comp/varnqel2/model/identifier_text.h"
#include "generated/varn_21_2017/validator.h"
#include "support/fake_host.h"
#include "support/fake_meta_root.h"
#include "support/fake_validator.h"

namespace varn::qel2 {
namespace {

namespace vr = velmorrules_45_0;
namespace keys = vr::keys;
using testing::ElementsAre;
using testing::IsEmpty;
using Lines = std::vector<std::string>;

constexpr char kRechtsform[] = "/GewSt1D/Allgemeine_Angaben/4100810";
constexpr char kMassstab[] = "/GewSt1D/Angaben_zur_Zerlegung/4101601";
constexpr char kMitwirkung[] = "/GewSt1D/Unterschrift/4101901";

class PrintDatenTest : public testing::Test {
 protected:
  PrintDaten make(const vr::IVRValidator& rules = varn_21_2017::getValidator()) {
    return {block, 0, 1, &rules, options, "", nullptr};
  }

  test_support::FakeHost host;
  QELDaten block{""};
  RequestOptions options;
};

TEST_F(PrintDatenTest, GivesTheKennzahlOfARowUnlessSuppressed) {
  PrintDaten daten = make();
  const QELIdentifier id(kMassstab, {1, 3});
  daten.setKennzahlenUnterdrueckt(true);
  EXPECT_EQ(daten.getSachbereich(id) + daten.getKennzahl(id), "");
  daten.setKennzahlenUnterdrueckt(false);
  EXPECT_EQ(daten.getSachbereich(id), "26");
  EXPECT_EQ(daten.getKennzahl(id), "37");
}

TEST_F(PrintDatenTest, DescribesFieldsFromTheMetaData) {
  const PrintDaten daten = make();
  const auto datum = QELIdentifier::first("/GewSt1D/Unterschrift/4103519");
  EXPECT_EQ(daten.getFeldtyp(datum), "Datum");
  EXPECT_EQ(daten.getFormat(datum), "TT.MM.JJJJ");
  EXPECT_EQ(daten.getNachkommastellen(datum), -1);
  EXPECT_FALSE(daten.isErsteSeiteFeld(datum));
  EXPECT_TRUE(daten.isErsteSeiteFeld(QELIdentifier::first(kMitwirkung)));
  EXPECT_EQ(daten.getFeldPfad("4101901"), kMitwirkung);
  EXPECT_EQ(daten.getFeldPfad("7"), std::nullopt);
  EXPECT_THAT(host.lines, IsEmpty());
}

TEST_F(PrintDatenTest, AnswersNeutrallyForAnUnknownField) {
  const PrintDaten daten = make();
  for (const std::string key : {"/F/1", "7", "", "/_intern"}) {
    host.lines.clear();
    const auto id = QELIdentifier::first(key);
    EXPECT_EQ(daten.getFeldtyp(id) + daten.getKennzahl(id) + daten.getOberflaechenwert(key, "x"),
              "x");
    EXPECT_EQ(daten.getNachkommastellen(id), 0);
    // The four queries above warn once each, hence four equal lines; "/_intern" is looked up
    // without a warning.
    EXPECT_EQ(
        host.linesAt(LogLevel::kWarning),
        Lines(key == "/_intern" ? 0 : 4, "Meta-Informationen zum Feld " + key + " nicht gefunden"));
  }
}

TEST_F(PrintDatenTest, KnowsTheDisplayTextsOfClosedEnumerations) {
  const PrintDaten daten = make();
  // A key that a closed enumeration does not define comes back as it is, with a warning. A field
  // that is no such enumeration also gives its value back, but with an info line only.
  EXPECT_EQ(daten.getOberflaechenwert(kRechtsform, "23"), "GmbH und Co. KG");
  EXPECT_EQ(daten.getOberflaechenwert(kRechtsform, "00"), "00");
  EXPECT_EQ(daten.getOberflaechenwert(kMassstab, "Gewinn"), "Gewinn");
  EXPECT_THAT(
      host.linesAt(LogLevel::kWarning),
      ElementsAre(std::string("Schluesselwert '00' ist fuer ") + kRechtsform + " nicht definiert"));
  EXPECT_THAT(host.linesAt(LogLevel::kInfo),
              ElementsAre(std::string("Oberflaechenwert konnte nicht bestimmt werden, Feldname: ") +
                          kMassstab));
}

TEST_F(PrintDatenTest, WalksFromTheFirstInstanceOfAFieldToTheEndOfTheBlock) {
  block.addWert(QELIdentifier::first(kRechtsform), "23");
  block.addWert(QELIdentifier(kMassstab, {1, 2}, 5), "Gewinn");
  const PrintDaten daten = make();
  // A value for this field exists, but only at {1, 2}; the search starts from the first instance
  // and finds nothing.
  EXPECT_FALSE(daten.hasWerteUnter(kMassstab));
  EXPECT_EQ(daten.createIteratorUnter(kMassstab), nullptr);

  ASSERT_TRUE(daten.hasWerteUnter(kRechtsform));
  const auto iterator = daten.createIteratorUnter(kRechtsform);
  EXPECT_EQ(iterator->getWert(), "23");
  // The iterator does not stop at the field it was created for: the next value belongs to
  // kMassstab.
  iterator->next();
  ASSERT_TRUE(iterator->hasNext());
  EXPECT_EQ(daten.getWert(*iterator->getIdentifier()), "Gewinn");
  EXPECT_EQ(iterator->getIdentifier()->getUsb(), 5);
}

/// A data type with one index per level, whose container "/F/R" is ordered by its field "key".
class IndexedRows : public PrintDatenTest {
 protected:
  IndexedRows() {
    meta.addFeld("/F/R/text");
    meta.addFeld("/F/other");
    meta.set(keys::kPfadDV, true);
    meta.container("/F").set(keys::kIndexFields, &none);
    meta.container("/F/R").set(keys::kIndexFields, &indexFields);
    key.set(keys::kFeldtyp, "String");
  }

  /// Rows "a", "b", ... with these keys; "" for none.
  void fill(const Lines& rowKeys) {
    block.setWerte({});
    int row = 0;
    for (const std::string& text : rowKeys) {
      const char letter = static_cast<char>('a' + row++);
      // The line above has already raised row, so "a" goes with index 1. The middle index is the
      // row.
      block.addWert(QELIdentifier("/F/R/text", {1, row, 1}), {letter});
      if (!text.empty()) block.addWert(QELIdentifier("/F/R/key", {1, row, 1}), text);
    }
  }

  /// Each text of a field after the preparation, as "<row>=<text>" with any USB behind an "@".
  Lines prepared(const std::string& path = "/F/R/text") {
    // The constructor reorders the rows within block itself, so the object can go at once and the
    // result is read from the block.
    make(rules);
    Lines rows;
    for (const auto& [id, text] : block.getWerte()) {
      if (id.getName() != path) continue;
      rows.push_back(std::to_string(id.getIndizes()[1]) + '=' + text +
                     (id.getUsb() == kNoUsb ? "" : '@' + usbText(id.getUsb())));
    }
    return rows;
  }

  // Members are built from those before them, so this order has to stay: key needs meta, and
  // indexFields needs key.
  test_support::FakeValidator rules;
  test_support::FakeMetaRoot& meta = rules.meta;
  test_support::FakeMetaFeld& key = meta.addFeld("/F/R/key");
  const vr::MetaFeldListe none;
  const vr::MetaFeldListe indexFields{&key};
};

TEST_F(IndexedRows, AreOrderedAsTheTypeOfTheirKeyIs) {
  fill({"10", "9", "10"});
  // A row's new index is one more than the number of rows with a smaller key. As text "10" comes
  // before "9", so b stands behind two rows and gets 3. Row c has the same key as a, falls on the
  // same index, and its text is dropped. As numbers, 9 comes first: b gets 1 and a gets 2.
  EXPECT_THAT(prepared(), ElementsAre("1=a", "3=b"));

  key.set(keys::kFeldtyp, "Zahl");
  fill({"10", "9", "10"});
  EXPECT_THAT(prepared(), ElementsAre("1=b", "2=a"));

  key.set(keys::kFeldtyp, "Enumeration");
  fill({"z", "fremd", "x"});
  EXPECT_THAT(prepared(), ElementsAre("1=a", "2=b", "3=c"));
  key.set(keys::kEnumerationWerte, {"x", "y", "z"});
  // The pass before left the row numbers as they were, so no new fill is needed. The index is now
  // the key's place in the list, 1 for "x" and 3 for "z"; "fremd" is not in it and goes behind
  // them, to 5.
  EXPECT_THAT(prepared(), ElementsAre("1=c", "3=a", "5=b"));
}

TEST_F(IndexedRows, GetTheDefaultKey) {
  key.set(keys::kFeldtyp, "Enumeration").set(keys::kEnumerationWerte, {"x", "y"});
  key.set(keys::kSValue, "x");
  fill({"y", ""});
  // Row b came without a key; the default "x" is written into the block for it and ranks before
  // "y".
  EXPECT_THAT(prepared("/F/R/key"), ElementsAre("1=x", "2=y"));
}

TEST_F(IndexedRows, GiveAUsbOnlyToFieldsThatAreMapped) {
  meta.feld("text").set(keys::kHierarchyLevel4UsbMapping, 1);
  fill({"70", "x", ""});
  block.addWert(QELIdentifier("/F/other", {1, 4}, 9), "o");
  // The key "70" becomes the USB of row a. "x" is no number, so b gets none, and c, which has no
  // key, gets its new index 5 as its USB too.
  EXPECT_THAT(prepared(), ElementsAre("2=b", "5=c@5", "1=a@70"));
  // This field is not mapped and loses the USB 9 it came with.
  EXPECT_TRUE(block.getWerte().contains(QELIdentifier("/F/other", {1, 4})));
}

TEST_F(IndexedRows, RefuseValuesThatCannotBeOrdered) {
  key.set(keys::kFeldtyp, "Zahl");
  fill({"1", "x"});
  EXPECT_THROW(make(rules), std::bad_cast);
  fill({"1"});
  // The identifier ends above the level of the rows, so there is no row index to read.
  block.addWert(QELIdentifier("/F/R/text", {1}), "x");
  EXPECT_THROW(make(rules), std::out_of_range);
}

TEST_F(IndexedRows, AreFoundPastContainersThatAreMissing) {
  test_support::FakeMetaContainer stray;
  stray.set(keys::kPfadName, "/X");
  // Null entries, and a container that the meta data does not return for its path, are reported
  // and skipped; the walk still reaches "/F/R" behind them.
  meta.set(keys::kContainerListe, {&stray, nullptr, &meta.container("/F")});
  meta.container("/F").set(keys::kContainerListe, {nullptr, &meta.container("/F/R")});
  fill({"y", "x"});
  EXPECT_THAT(prepared(), ElementsAre("1=b", "2=a"));
  EXPECT_THAT(host.linesAt(LogLevel::kError),
              ElementsAre("Unerwarteter Fehler: MetaContainer für Kontext /X ist NULL.",
                          "Unerwarteter Fehler: MetaContainer[1] ist NULL.",
                          "Unerwarteter Fehler: MetaContainer in Kontext /F ist NULL."));
}

// "/F/R" is met twice, and the second time it is ordered by another field.
TEST_F(IndexedRows, KeepTheOrderOfTheFirstVisitToTheirContainer) {
  test_support::FakeMetaFeld& rank = meta.addFeld("/F/R/rank");
  rank.set(keys::kFeldtyp, "Zahl");
  const vr::MetaFeldListe byRank{&rank};
  test_support::FakeMetaContainer changed;
  changed.set(keys::kPfadName, "/F/R")
      .set(keys::kIndexFields, &byRank)
      .set(keys::kContainerListe, {});
  meta.laterContainers["/F/R"] = &changed;
  meta.set(keys::kContainerListe, {&meta.container("/F"), &meta.container("/F/R")});

  // By key row b comes first, by rank row a would, so the result shows which visit decided.
  fill({"y", "x"});
  block.addWert(QELIdentifier("/F/R/rank", {1, 1, 1}), "1");
  block.addWert(QELIdentifier("/F/R/rank", {1, 2, 1}), "2");
  EXPECT_THAT(prepared(), ElementsAre("1=b", "2=a"));
}

TEST_F(IndexedRows, ChooseTheKennzahlByTheirKey) {
  meta.feld("text").set(keys::kIndexFieldRequired4SbKzQuery, &key);
  meta.feld("text").kennzahlByIndexWert = {{"x", "10"}, {"y", "20"}};
  fill({"x", "y"});
  const PrintDaten daten = make(rules);
  // Row 2 has the key "y", hence "20"; the last index plays no part, being 4 here and 1 for the
  // stored key. Without a row index no key can be found, and the result is empty.
  EXPECT_EQ(daten.getKennzahl(QELIdentifier("/F/R/text", {1, 2, 4})), "20");
  EXPECT_EQ(daten.getKennzahl(QELIdentifier("/F/R/text", {1})), "");
  EXPECT_TRUE(daten.hasWerteUnter("/F/R/key"));
  EXPECT_FALSE(daten.hasWerteUnter("key"));
  EXPECT_EQ(daten.getFeldPfad("key"), std::nullopt);
}

}  // namespace
}  // namespace varn::qel2
