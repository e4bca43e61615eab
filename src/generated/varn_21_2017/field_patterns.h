/*
 * Supplies the regular expressions and German messages that the field table hands to its format
 * functions, and brings those functions into this namespace so that the table entries need no
 * qualifier. Patterns such as `\d+` settle only the kind of character; the length is given in the
 * format call that uses them. The messages carry `$Feld$` in the place of the field, so a reworded
 * text has to keep it.
 */
#pragma once

#include <string_view>

#include "ruleruntime/rules/field_formats.h"

// The patterns and messages of this year's formats, and the words in which the field table states
// them.

namespace varn_21_2017 {

using velmorrules_45_0::checkBox;
using velmorrules_45_0::kNoLimit;
using velmorrules_45_0::Muster;
using velmorrules_45_0::oneOf;
using velmorrules_45_0::predefined;
using velmorrules_45_0::suggesting;
using velmorrules_45_0::text;
using velmorrules_45_0::textBetween;
using velmorrules_45_0::textOf;
using velmorrules_45_0::textUpTo;
using velmorrules_45_0::wholeEuros;
using velmorrules_45_0::wholeNumber;
using velmorrules_45_0::wholeNumberOfLength;
using velmorrules_45_0::yesOrNo;

inline constexpr velmorrules_45_0::DatumParameter kDatumAb1900{.format = "dd.MM.yyyy",
                                                               .jahrPruefen = true};

// Fits a run of digits of any length; the five places named in the message come from `textOf(5,
// kPlzPostfach)` in the field table.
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
inline constexpr Muster kOrdnungsnummernArt{
    "S|O",
    "Aktuell werden nur die Werte \"S\" für Steuernummer und \"O\" für Ordnungsbegriff "
    "(Beantragung neuer Steuernummer, sogenannte Neuaufnahme) im Feld '$Feld$' unterstützt."};
inline constexpr Muster kNurUnterfallart21{
    "21", "Bei der Gewerbesteuerzerlegung ist die Unterfallart \"21\" im Feld '$Feld$' anzugeben."};
// Month and day are matched separately: 20170930 passes, while 20171301 fails on month 13.
inline constexpr Muster kErstelldatum{
    R"(\d{4}((0[1-9])|(1[0-2]))((3[0-1])|(2[0-9])|(1[0-9])|(0[1-9])))",
    "Das Erstelldatum ist im Feld '$Feld$' als gültiges 8-stelliges Datum im Format JJJJMMTT "
    "anzugeben."};
// Hours end at 23, and the repeated group takes minutes and seconds from 00 to 59: 235959 passes,
// 240000 fails.
inline constexpr Muster kErstellzeit{
    "(2[0-3]|[0-1][0-9])([0-5][0-9]){2}",
    "Die Erstellzeit ist im Feld '$Feld$' als gültige 6-stellige Zeitangabe im Format hhmmss "
    "anzugeben."};
inline constexpr Muster kJahreszahl{
    "[0-9]+",
    "Der Veranlagungszeitraum ist im Feld '$Feld$' als 4-stellige Jahreszahl im Format JJJJ "
    "anzugeben."};
inline constexpr Muster kPlzAbsender{
    "[0-9]{5}",
    "Die Angabe der Absenderangabe \"Postleitzahl\"  im Feld '$Feld$' ist 5-stellig numerisch "
    "vorzunehmen. Bei Auslandspostleitzahlen lassen Sie bitte ggf. die Angabe der Postleitzahl "
    "in diesem Feld weg und nehmen Sie die Postleitzahl in die Angabe des Absenderortes mit auf."};

inline constexpr std::string_view kUngueltigerWert =
    "Das Feld '$Feld$' enthält einen ungültigen Wert.";
inline constexpr std::string_view kUngueltigeRechtsform =
    "Im Feld '$Feld$' wurde ein ungültiger Wert für die Rechtsform des Unternehmens eingetragen.";
// Spells out the permitted values, so it has to change together with `kVorgaenge`, the list that
// field 58 is given.
inline constexpr std::string_view kUngueltigerVorgang =
    "Bei der Gewerbesteuerzerlegung sind im Feld '$Feld$' nur die Werte \"01\" und \"04\" "
    "zulässig.";

}  // namespace varn_21_2017
