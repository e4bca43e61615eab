#include "util/xml/decoding_source.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

namespace varn::util::xml {
namespace {

TEST(ByteOffsets, GivesEveryUnitItsStartAcrossCheckpointsAndLongSteps) {
  // Both units of a character begin together; a step of 255 bytes or more is kept apart.
  std::vector<std::uint64_t> starts;
  std::uint64_t start = 3;
  for (int unit = 0; unit < 200; ++unit) {
    starts.push_back(start);
    start += unit % 7 == 0 ? 0 : unit % 50 == 1 ? 255 + unit : unit % 3;
  }
  ByteOffsets offsets;
  for (const std::uint64_t each : starts) offsets.add(each);
  for (std::size_t unit = 0; unit < starts.size(); ++unit) {
    EXPECT_EQ(offsets.at(unit, 0), starts[unit]) << unit;
  }
  EXPECT_EQ(offsets.at(starts.size(), 9'999), 9'999);
  EXPECT_EQ(ByteOffsets().at(0, 7), 7);
}

}  // namespace
}  // namespace varn::util::xml
