#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "base/utf8.h"

namespace varn::util {

enum class CharacterClass {
  kControl = 0,
  kNumber = 2,
  kPunctuation = 4,
  kLetter = 5,
  kSymbol = 8,
  kSeparator = 14,
  kNone = 20,
};

enum class CharacterCategory {
  kOther = 0,
  kControl = 1,
  kDecimalDigit = 3,
  kUpperCase = 6,
  kLowerCase = 7,
  kModifier = 9,
  kMathematical = 10,
  kOpeningQuote = 11,
  kClosingQuote = 12,
  kCurrency = 13,
  kSpace = 15,
  kOpeningBracket = 16,
  kClosingBracket = 17,
  kDash = 18,
  kConnector = 19,
  kNone = 20,
};

/// What is known of one permitted character. The default value is an empty slot.
/// A plain value in a constant table; any thread may read it.
struct CharacterInfo {
  char16_t codePoint = base::kNoCharacter;
  CharacterClass characterClass = CharacterClass::kNone;
  CharacterCategory category = CharacterCategory::kNone;
  /// The byte in ISO 8859-15, or 0.
  std::uint8_t latin9Byte = 0;
  bool inLatin9Subset = false;
  /// The same letter in the other case, or 0.
  char16_t casePartner = 0;

  constexpr bool inRepertoire() const { return codePoint != base::kNoCharacter; }
};

/// The 481 permitted characters: a slot for each code point below U+0200, then the 137 others in
/// ascending order, then an empty slot as end marker.
using CharacterTable = std::array<CharacterInfo, 650>;

const CharacterTable& characterTable();

/// The character's entry; an empty slot if it is not permitted.
const CharacterInfo& lookupCharacter(char16_t codePoint);

/// Prints, for each code point up to the euro sign, the index of its entry or 0xffff.
void dumpCharacterIndex();

}  // namespace varn::util
