#include "ruleruntime/rules/datenart_meta.h"

#include <gmock/gmock.h>

namespace velmorrules_45_0 {
namespace {

TEST(ParseIdentifierPatternListe, SkipsEmptyParts) {
  EXPECT_EQ(parseIdentifierPatternListe("a[1];;b[1,2]").size(), 2);
  EXPECT_TRUE(parseIdentifierPatternListe("").empty());
}

}  // namespace
}  // namespace velmorrules_45_0
