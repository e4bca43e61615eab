/*
 * Holds the rules of each federal state and the numbers of the tax offices, and answers lookups in
 * them. A state is found by its leading digits or by its abbreviation, and offices are grouped
 * under their first two digits. Masks are turned into regular expressions on request. The office
 * sets are built from the range table on first use and only read afterwards.
 */
#include "ruleruntime/verifiers/ewaz_tables.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>

#include "base/text.h"
#include "ruleruntime/values/text.h"

namespace velmorrules_45_0 {
namespace {

// Alternatives within a mask have equally many digits and differ in where separators may stand and
// in a digit that is fixed.
constexpr std::string_view kMaskeA = "ZZZ-ZZZ-ZZZZ-ZZZ-ZZZ-Z@BB|ZZZ-ZZZ-9ZZ-ZZZZ-ZZZ-Z@BB";
constexpr std::string_view kMaskeB = "ZZ-ZZZ-ZZZZ-ZZZ-ZZZ-Z@BB|ZZ-ZZZ-9ZZ-ZZZZ-ZZZ-Z@BB";
constexpr std::string_view kMaskeC = "ZZ-ZZZ-ZZZZ-ZZZ-ZZZ-Z@BB|ZZ-ZZZ-7-ZZZZZ-ZZZZ-Z@BB";
constexpr std::string_view kMaskeD =
    "ZZ-ZZZ-9-ZZZZZZ-ZZZ-Z@BB|ZZ-ZZZ-ZZZZ-ZZZ-ZZZ-Z@BB|ZZ-ZZZ-7-ZZZZZ-ZZZZ-Z@BB";
constexpr std::string_view kMaskeE = "ZZ-ZZZ-ZZZZZ@BB";
constexpr std::string_view kMaskeF = "ZZZ-ZZZ-Z-ZZZZZ-Z@BB";

// The columns depend on each other: the digits of the mask, the hidden state digits and the marker
// must add up to the length. For BY that is 17 + 1 + 1 = 19, for BE 10 + 2 + 1 = 13. BB has the
// number 30 but shows three office digits, so only its "3" is hidden.
constexpr EWAzBundesland kBundeslaender[] = {
    {"BW", 28, 19, '4', 2, EWAzVerfahren::kLuhn, kMaskeD},
    {"BY", 9, 19, '4', 3, EWAzVerfahren::kStandard, kMaskeA},
    {"BE", 11, 13, '0', 2, EWAzVerfahren::kSteuernummer, kMaskeE},
    {"BB", 30, 19, '4', 3, EWAzVerfahren::kStandard, kMaskeA},
    {"HB", 24, 13, '0', 2, EWAzVerfahren::kSteuernummer, kMaskeE},
    {"HH", 22, 13, '0', 2, EWAzVerfahren::kSteuernummer, kMaskeE},
    {"HE", 26, 19, '4', 2, EWAzVerfahren::kLuhn, kMaskeC},
    {"MV", 40, 19, '4', 3, EWAzVerfahren::kStandard, kMaskeA},
    {"NI", 23, 19, '4', 2, EWAzVerfahren::kNiedersachsen, kMaskeB},
    {"NW", 5, 15, '5', 3, EWAzVerfahren::kNordrheinWestfalen, kMaskeF},
    {"RP", 27, 19, '4', 3, EWAzVerfahren::kStandard, kMaskeA},
    {"SL", 10, 19, '4', 3, EWAzVerfahren::kStandard, kMaskeA},
    {"SN", 32, 19, '4', 3, EWAzVerfahren::kStandard, kMaskeA},
    {"ST", 31, 19, '4', 3, EWAzVerfahren::kStandard, kMaskeA},
    {"SH", 21, 13, '0', 2, EWAzVerfahren::kSteuernummer, kMaskeE},
    {"TH", 41, 19, '4', 3, EWAzVerfahren::kStandard, kMaskeA},
};

struct Finanzaemter {
  int von;
  // A row with one number is a range of just that office.
  int bis = von;

