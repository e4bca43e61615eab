#pragma once

#include <cstddef>
#include <string_view>

#include "ruleruntime/rules/katalog.h"
#include "ruleruntime/values/formats/format_parameters.h"

// The words in which a field table states its formats. Its types are plain values.

namespace velmorrules_45_0 {

/// A regular expression for a whole value, and the message for a value that does not match it.
struct Muster {
  std::string_view regex;
  std::string_view fehlertext;
};

/// The fewest and the most characters of a text.
struct Laengen {
  int min;
  int max;
};

/// A text whose length is checked against other bounds than those that the field announces.
constexpr StringParameter text(Laengen checked, Laengen announced, Muster muster) {
  return {.minLaenge = checked.min,
          .maxLaenge = checked.max,
          .minLaengeMeta = announced.min,
          .maxLaengeMeta = announced.max,
          .muster = muster.regex,
          .fehlertext = muster.fehlertext};
}

constexpr StringParameter textUpTo(int laenge, Muster muster = {}) {
  return text({kNoLimit, laenge}, {1, laenge}, muster);
}

constexpr StringParameter textBetween(int min, int max, Muster muster) {
  return text({min, max}, {min, max}, muster);
}

constexpr StringParameter textOf(int laenge, Muster muster) {
  return textBetween(laenge, laenge, muster);
}

/// A whole number from 0 on, of so many digits at most.
constexpr ZahlParameter wholeNumber(int stellen) {
  return {.nullErlaubt = true,
          .vorkommastellen = stellen,
          .maxNachkommastellen = 0,
          .minLaengeMeta = 1,
          .maxLaengeMeta = stellen};
}

/// The same, but one that is too long is refused for its length rather than its digits.
constexpr ZahlParameter wholeNumberOfLength(int laenge) {
  auto zahl = wholeNumber(laenge);
  zahl.vorkommastellen = kNoLimit;
  zahl.maxLaenge = laenge;
  return zahl;
}

constexpr ZahlParameter wholeEuros(int stellen) {
  auto betrag = wholeNumber(stellen);
  betrag.geldBetrag = true;
  return betrag;
}

constexpr JaParameter checkBox(std::string_view ja) {
  return {.wertWahr = ja};
}

constexpr JaNeinParameter yesOrNo(std::string_view ja, std::string_view nein) {
  return {.wertWahr = ja, .wertFalsch = nein};
}

constexpr VordefiniertParameter predefined(std::string_view typ, int laenge) {
  return {.minLaenge = laenge, .maxLaenge = laenge, .feldtyp = typ};
}

constexpr NichtAbgeschlosseneEnumerationParameter suggesting(TextListe werte, int maxLaenge) {
  return {.maxLaenge = maxLaenge, .enumerationWerte = werte};
}

constexpr EnumerationParameter oneOf(TextListe werte, std::string_view fehlertext) {
  return {.fehlertext = fehlertext, .enumerationWerte = werte};
}

template <std::size_t N>
constexpr EnumerationParameter oneOf(const Katalog<N>& katalog, std::string_view fehlertext) {
  auto liste = oneOf(katalog.werte, fehlertext);
  liste.enumerationOberflaechenwerte = katalog.anzeigen;
  return liste;
}

}  // namespace velmorrules_45_0
