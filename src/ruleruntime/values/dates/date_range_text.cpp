/*
 * Cuts the text of a range into two halves and makes a partial date of each. Dates without a year
 * get one first: both ends are read in the same neutral year, and if the end then lies before the
 * start, the kind of year change decides which end moves to a neighbouring year. Positions are
 * counted in UTF-8 characters, so a cut does not split one that can be decoded.
 */
#include "ruleruntime/values/dates/date_range_text.h"

#include "ruleruntime/values/dates/calendar.h"
#include "ruleruntime/values/utf8.h"

namespace velmorrules_45_0 {
namespace {

/// Where the character at `position` ends; an undecodable byte is a character of its own.
std::size_t zeichenEnde(std::string_view text, std::size_t position) {
  // The step of at least one byte keeps the loop in `mitte` from standing still on a broken byte.
  const std::size_t anfang = position;
  utf8NaechstesZeichen(text, position);
  return position == anfang ? anfang + 1 : position;
}

/// Where the first half of the characters ends.
std::size_t mitte(std::string_view text) {
  // Characters are counted before the walk, because bytes would misplace the middle. Of 12
  // characters each half gets 6; of 5 the first half gets 2 and the second 3.
  std::size_t anzahl = 0;
  for (std::size_t position = 0; position < text.size(); position = zeichenEnde(text, position)) {
    ++anzahl;
  }
  std::size_t position = 0;
  for (std::size_t i = 0; i < anzahl / 2; ++i) position = zeichenEnde(text, position);
  return position;
}

TeilbekanntesDatum mitJahr(std::string_view text, std::string_view muster, bool gleicheTrenner,
                           int jahr) {
  TeilbekanntesDatum datum(text, muster);
  datum.ergaenzeJahrFallsNoetig(gleicheTrenner, jahr);
  return datum;
}

}  // namespace

Bereichsenden<std::string_view> teileBereich(std::string_view text, std::string_view trenner) {
  if (trenner.empty()) {
    const std::size_t halb = mitte(text);
    return {text.substr(0, halb), text.substr(halb)};
  }
  const std::size_t position = text.find(trenner);
  if (position == std::string_view::npos) return {text, text};
  return {text.substr(0, position), text.substr(zeichenEnde(text, position))};
}

bool isBereichUeberJahreswechsel(std::string_view text1, std::string_view text2,
                                 std::string_view muster, bool gleicheTrenner,
                                 Jahreswechsel jahreswechsel) {
  if (jahreswechsel == Jahreswechsel::kNie) return false;
  // With one year for both, only day and month decide: 01.12. to 31.01. crosses the year, 01.03.
  // to 31.05. does not. An end that cannot be read gives false.
  const auto start = mitJahr(text1, muster, gleicheTrenner, kNeutralesJahr).tryParse();
  const auto ende = mitJahr(text2, muster, gleicheTrenner, kNeutralesJahr).tryParse();
  return start && ende && *ende < *start;
}

Bereichsenden<int> bestimmeBereichsJahre(std::string_view muster,
                                         const Bereichsenden<std::string_view>& texte,
                                         Jahreswechsel jahreswechsel, int jahr,
                                         bool gleicheTrenner) {
  if (isBereichUeberJahreswechsel(texte.start, texte.ende, muster, gleicheTrenner, jahreswechsel)) {
    // For 01.12. to 31.01. and the year 2023, this gives 2023 and 2024; `kBeginnImVorjahr` gives
    // 2022 and 2023.
    if (jahreswechsel == Jahreswechsel::kEndeImFolgejahr) return {jahr, jahr + 1};
    if (jahreswechsel == Jahreswechsel::kBeginnImVorjahr) return {jahr - 1, jahr};
  }
  return {jahr, jahr};
}

Bereichsenden<TeilbekanntesDatum> parseDatumBereich(std::string_view bereichText,
                                                    std::string_view trenner,
                                                    std::string_view muster, bool gleicheTrenner,
                                                    int jahr, Jahreswechsel jahreswechsel) {
  const auto texte = teileBereich(bereichText, trenner);
  const auto jahre = bestimmeBereichsJahre(muster, texte, jahreswechsel, jahr, gleicheTrenner);
  return {mitJahr(texte.start, muster, gleicheTrenner, jahre.start),
          mitJahr(texte.ende, muster, gleicheTrenner, jahre.ende)};
}

}  // namespace velmorrules_45_0
