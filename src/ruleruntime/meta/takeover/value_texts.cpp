/*
 * Handles numbers and texts as strings, using exact arithmetic only for sums. A sum is parsed
 * value by value, printed with a fixed number of places, trimmed to the places of the field and
 * then given its separator.
 */
#include "ruleruntime/meta/takeover/value_texts.h"

#include <utility>

#include "base/utf8.h"
#include "ruleruntime/meta/value_check.h"
#include "ruleruntime/values/meta_keys.h"
#include "ruleruntime/values/text.h"
#include "ruleruntime/values/utf8.h"

namespace velmorrules_45_0 {
namespace {

// Places printed before trimming; a sum with more decimals is rounded to these.
constexpr int kStellenEinerSumme = 4;

}  // namespace

RationalNumber parseZahl(std::string_view wert, char dezimaltrenner) {
  return RationalNumber::parse(replaceChar(wert, dezimaltrenner, '.'));
}

std::size_t findeTrenner(std::string_view zahl) {
  const std::size_t punkt = zahl.find('.');
  return punkt != std::string_view::npos ? punkt : zahl.find(',');
}

// With two places "12,3400" becomes "12,34"; with none "7,0000" shrinks to "7," and then to "7".
// Without a separator nothing is cut, so "100" keeps its zeros.
std::string kuerzeNullen(std::string zahl, int minStellen) {
  const std::size_t trenner = findeTrenner(zahl);
  if (trenner == std::string::npos) return zahl;
  while (zahl.ends_with('0') && zahl.size() > trenner + 1 + minStellen) zahl.pop_back();
  if (zahl.ends_with('.') || zahl.ends_with(',')) zahl.pop_back();
  return zahl;
}

// `cmp_greater` compares the unsigned length with the signed limit by value, and a negative limit
// is ruled out before it.
std::string kuerzeAufMaxLaenge(const std::string& wert, const IMetaFeld& feld) {
  const int maxLaenge = getProperty(feld, keys::kMaxLaenge);
  return maxLaenge >= 0 && std::cmp_greater(base::utf8Length(wert), maxLaenge)
             ? utf8Teilstring(wert, 0, maxLaenge)
             : wert;
}

std::string summiereWerte(std::span<const std::string> werte, const IMetaFeld& feld) {
  const char trenner = getProperty(feld, keys::kFeldDezimalTrenner);
  const int stellen = getProperty(feld, keys::kNachkommastellen);
  RationalNumber summe;
  for (const std::string& wert : werte) {
    if (!isNullOrEmpty(wert)) summe.addiere(parseZahl(wert, trenner));
  }
  const std::string text = summe.toString(kStellenEinerSumme, Rundungsart::kKaufmaennisch);
  // The places are a minimum: "3,7500" becomes "3,75" even for a field with none.
  return replaceChar(kuerzeNullen(text, stellen), ',', trenner);
}

std::string summiereOhneUeberlauf(std::span<const std::string> werte, const IMetaFeld& feld) {
  std::string summe = summiereWerte(werte, feld);
  // Overflow is recognised by its printed text, which contains no separator and so passes the
  // trimming unchanged.
  if (summe == RationalNumber::ungueltig().toBruchString()) throw wertNichtGueltig(summe, feld);
  return summe;
}

}  // namespace velmorrules_45_0
