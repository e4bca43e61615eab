#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <zlib.h>

#include "ruleruntime/values/table_cache.h"

namespace test_support {

/// A cache with the one table "T", whose entry overstates its size by `sizeError`.
inline velmorrules_45_0::ITableCache cacheOf(std::string_view csv, std::uint32_t sizeError = 0) {
  uLongf size = compressBound(csv.size());
  std::vector<unsigned char> packed(size);
  compress(packed.data(), &size, reinterpret_cast<const Bytef*>(csv.data()), csv.size());
  const velmorrules_45_0::TabellenEintrag eintrag{
      "T", static_cast<std::uint32_t>(csv.size()) + sizeError, {packed.data(), size}};
  return velmorrules_45_0::ITableCache({&eintrag, 1});
}

}  // namespace test_support
