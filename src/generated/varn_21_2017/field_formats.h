/*
 * Builds, at compile time, the parameter records from which the runtime knows the format of a
 * field. The text helpers all end in `text`, the number helpers start from `wholeNumber` and
 * change single members, and the others fill their record directly. Members that a helper does not
 * set keep the defaults of the record. Patterns and messages are string views, so whatever they
 * point to must outlive the records; the literals below do.
 */
#pragma once

#include <cstddef>
#include <string_view>

#include "generated/varn_21_2017/value_lists.h"
#include "ruleruntime/values/formats/format_parameters.h"

// The words in which the field table states its formats.

namespace varn_21_2017 {

using velmorrules_45_0::kNoLimit;

/// A regular expression for a whole value, and the message for a value that does not match it.
struct Muster {
  // Empty in a `Muster` made by `{}`, which is how `textUpTo` states that there is no pattern.
  std::string_view regex;
  std::string_view fehlertext;
};

/// The fewest and the most characters of a text.
struct Laengen {
  // `kNoLimit` may stand here for a bound that is not to be checked.
  int min;
  int max;
};

/// A text whose length is checked against other bounds than those that the field announces.
constexpr velmorrules_45_0::StringParameter text(Laengen checked, Laengen announced,
                                                 Muster muster) {
  // The checked bounds and the announced ones go to separate members, so a field can announce a
  // minimum that is not enforced.
  return {.minLaenge = checked.min,
          .maxLaenge = checked.max,
          .minLaengeMeta = announced.min,
          .maxLaengeMeta = announced.max,
          .muster = muster.regex,
          .fehlertext = muster.fehlertext};
}

// `textUpTo(30)` checks for 30 characters at most and sets no lower bound, but announces 1 to 30.
constexpr velmorrules_45_0::StringParameter textUpTo(int laenge, Muster muster = {}) {
  return text({kNoLimit, laenge}, {1, laenge}, muster);
}

constexpr velmorrules_45_0::StringParameter textBetween(int min, int max, Muster muster) {
  return text({min, max}, {min, max}, muster);
}

// `textOf(5, kPlzGemeinde)` sets both bounds to 5, which adds the count of digits that the pattern
// leaves open.
constexpr velmorrules_45_0::StringParameter textOf(int laenge, Muster muster) {
  return textBetween(laenge, laenge, muster);
}

/// A whole number from 0 on, of so many digits at most.
constexpr velmorrules_45_0::ZahlParameter wholeNumber(int stellen) {
  // `wholeNumber(3)` allows 0 to 999: three digits before the decimal point, none after it, and an
  // announced length of 1 to 3.
  return {.nullErlaubt = true,
          .vorkommastellen = stellen,
          .maxNachkommastellen = 0,
          .minLaengeMeta = 1,
          .maxLaengeMeta = stellen};
}

/// The same, but one that is too long is refused for its length rather than its digits.
constexpr velmorrules_45_0::ZahlParameter wholeNumberOfLength(int laenge) {
  auto zahl = wholeNumber(laenge);
  // The limit on digits has to go, or it would apply beside the one on length. With
  // `wholeNumberOfLength(4)`, 12345 exceeds `maxLaenge`, while the announced length stays 1 to 4.
  zahl.vorkommastellen = kNoLimit;
  zahl.maxLaenge = laenge;
  return zahl;
}

// Differs from `wholeNumber` only in the mark for money, so cents remain excluded.
constexpr velmorrules_45_0::ZahlParameter wholeEuros(int stellen) {
  auto betrag = wholeNumber(stellen);
  betrag.geldBetrag = true;
  return betrag;
}

// Sets only the word for a ticked box; unlike `yesOrNo`, it has none for the opposite.
constexpr velmorrules_45_0::JaParameter checkBox(std::string_view ja) {
  return {.wertWahr = ja};
}

constexpr velmorrules_45_0::JaNeinParameter yesOrNo(std::string_view ja, std::string_view nein) {
  return {.wertWahr = ja, .wertFalsch = nein};
}

// Both bounds get the same value, so the length is fixed rather than a maximum.
constexpr velmorrules_45_0::VordefiniertParameter predefined(std::string_view typ, int laenge) {
  return {.minLaenge = laenge, .maxLaenge = laenge, .feldtyp = typ};
}

// The list is open: beside the values only a maximum length is set, and there is no message for a
// value outside the list, as `oneOf` has.
constexpr velmorrules_45_0::NichtAbgeschlosseneEnumerationParameter suggesting(
    velmorrules_45_0::TextListe werte, int maxLaenge) {
  return {.maxLaenge = maxLaenge, .enumerationWerte = werte};
}

constexpr velmorrules_45_0::EnumerationParameter oneOf(velmorrules_45_0::TextListe werte,
                                                       std::string_view fehlertext) {
  return {.fehlertext = fehlertext, .enumerationWerte = werte};
}

// Extends the record of the overload above by the display texts, so that values and texts come
// from the same catalogue.
template <std::size_t N>
constexpr velmorrules_45_0::EnumerationParameter oneOf(const Katalog<N>& katalog,
                                                       std::string_view fehlertext) {
  auto liste = oneOf(katalog.werte, fehlertext);
  liste.enumerationOberflaechenwerte = katalog.anzeigen;
  return liste;
}

// Two digits each for day and month and four for the year, as in 05.03.2017.
inline constexpr velmorrules_45_0::DatumParameter kDatumAb1900{.format = "dd.MM.yyyy",
                                                               .jahrPruefen = true};

// The pattern demands digits but not their number: 123 matches it. The five digits of the message
// have to come from the length bounds of the field.
inline constexpr Muster kPlzPostfach{
    R"(\d+)",
    "Das Feld '$Feld$' zum Postfach des Unternehmens wurde nicht 5-stellig numerisch angegeben."};
inline constexpr Muster kNurZiffern{"[0-9]+", "Das Feld '$Feld$' darf nur Ziffern enthalten."};
inline constexpr Muster kPlzUnternehmen{
    R"(\d+)",
    "Das Feld '$Feld$' zum Ort des Unternehmens wurde nicht 5-stellig numerisch angegeben."};
inline constexpr Muster kPlzGemeinde{
    R"(\d+)",
    "Das Feld '$Feld$' zur Gemeinde der Betriebsstätte wurde nicht 5-stellig numerisch angegeben."};
inline constexpr Muster kAgsZiffern{R"(\d+)", "Das Feld '$Feld$' darf nur Ziffern enthalten."};
// Exactly one capital letter; "s" and "SO" do not match.
inline constexpr Muster kOrdnungsnummernArt{
    "S|O",
    "Aktuell werden nur die Werte \"S\" für Steuernummer und \"O\" für Ordnungsbegriff "
    "(Beantragung neuer Steuernummer, sogenannte Neuaufnahme) im Feld '$Feld$' unterstützt."};
inline constexpr Muster kNurUnterfallart21{
    "21", "Bei der Gewerbesteuerzerlegung ist die Unterfallart \"21\" im Feld '$Feld$' anzugeben."};
// Four digits for the year, then 01 to 12 and 01 to 31: 20171231 matches, while 20171301 fails at
// the month.
inline constexpr Muster kErstelldatum{
    R"(\d{4}((0[1-9])|(1[0-2]))((3[0-1])|(2[0-9])|(1[0-9])|(0[1-9])))",
    "Das Erstelldatum ist im Feld '$Feld$' als gültiges 8-stelliges Datum im Format JJJJMMTT "
    "anzugeben."};
// Hours run from 00 to 23, and the last group, taken twice, covers minutes and seconds: 235959
// matches, 240000 does not.
inline constexpr Muster kErstellzeit{
    "(2[0-3]|[0-1][0-9])([0-5][0-9]){2}",
    "Die Erstellzeit ist im Feld '$Feld$' als gültige 6-stellige Zeitangabe im Format hhmmss "
    "anzugeben."};
inline constexpr Muster kJahreszahl{
    "[0-9]+",
    "Der Veranlagungszeitraum ist im Feld '$Feld$' als 4-stellige Jahreszahl im Format JJJJ "
    "anzugeben."};
// Here the pattern itself fixes the count, so 1234 and 123456 both fail without any length bounds.
inline constexpr Muster kPlzAbsender{
    "[0-9]{5}",
    "Die Angabe der Absenderangabe \"Postleitzahl\"  im Feld '$Feld$' ist 5-stellig numerisch "
    "vorzunehmen. Bei Auslandspostleitzahlen lassen Sie bitte ggf. die Angabe der Postleitzahl "
    "in diesem Feld weg und nehmen Sie die Postleitzahl in die Angabe des Absenderortes mit auf."};

inline constexpr std::string_view kUngueltigerWert =
    "Das Feld '$Feld$' enthält einen ungültigen Wert.";
inline constexpr std::string_view kUngueltigeRechtsform =
    "Im Feld '$Feld$' wurde ein ungültiger Wert für die Rechtsform des Unternehmens eingetragen.";
// The text spells out the permitted values, so it has to change together with the list that a
// field gives to `oneOf`.
inline constexpr std::string_view kUngueltigerVorgang =
    "Bei der Gewerbesteuerzerlegung sind im Feld '$Feld$' nur die Werte \"01\" und \"04\" "
    "zulässig.";

}  // namespace varn_21_2017
