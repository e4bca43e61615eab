#include "ruleruntime/rules/checkers.h"

#include <gmock/gmock.h>

namespace velmorrules_45_0 {
namespace {

TEST(IndexFilter, TakesZeroForAny) {
  const IndexFilter filter{.lfdNummern = {1, 0}, .zeilen = {2, 4}};
  for (const int zeile : {0, 2, 4}) EXPECT_TRUE(filter.accepts(9, zeile)) << zeile;
  for (const int zeile : {1, 5}) EXPECT_FALSE(filter.accepts(9, zeile)) << zeile;
  EXPECT_FALSE((IndexFilter{.lfdNummern = {1, 1}}.accepts(2, 1)));
}

}  // namespace
}  // namespace velmorrules_45_0
