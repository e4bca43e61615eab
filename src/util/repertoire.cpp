/*
 * Decodes UTF-8 one code point at a time and looks each up in the character table, to judge
 * whether a text stays within a permitted set or to map its case. The checks stop at the first
 * refused character; the mappings rebuild the text. Some letters take two code points, so the
 * check and the lowering carry the previous character through their loops.
 */
#include "util/repertoire.h"

#include "base/utf8.h"
#include "util/character_table.h"
#include "util/utf8.h"

namespace varn::util {
namespace {

using base::appendCodePoint;
using base::kNoCharacter;
using base::nextCodePoint;

constexpr std::size_t kNpos = std::string_view::npos;

/// The one letter whose capital takes two code points: "J" and a combining caron.
constexpr char16_t kSmallJWithCaron = u'ǰ';

bool takesMark(char16_t base, char16_t mark) {
  if (mark == kCombiningCaron) return base == 'J';
  return mark == kCombiningCircumflex && std::u16string_view(u"DLMNdlmn").find(base) != kNpos;
}

char16_t nextCodePointOrLatin1(std::size_t& position, std::string_view text) {
  const std::size_t start = position;
  const char16_t c = nextCodePoint(position, text);
  // A step of one byte means ASCII or a byte that starts no sequence. In both cases the byte's own
  // value is the answer, so a lone E4 reads as U+00E4.
  return position == start + 1 ? static_cast<unsigned char>(text[start]) : c;
}

char16_t partnerIf(CharacterCategory category, char16_t c) {
  const CharacterInfo& info = lookupCharacter(c);
  return info.category == category && info.casePartner != 0 ? info.casePartner : c;
}

}  // namespace

bool containsOnlyAllowedChars(std::string_view text, bool latin9Only) {
  std::size_t position = 0;
  return containsOnlyAllowedChars(text, latin9Only, position);
}

bool containsOnlyAllowedChars(std::string_view text, bool latin9Only, std::size_t& position) {
  char16_t base = kNoCharacter;
  for (std::size_t next = 0; next < text.size();) {
    // Set before decoding, so that a refusal leaves the start of the character here and not its
    // end.
    position = next;
    const char16_t c = nextCodePoint(next, text);
    if (!latin9Only && takesMark(base, c)) continue;
    const CharacterInfo& info = lookupCharacter(c);
    if (latin9Only ? !info.inLatin9Subset : !info.inRepertoire()) return false;
    base = c;
  }
  position = kNpos;
  return true;
}

std::size_t findFirstInvalidChar(std::string_view text, bool allowTabAndLineBreaks) {
  for (std::size_t position = 0; position < text.size();) {
    const CharacterInfo& info = lookupCharacter(nextCodePoint(position, text));
    const bool isTabOrLineBreak = info.category == CharacterCategory::kControl;
    // Decoding has already moved the position on: for "aΩb" the answer is 3, although the Ω begins
    // at 1.
    if (isTabOrLineBreak ? !allowTabAndLineBreaks : !info.inLatin9Subset) return position;
  }
  return kNpos;
}

std::string toUpper(std::string_view text) {
  std::string upper;
  for (std::size_t position = 0; position < text.size();) {
    const char16_t c = nextCodePointOrLatin1(position, text);
    if (c == kSmallJWithCaron) {
      upper += 'J';
      appendCodePoint(upper, kCombiningCaron);
    } else {
      appendCodePoint(upper, partnerIf(CharacterCategory::kLowerCase, c));
    }
  }
  return upper;
}

std::string toLower(std::string_view text) {
  std::string lower;
  char16_t previous = kNoCharacter;
  for (std::size_t position = 0; position < text.size();) {
    const char16_t c = nextCodePointOrLatin1(position, text);
    if (previous == 'J' && c == kCombiningCaron) {
      // The "J" went out in the round before as a single byte, which must go before the one letter
      // replaces both.
      lower.pop_back();
      appendCodePoint(lower, kSmallJWithCaron);
    } else {
      appendCodePoint(lower, partnerIf(CharacterCategory::kUpperCase, c));
    }
    previous = c;
  }
  return lower;
}

}  // namespace varn::util
