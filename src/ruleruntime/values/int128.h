#pragma once

#include <cstdint>

namespace velmorrules_45_0 {

/// Room for the products and sums of 64-bit numbers, until they are known to fit 64 bits again.
__extension__ using Int128 = __int128;

constexpr bool fitsInt64(Int128 number) {
  return number == static_cast<std::int64_t>(number);
}

}  // namespace velmorrules_45_0