  // Taken from the lower end alone, so a range must not run past its hundred: 9102 to 9115 belongs
  // to 91.
  int schluessel() const { return von / 100; }
};

// clang-format off
constexpr Finanzaemter kFinanzaemter[] = {
    {1010}, {1055}, {1060},
    {1100, 1114}, {1116, 1127}, {1129, 1137}, {1139, 1190}, {1192, 1199},
    {2171, 2192},
    {2216},
    {2313, 2323}, {2326, 2331}, {2333, 2336}, {2338}, {2340, 2341}, {2343, 2361}, {2363, 2370},
      {2375, 2376}, {2378, 2379}, {2388},
    {2457}, {2477},
    {2601, 2647},
    {2701, 2702}, {2706}, {2708, 2710}, {2719}, {2722, 2724}, {2726, 2727}, {2729, 2732}, {2735},
      {2740, 2744},
    {2801}, {2804, 2812}, {2814, 2816}, {2818, 2823}, {2830, 2859}, {2861, 2865}, {2869, 2871},
      {2874}, {2876, 2891}, {2899},
    {3046}, {3048, 3053}, {3056, 3057}, {3061, 3062}, {3064, 3065},
    {3102, 3103}, {3105, 3108}, {3110}, {3112}, {3114, 3119},
    {3202}, {3204}, {3207, 3210}, {3213, 3214}, {3217, 3218}, {3220}, {3222, 3224}, {3227, 3228},
      {3232}, {3236, 3239},
    {4072}, {4075}, {4079, 4082}, {4084}, {4086, 4087}, {4090},
    {4151}, {4154, 4157}, {4159}, {4161, 4162}, {4165, 4166}, {4171},
    {5101, 5183},
    {5201, 5283},
    {5301, 5384},
    {9102, 9115}, {9117}, {9119}, {9121}, {9123, 9127}, {9131, 9132}, {9134}, {9138, 9142},
      {9151, 9154}, {9156, 9157}, {9159}, {9161, 9163}, {9168, 9171},
    {9201, 9208}, {9211, 9212}, {9216, 9218}, {9220, 9223}, {9227, 9231}, {9235}, {9241}, {9244},
      {9247, 9249}, {9252}, {9254, 9255}, {9257, 9259},
};
// clang-format on

template <class Wert>
const EWAzBundesland* findZeile(Wert EWAzBundesland::*spalte, Wert wert) {
  // The member pointer serves as the column to search, so one function covers both number and
  // abbreviation. The result points into the constant table and stays valid.
  const auto* land = std::ranges::find(kBundeslaender, wert, spalte);
  return land == std::end(kBundeslaender) ? nullptr : land;
}

std::string maskenzeichenAlsRegex(char c) {
  if (c == 'Z') return R"(\d)";
  if (c == 'B') return "[A-Z]";
  // The separator may be a blank, slash, dot or hyphen, or be absent.
  if (c == '-') return R"([ \/\.-]{0,1})";
  // '|' keeps its meaning as the regex alternation, and since it binds weakest, the alternatives
  // need no brackets.
  if (base::isAsciiDigit(c) || c == '@' || c == '|') return {c};
  throw std::domain_error(std::string("Unhandled character in pseudo-regex encountered: '") + c +
                          "'");
}

std::map<int, std::set<int>> createAlleFinanzamtsnummern() {
  std::map<int, std::set<int>> alle;
  for (const Finanzaemter& bereich : kFinanzaemter) {
    const int schluessel = bereich.schluessel();
    // Several rows share a key, but a single call already gathers them all. Keys come from the
    // table itself, so the call can't throw here.
    if (!alle.contains(schluessel)) alle.emplace(schluessel, createFinanzamtsnummern(schluessel));
  }
  return alle;
}

}  // namespace

const EWAzBundesland* findEWAzBundesland(int nummer) {
  // Expects the number exactly as the table has it: 9 finds BY, while 91 finds nothing. The caller
  // must cut the digits to fit.
  return findZeile(&EWAzBundesland::nummer, nummer);
}

const EWAzBundesland* findEWAzBundesland(std::string_view kuerzel) {
  return findZeile(&EWAzBundesland::kuerzel, kuerzel);
}

const RegexPattern& compilePseudoRegex(std::string_view maske) {
  std::string muster;
  // "ZZ-B" becomes two \d, the optional separator class and [A-Z]. The finished text is what the
  // cache is asked for.
  for (const char c : maske) muster += maskenzeichenAlsRegex(c);
  return RegexCache::getPattern(muster);
}

std::set<int> createFinanzamtsnummern(int schluessel) {
  std::set<int> nummern;
  for (const Finanzaemter& bereich : kFinanzaemter) {
    if (bereich.schluessel() != schluessel) continue;
    // Both ends belong to the range.
    for (int nummer = bereich.von; nummer <= bereich.bis; ++nummer) nummern.insert(nummer);
  }
  // An unknown key is an error here, whereas getFinanzamtsnummern answers it with an empty set.
  if (nummern.empty()) {
    throw std::invalid_argument("Die übergebene Bundeslandnummer \"" + intToText(schluessel) +
                                "\" ist nicht gültig");
  }
  return nummern;
}

const std::set<int>& getFinanzamtsnummern(int schluessel) {
  // Initialization of a local static runs once even when threads arrive together, and the map is
  // constant from then on.
  static const std::map<int, std::set<int>> alle = createAlleFinanzamtsnummern();
  static const std::set<int> keine;
  const auto eintrag = alle.find(schluessel);
  // Returns a reference, so the empty set has to be static as well. Office 5401 begins like NW,
  // but 54 has no rows, and the empty set lets verify report the office without an exception.
  return eintrag == alle.end() ? keine : eintrag->second;
}

}  // namespace velmorrules_45_0
