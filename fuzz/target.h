#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string_view>

/// What every fuzz target defines. It always answers 0; a fault ends the process.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fuzz {

inline std::string_view asText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

/// Ends the process unless a property holds that no input may break.
inline void require(bool holds, std::string_view property) {
  if (holds) return;
  std::cerr << "Broken property: " << property << '\n';
  std::abort();
}

}  // namespace fuzz
