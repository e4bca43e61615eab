/*
 * Identifiers need one total order, because the value map sorts and finds its entries by it. A
 * single hand-sorted list drives both the comparison test and the map test, with the position in
 * the list serving as the expected rank. The remaining tests cover default indices, the two text
 * forms, and the lookup of a field's path from its meta data.
 */
#include "comp/varnqel2/model/qel_identifier.h"

#include <stdexcept>
#include <vector>

#include <gmock/gmock.h>

#include "comp/varnqel2/model/field_path.h"
#include "comp/varnqel2/model/identifier_text.h"
#include "comp/varnqel2/model/value_map.h"
#include "support/fake_meta_root.h"

namespace varn::qel2 {
namespace {

using testing::ElementsAre;
using testing::StartsWith;
using testing::ThrowsMessage;

// Must stay strictly ascending, as the tests take positions for ranks. Path decides first, then
// Usb, then indices: (9, 9) leads because kUsbMinusTwo sorts before kNoUsb, which sorts before 0.
// Indices compare as numbers, 2 before 10, and a prefix precedes its extension. Ä comes last only
// if path bytes compare as unsigned.
std::vector<QELIdentifier> inKeyOrder() {
  return {
      {"/A/1", {9, 9}, kUsbMinusTwo},
      {"/A/1", {1}},
      {"/A/1", {1, 1}},
      {"/A/1", {1, 1, 1}},
      {"/A/1", {1, 2}},
      {"/A/1", {1, 10}},
      {"/A/1", {2, -1}},
      {"/A/1", {1, 1}, 0},
      {"/A/1", {1, 1}, 7},
      {"/A/10", {1, 1}},
      {"/A_B/1", {1, 1}},
      {"/Ä/1", {1, 1}},
  };
}

TEST(QELIdentifier, OrdersByPathThenUsbThenIndices) {
  const std::vector<QELIdentifier> ids = inKeyOrder();
  for (std::size_t a = 0; a < ids.size(); ++a) {
    for (std::size_t b = 0; b < ids.size(); ++b) {
      EXPECT_EQ(ids[a] < ids[b], a < b) << a << ' ' << b;
      EXPECT_EQ(ids[a] == *ids[b].clone(), a == b) << a << ' ' << b;
    }
  }
}

TEST(ValueMap, WalksAndFindsInKeyOrderWhateverTheOrderOfInsertion) {
  const std::vector<QELIdentifier> ids = inKeyOrder();
  // Each stride shares no factor with the 12 identifiers, so every position is inserted exactly
  // once: 5 gives 0, 5, 10, 3 and so on, 11 runs backwards after 0. A list of another length needs
  // strides that still fit.
  for (const std::size_t stride : {1, 5, 11}) {
    ValueMap map;
    for (std::size_t step = 0; step < ids.size(); ++step) {
      const std::size_t position = step * stride % ids.size();
      EXPECT_FALSE(map.contains(ids[position]));
      EXPECT_TRUE(map.insert(ids[position], std::to_string(position)));
    }

    // Stops the test on a wrong size, since the loop below would otherwise step past the end of
    // the map.
    ASSERT_EQ(map.size(), ids.size());
    ValueMap::Iterator entry = map.begin();
    for (std::size_t position = 0; position < ids.size(); ++position, ++entry) {
      EXPECT_TRUE(entry->first == ids[position]) << position;
      EXPECT_EQ(entry->second, std::to_string(position));
      EXPECT_TRUE(map.find(ids[position]) == entry) << position;
    }
    EXPECT_TRUE(entry == map.end());
  }
}

TEST(QELIdentifier, CountsTheLevelsOfAPathOnRequest) {
  EXPECT_THAT(QELIdentifier::first("/a/b/c").getIndizes(), ElementsAre(1, 1));
  EXPECT_THAT(QELIdentifier::first("/a/b/c", true).getIndizes(), ElementsAre(1, 1, 1));
  EXPECT_THAT(
      [] { QELIdentifier::first("a", true); },
      ThrowsMessage<std::invalid_argument>("Es muss immer mindestens ein Index angegeben werden"));
}

TEST(IdentifierText, HasAShortAndAPathForm) {
  const struct {
    QELIdentifier id;
    const char* shortText;
    const char* pathText;
  } cases[] = {
      {{"/GewSt1D/Allgemeine_Angaben/4100301", {1, 3}},
       "4100301/1.3",
       "/GewSt1D[1]/Allgemeine_Angaben[*]/4100301[3]"},
      {{"/X", {5}, 2}, "X/5.5@2", "/X[5]"},
      {{"/a/b/c", {1, 7, 3}, 0}, "c/1.3@0", "/a[1]/b[7]/c[3]"},
      {{"/a/b/c/d", {1, 2}, kUsbMinusTwo}, "d/1.2@-2", "/a[1]/b[*]/c[*]/d[2]"},
      {{"x/a/b", {-5, 8, -5}}, "b/-5.-5", "/a[0]/b[0]"},
      {{"4100301", {1, 1}}, "4100301/1.1", ""},
  };
  // The short form shows only the first and last index, so (5) becomes 5.5. The path form gives
  // each level its index when the counts match; otherwise the outer levels take the first and last
  // index and those between get [*]. Negative indices become 0, and text before the first slash is
  // dropped.
  for (const auto& [id, shortText, pathText] : cases) {
    EXPECT_EQ(identifierShortText(id), shortText);
    EXPECT_EQ(identifierPathText(id), pathText);
  }
}

TEST(FieldPathFromMeta, SaysWhyAFieldHasNoPath) {
  test_support::FakeMetaRoot meta{"/A/B/11", "/A/B/12"};
  meta.feld("12").properties.erase("PfadName");

  EXPECT_EQ(fieldPathFromMeta("11", meta), "/A/B/11");
  EXPECT_THAT([&] { fieldPathFromMeta("12", meta); },
              ThrowsMessage<std::runtime_error>(StartsWith(
                  "Meta-Informationen zum Feld \"12\" liegen nicht im richtigen Format vor: ")));
  EXPECT_THAT([&] { fieldPathFromMeta("99", meta); },
              ThrowsMessage<std::runtime_error>(
                  "Es liegen keine entsprechenden Meta-Informationen zum Feld \"99\" vor: "
                  "Meta-Informationen zum Feld \"99\" koennen nicht geladen werden"));
}

}  // namespace
}  // namespace varn::qel2
