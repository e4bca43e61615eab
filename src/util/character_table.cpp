/*
 * Builds one table of the permitted characters at compile time and finds entries in it by code
 * point. Case pairs and groups pass through the same step, which also derives the ISO 8859-15
 * data. Code points below 0x200 are found by index and the others by binary search, so the upper
 * part has to be sorted before it can be searched. Lookups return references into this constant
 * table, which the index dump relies on.
 */
#include "util/character_table.h"

#include <algorithm>
#include <iostream>
#include <string_view>
#include <utility>

#include "util/convert.h"

namespace varn::util {
namespace {

using Category = CharacterCategory;
using Class = CharacterClass;

/// The letters that are each other's simple case mapping in Unicode, the capital first.
constexpr std::u16string_view kCasePairs =
    u"AaBbCcDdEeFfGgHhIiJjKkLlMmNnOoPpQqRrSsTtUuVvWwXxYyZz"
    u"ÀàÁáÂâÃãÄäÅåÆæÇçÈèÉéÊêËëÌìÍíÎîÏïÐðÑñÒòÓóÔôÕõÖöØøÙùÚúÛûÜüÝýÞþ"
    u"ĀāĂăĄąĆćĊċČčĎďĐđĒēĔĕĖėĘęĚěĞğĠġĢģĦħĨĩĪīĬĭĮįĴĵĶķĹĺĻļĽľĿŀŁłŃńŅņŇňŊŋŌōŎŏŐőŒœ"
    u"ŔŕŖŗŘřŚśŞşŠšŢţŤťŦŧŨũŪūŮůŰűŲųŴŵŶŷŸÿŹźŻżŽžƏəƠơƯưƷʒǍǎǏǐǑǒǓǔǞǟǤǥǦǧǨǩǪǫǬǭǮǯǴǵ"
    u"ǺǻǼǽǾǿȘșȚțȞȟȪȫȮȯȰȱȲȳḂḃḊḋḐḑḞḟḠḡḤḥḦḧḰḱṀṁṄṅṖṗṠṡṢṣṪṫẀẁẂẃẄẅẌẍẎẏẐẑẒẓẠạẢảẤấẦầẪẫ"
    u"ẮắẰằẲẳẴẵẶặẸẹẺẻẼẽẾếỀềỄễỆệỈỉỊịỌọỎỏỐốỒồỖỗỘộỚớỜờỤụỦủỨứỪừỬửỮữỰựỲỳỴỵỶỷỸỹ";

struct Group {
  Class characterClass;
  Category category;
  std::u16string_view characters;
};

/// All other permitted characters.
constexpr Group kGroups[] = {
    {Class::kControl, Category::kControl, u"\t\n\r"},
    {Class::kSeparator, Category::kSpace, u" "},
    {Class::kNumber, Category::kDecimalDigit, u"0123456789"},
    {Class::kNumber, Category::kOther, u"²³¹¼½¾"},
    {Class::kPunctuation, Category::kOther, u"!\"#%&'*,./:;?@\\¡·¿"},
    {Class::kPunctuation, Category::kOpeningQuote, u"«"},
    {Class::kPunctuation, Category::kClosingQuote, u"»"},
    {Class::kPunctuation, Category::kOpeningBracket, u"([{"},
    {Class::kPunctuation, Category::kClosingBracket, u")]}"},
    {Class::kPunctuation, Category::kDash, u"-"},
    {Class::kPunctuation, Category::kConnector, u"_"},
    {Class::kSymbol, Category::kOther, u"¦§©®°¶"},
    {Class::kSymbol, Category::kModifier, u"^`¨¯´¸"},
    {Class::kSymbol, Category::kMathematical, u"+<=>|~¬±×÷"},
    {Class::kSymbol, Category::kCurrency, u"$¢£¤¥€"},
    {Class::kLetter, Category::kUpperCase, u"İẞẬ"},
    {Class::kLetter, Category::kLowerCase, u"ªµºßıĸŉǰ"},
};

/// Where ISO 8859-15 puts another character than ISO 8859-1 does.
constexpr std::pair<char16_t, char16_t> kLatin9Replacements[] = {
    {u'¤', u'€'}, {u'¦', u'Š'}, {u'¨', u'š'}, {u'´', u'Ž'},
    {u'¸', u'ž'}, {u'¼', u'Œ'}, {u'½', u'œ'}, {u'¾', u'Ÿ'},
};

/// In ISO 8859-15, and yet not in the subset.
constexpr std::u16string_view kOutsideLatin9Subset = u"\t\n\r©¶·";

// Below this, a code point is its own index. The 650 slots are these 512, the 137 sorted ones and
// the end marker.
constexpr std::size_t kDirectSlots = 0x200;

// The replacements are tested before the plain range, as '¤' lies below 0x100 and yet has no byte:
// '¤' gives 0, '€' gives 0xA4, 'é' its own 0xE9 and 'Ā' 0.
constexpr std::uint8_t latin9Byte(char16_t c) {
  for (const auto& [replaced, replacement] : kLatin9Replacements) {
    if (c == replaced) return 0;
    if (c == replacement) return static_cast<std::uint8_t>(replaced);
  }
  return c <= 0xFF ? static_cast<std::uint8_t>(c) : 0;
}

constexpr CharacterTable buildTable() {
  CharacterTable table{};
  std::size_t nextFree = kDirectSlots;
  const auto add = [&](char16_t c, Class characterClass, Category category, char16_t partner) {
    const std::uint8_t byte = latin9Byte(c);
    const bool inSubset = byte != 0 && kOutsideLatin9Subset.find(c) == std::u16string_view::npos;
    // Larger code points take the next free slot in list order, so listing one twice would use up
    // two slots.
    table[c < kDirectSlots ? c : nextFree++] = {c,    characterClass, category,
                                                byte, inSubset,       partner};
  };
  for (std::size_t i = 0; i < kCasePairs.size(); i += 2) {
    add(kCasePairs[i], Class::kLetter, Category::kUpperCase, kCasePairs[i + 1]);
    add(kCasePairs[i + 1], Class::kLetter, Category::kLowerCase, kCasePairs[i]);
  }
  for (const Group& group : kGroups) {
    for (const char16_t c : group.characters) {
      // The one mapping without a way back.
      add(c, group.characterClass, group.category, c == u'ẞ' ? u'ß' : u'\0');
    }
  }
  std::ranges::sort(table.begin() + kDirectSlots, table.end(), {}, &CharacterInfo::codePoint);
  return table;
}

constexpr CharacterTable kTable = buildTable();
// Proves the count. With a character too few, the euro sign, the highest one, would not stand next
// to the end; with one too many, it would take the marker's slot.
static_assert(kTable[kTable.size() - 2].codePoint == u'€' && !kTable.back().inRepertoire());

}  // namespace

const CharacterTable& characterTable() {
  return kTable;
}

const CharacterInfo& lookupCharacter(char16_t codePoint) {
  if (codePoint < kDirectSlots) return kTable[codePoint];
  // Finds the first entry not below the code point, which may belong to another character: U+0200
  // lands on U+0218, so the comparison below answers with the end marker.
  const CharacterInfo& found = *std::ranges::lower_bound(
      kTable.begin() + kDirectSlots, kTable.end(), codePoint, {}, &CharacterInfo::codePoint);
  return found.codePoint == codePoint ? found : kTable.back();
}

void dumpCharacterIndex() {
  constexpr int kNumbersPerLine = 16;
  for (char16_t c = 0; c <= u'€'; ++c) {
    const CharacterInfo& info = lookupCharacter(c);
    // In 16 bits, -1 becomes 0xffff. The euro sign has index 648 and is printed as 0x0288.
    const auto index = static_cast<std::uint16_t>(info.inRepertoire() ? &info - kTable.data() : -1);
    std::cout << "0x" << toHexString(index, false) << ", ";
    if ((c + 1) % kNumbersPerLine == 0) std::cout << '\n';
  }
}

}  // namespace varn::util
