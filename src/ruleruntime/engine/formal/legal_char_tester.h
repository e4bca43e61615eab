#pragma once

#include <bitset>
#include <cstddef>
#include <string_view>

#include "base/utf8.h"
#include "ruleruntime/values/meta_data_validierung.h"
#include "ruleruntime/values/utf8.h"

namespace velmorrules_45_0 {

/// Tests texts against the characters that a data type allows. Part of its `FormalCheck`;
/// immutable, so any thread may ask.
class LegalCharTester {
 public:
  explicit LegalCharTester(const ErlaubteZeichen& erlaubteZeichen) {
    for (const char16_t code : erlaubteZeichen) erlaubt_[code] = true;
  }

  /// Whether the text is decodable UTF-8 and all of its characters are allowed. A well-formed
  /// U+FFFF is a character like any other.
  bool isLegal(std::string_view text) const {
    for (std::size_t position = 0; position < text.size();) {
      const std::size_t before = position;
      const char16_t code = utf8NaechstesZeichen(text, position);
      // Decoding leaves the position where it was at what it cannot decode.
      if (position == before || !erlaubt_[code]) return false;
    }
    return true;
  }

 private:
  std::bitset<std::size_t{base::kNoCharacter} + 1> erlaubt_;
};

}  // namespace velmorrules_45_0
