/*
 * Describes the fields of the declaration as compile-time data: container, format, form line,
 * printed text, where a field is mandatory, and the Sachbereich and Kennzahl of its rows.
 * `sbKzJeZeile` builds one small array for each field that has such numbers, and `kFieldTable`
 * takes it up in `.sbKz`, so the arrays have to come first. Each entry repeats its index in
 * `.nummer`; inserting a field means renumbering all that follow. The rules name fields by
 * `uniqueName`, which fields.h spells out again as a string, so a renamed field has to change in
 * both places.
 */
#pragma once

#include <array>
#include <string_view>

#include "generated/varn_21_2017/container_table.h"
#include "generated/varn_21_2017/field_formats.h"
#include "generated/varn_21_2017/value_lists.h"
#include "ruleruntime/meta/descriptors.h"

namespace varn_21_2017 {

/// As a list of running numbers: every copy of the form.
inline constexpr std::array kInJedemVordruck = {0};

/// As a list of index levels: the running number of the form.
inline constexpr std::array kVordruckEbene = {0};

/// A field's Sachbereich, and then the Kennzahl of each of its rows.
template <class... Texte>
constexpr auto sbKzJeZeile(std::string_view sachbereich, Texte... kennzahlen) {
  // Starts at 0 because the increment happens before the value is used: the first Kennzahl gets
  // row 1, which agrees with `kAllRows` in fields.h, running from 1 to 5. The 0 in
  // `kVordruckEbene` is an index level, not a row.
  int zeile = 0;
  // The pack expands to one descriptor per Kennzahl. The increments run from left to right because
  // a braced list evaluates its initialisers in order; as arguments of an ordinary function call
  // they would have no fixed order. So `sbKzJeZeile("26", "44", "46")` yields row 1 with 44 and
  // row 2 with 46, both in Sachbereich 26. The length is deduced from the arguments, so at least
  // one Kennzahl is needed. Swapping two arguments still compiles, but moves each number to the
  // other's row.
  return std::array{velmorrules_45_0::SbKzDeskriptor{{++zeile}, sachbereich, kennzahlen}...};
}

// Used by field 23. One Kennzahl gives an array of length 1 whose only entry is row 1, and the
// table entry sets no `.maxZeile`. As a constant at namespace scope the array has static storage,
// which a constexpr table requires of anything it points into.
inline constexpr auto kSbKz4100923 = sbKzJeZeile("10", "40");
inline constexpr auto kSbKz4100924 = sbKzJeZeile("10", "41");
// Used by field 25. The two name lines are separate fields with one row each, not two rows of one
// field, so each has its own array and both entries are numbered row 1. Passing "41" and "42" in
// one call would instead make the second a row 2.
inline constexpr auto kSbKz4100925 = sbKzJeZeile("10", "42");
// Used by field 26, where street and house number or post office box share one text of up to 25
// characters. The company's own address, 4100501 to 4100506, is split into separate fields and has
// no `.sbKz`, so the two groups are not interchangeable.
inline constexpr auto kSbKz4100926 = sbKzJeZeile("10", "43");
// Used by field 27. The Kennzahl goes from 43 to 45, so these numbers cannot be worked out by
// counting on from the field before. The number 44 does occur in this table, but in Sachbereich
// 26, as row 1 of 4101602.
inline constexpr auto kSbKz4100927 = sbKzJeZeile("10", "45");
// Used by field 30, whose values "1" to "5" have names in fields.h, from `kRegelfall` to
// `kPar33Abs2`. From here on the constants follow the order of the table entries, not that of the
// unique names: 4100922 comes before 4100907.
inline constexpr auto kSbKz4100922 = sbKzJeZeile("26", "36");
// Used by field 31, a check box with the value "1". Its 35 and the 36 of 4100922 lie in the gap
// between rows 2 and 3 of 4101601, which have 34 and 37. Filling that gap with key rows would give
// two fields the same pair of Sachbereich and Kennzahl.
inline constexpr auto kSbKz4100907 = sbKzJeZeile("26", "35");
// Used by field 32, the sum for new assets. The Kennzahlen run against the unique names here:
// 4100920 has 53 and 4100921 has 52. Sorting them to match would exchange the numbers of the two
// sums, and since both fields have the format `wholeEuros(12)`, the format would not show it.
inline constexpr auto kSbKz4100920 = sbKzJeZeile("26", "53");
// Used by field 33, the sum for the remaining assets. Together with 53 it occupies the gap between
// rows 3 and 4 of 4101602, which have 49 and 54, so neither number is free for a unit.
inline constexpr auto kSbKz4100921 = sbKzJeZeile("26", "52");
// Used by field 34, the names of the apportionment keys. The five arguments have to agree with
// `.maxZeile = 5` in its entry and with `kMaxMassstaebe` in fields.h. The numbers are irregular,
// so they are looked up by position: row 3 has 37, not 36, which belongs to 4100922.
inline constexpr auto kSbKz4101601 = sbKzJeZeile("26", "32", "34", "37", "38", "39");
// Used by field 35, the units. A unit belongs to the key in the same row, so the position of each
// argument has to agree with 4101601: row 1 pairs 32 with 44, row 2 pairs 34 with 46, row 3 pairs
// 37 with 49, row 4 pairs 38 with 54 and row 5 pairs 39 with 55.
inline constexpr auto kSbKz4101602 = sbKzJeZeile("26", "44", "46", "49", "54", "55");
// Used by field 36, the weightings, which share their rows with the key and the unit. Here the
// numbers do run on, so row n has Kennzahl 69 + n: the key in row 4, with 38, has its weighting
// under 73. A further row would have to be added to all three arrays, to the shares in 4101003 and
// to the row limits.
inline constexpr auto kSbKz4100911 = sbKzJeZeile("26", "70", "71", "72", "73", "74");
// Used by field 51, the first here that belongs to an establishment. The fields with Sachbereich
// 27 also set `.sbKzRepetition1 = kVordruckEbene`, because their form can occur several times: the
// same pair 27/21 then stands once on each copy, and the running number of the form tells the
// copies apart.
inline constexpr auto kSbKz4101102 = sbKzJeZeile("27", "21");
// Used by field 52, the municipality key. Its format `textBetween(7, 8, kAgsZiffern)` sets the
// length, while the pattern only asks for digits. The entry sets `.vordruckPflichtfeld` alone,
// whereas mandatory fields of the main form such as 4100301 set `.pflichtListe` and `.pflichtfeld`
// as well.
inline constexpr auto kSbKz4101103 = sbKzJeZeile("27", "22");
// Used by field 53, the check box for one establishment; 4100907 is the one for the whole
// declaration, in Sachbereich 26. Its 75 follows directly on the last share row of 4101003, so a
// sixth share could not simply take the next number.
inline constexpr auto kSbKz4101301 = sbKzJeZeile("27", "75");
// Used by field 54, an establishment's share of each key. The Kennzahlen equal those of the
// weightings in 4100911, and only the Sachbereich separates them: for the key in row 2 the
// weighting is 26/71 and the share 27/71. A lookup therefore needs both parts. A single share is
// found by two indexes, the running number of the form and the row of the key.
inline constexpr auto kSbKz4101003 = sbKzJeZeile("27", "70", "71", "72", "73", "74");
// Used by field 55, one amount per establishment and not one per key, hence a single Kennzahl
// beside the five of the shares. It is row 1 whichever row holds the key for wages, so its row
// number must not be used to find a key.
inline constexpr auto kSbKz4101008 = sbKzJeZeile("27", "79");

// clang-format off

/// The fields of the declaration. A field's number is its position here.
inline constexpr auto kFieldTable = std::to_array<velmorrules_45_0::MetaFeldDeskriptor>({
    {.nummer = 0, .uniqueName = "0100070", .container = kESt1AAngaben,
     .format = textUpTo(999), .formatKennzeichen = "C", .eingefuegtKennzeichen = "J", .zeile = "0"},
    {.nummer = 1, .uniqueName = "0100071", .container = kESt1AAngaben,
     .format = textUpTo(999), .formatKennzeichen = "C", .eingefuegtKennzeichen = "J", .zeile = "0"},
    {.nummer = 2, .uniqueName = "0100072", .container = kESt1AAngaben,
     .format = textUpTo(999), .formatKennzeichen = "C", .eingefuegtKennzeichen = "J", .zeile = "0"},
    {.nummer = 3, .uniqueName = "0100073", .container = kESt1AAngaben,
     .format = textUpTo(999), .formatKennzeichen = "C", .eingefuegtKennzeichen = "J", .zeile = "0"},
    {.nummer = 4, .uniqueName = "0100074", .container = kESt1AAngaben,
     .format = textUpTo(999), .formatKennzeichen = "C", .eingefuegtKennzeichen = "J", .zeile = "0"},
    {.nummer = 5, .uniqueName = "0100075", .container = kESt1AAngaben,
     .format = textUpTo(999), .formatKennzeichen = "C", .eingefuegtKennzeichen = "J", .zeile = "0"},
    {.nummer = 6, .uniqueName = "0100076", .container = kESt1AAngaben,
     .format = yesOrNo("1", "2"), .formatKennzeichen = "Y", .eingefuegtKennzeichen = "J",
     .zeile = "0"},

    {.nummer = 7, .uniqueName = "4100013", .container = kAllgemeineAngaben,
     .format = checkBox("X"), .formatKennzeichen = "X", .eingefuegtKennzeichen = "S", .zeile = "0",
     .druckText = "(Ankreuzfeld; Feld wird nicht gedruckt) Diese Steuererklärung wurde digital "
                  "signiert."},
    {.nummer = 8, .uniqueName = "4100301", .container = kAllgemeineAngaben,
     .format = textUpTo(103), .formatKennzeichen = "C", .zeile = "3",
     .druckText = "Unternehmen/Firma",
     .pflichtListe = true, .pflichtfeld = kInJedemVordruck,
     .vordruckPflichtfeld = kInJedemVordruck},
    {.nummer = 9, .uniqueName = "4100401", .container = kAllgemeineAngaben,
     .format = textUpTo(25), .formatKennzeichen = "C", .zeile = "4",
     .druckText = "Art des Unternehmens",
     .pflichtListe = true, .pflichtfeld = kInJedemVordruck,
     .vordruckPflichtfeld = kInJedemVordruck},
    {.nummer = 10, .uniqueName = "4100501", .container = kAllgemeineAngaben,
     .format = textUpTo(25), .formatKennzeichen = "C", .zeile = "6",
     .druckText = "Straße"},
    {.nummer = 11, .uniqueName = "4100502", .container = kAllgemeineAngaben,
     .format = textOf(5, kPlzPostfach), .formatKennzeichen = "O", .zeile = "9",
     .druckText = "Postleitzahl zum Postfach"},
    {.nummer = 12, .uniqueName = "4100503", .container = kAllgemeineAngaben,
     .format = textUpTo(6, kNurZiffern), .formatKennzeichen = "O", .zeile = "9",
     .druckText = "Postfach"},
    {.nummer = 13, .uniqueName = "4100504", .container = kAllgemeineAngaben,
     .format = textUpTo(4, kNurZiffern), .formatKennzeichen = "O", .zeile = "7",
     .druckText = "Hausnummer"},
    {.nummer = 14, .uniqueName = "4100505", .container = kAllgemeineAngaben,
     .format = textUpTo(6), .formatKennzeichen = "C", .zeile = "7",
     .druckText = "Hausnummerzusatz"},
    {.nummer = 15, .uniqueName = "4100506", .container = kAllgemeineAngaben,
     .format = textUpTo(25), .formatKennzeichen = "C", .zeile = "7",
     .druckText = "Adressergänzung"},
    {.nummer = 16, .uniqueName = "4100601", .container = kAllgemeineAngaben,
     .format = textOf(5, kPlzUnternehmen), .formatKennzeichen = "O", .zeile = "8",
     .druckText = "Postleitzahl"},
    {.nummer = 17, .uniqueName = "4100602", .container = kAllgemeineAngaben,
     .format = textUpTo(20), .formatKennzeichen = "C", .zeile = "8",
     .druckText = "Ort"},
    {.nummer = 18, .uniqueName = "4100607", .container = kAllgemeineAngaben,
     .format = textUpTo(12), .formatKennzeichen = "C", .zeile = "8",
     .druckText = "Postleitzahl (Ausland)"},
    {.nummer = 19, .uniqueName = "4100608", .container = kAllgemeineAngaben,
     .format = textUpTo(24), .formatKennzeichen = "C", .zeile = "8",
     .druckText = "Ort im Ausland"},
    {.nummer = 20, .uniqueName = "4100609", .container = kAllgemeineAngaben,
     .format = suggesting(kStaaten, 50), .formatKennzeichen = "C", .zeile = "8",
     .druckText = "Staat (nur bei Sitz im Ausland)"},
    {.nummer = 21, .uniqueName = "4100603", .container = kAllgemeineAngaben,
     .format = textUpTo(25), .formatKennzeichen = "C", .zeile = "9",
     .druckText = "Telefonisch erreichbar unter Nummer"},
    {.nummer = 22, .uniqueName = "4100810", .container = kAllgemeineAngaben,
     .format = oneOf(kRechtsformen, kUngueltigeRechtsform), .formatKennzeichen = "H", .zeile = "5",
     .druckText = "Rechtsform des Unternehmens"},
    {.nummer = 23, .uniqueName = "4100923", .container = kAllgemeineAngaben,
     .format = textUpTo(25), .formatKennzeichen = "C", .zeile = "10",
     .druckText = "Anrede",
     .sbKz = kSbKz4100923},
    {.nummer = 24, .uniqueName = "4100924", .container = kAllgemeineAngaben,
     .format = textUpTo(25), .formatKennzeichen = "C", .zeile = "10",
     .druckText = "Namenszeile 1",
     .sbKz = kSbKz4100924},
    {.nummer = 25, .uniqueName = "4100925", .container = kAllgemeineAngaben,
     .format = textUpTo(25), .formatKennzeichen = "C", .zeile = "10",
     .druckText = "Namenszeile 2",
     .sbKz = kSbKz4100925},
    {.nummer = 26, .uniqueName = "4100926", .container = kAllgemeineAngaben,
     .format = textUpTo(25), .formatKennzeichen = "C", .zeile = "10",
     .druckText = "Straße und Hausnummer oder Postfach",
     .sbKz = kSbKz4100926},
    {.nummer = 27, .uniqueName = "4100927", .container = kAllgemeineAngaben,
     .format = textUpTo(25), .formatKennzeichen = "C", .zeile = "10",
     .druckText = "Postleitzahl und Ort",
     .sbKz = kSbKz4100927},
    {.nummer = 28, .uniqueName = "4100928", .container = kAllgemeineAngaben,
     .format = checkBox("1"), .formatKennzeichen = "J", .zeile = "11",
     .druckText = "Über die Angaben in der Steuererklärung hinaus sind weitere oder abweichende "
                  "Angaben oder Sachverhalte zu berücksichtigen (falls ja, bitte eine \"1\" "
                  "eintragen)."},
    {.nummer = 29, .uniqueName = "4100929", .container = kAllgemeineAngaben,
     .format = textUpTo(999), .formatKennzeichen = "C", .zeile = "11",
     .druckText = "Ergänzende Angaben zur Steuererklärung"},

    {.nummer = 30, .uniqueName = "4100922", .container = kAngabenZurZerlegung,
     .format = oneOf(kZerlegungsarten, kUngueltigerWert), .formatKennzeichen = "H", .zeile = "12",
     .druckText = "Zerlegung nach",
     .sbKz = kSbKz4100922},
    {.nummer = 31, .uniqueName = "4100907", .container = kAngabenZurZerlegung,
     .format = checkBox("1"), .formatKennzeichen = "J", .zeile = "13",
     .druckText = "Zerlegung nach § 30 GewStG (1 = ja)",
     .sbKz = kSbKz4100907},
    {.nummer = 32, .uniqueName = "4100920", .container = kAngabenZurZerlegung,
     .format = wholeEuros(12), .formatKennzeichen = "U", .zeile = "14",
     .druckText = "Summe des maßgebenden Sachanlagevermögens für Neuanlagen",
     .sbKz = kSbKz4100920},
    {.nummer = 33, .uniqueName = "4100921", .container = kAngabenZurZerlegung,
     .format = wholeEuros(12), .formatKennzeichen = "U", .zeile = "15",
     .druckText = "Summe des übrigen maßgebenden Sachanlagevermögens für die übrigen Anlagen",
     .sbKz = kSbKz4100921},
    {.nummer = 34, .uniqueName = "4101601", .container = kAngabenZurZerlegung,
     .format = suggesting(kZerlegungsmassstaebe, 25), .maxZeile = 5, .formatKennzeichen = "C",
     .zeile = "16",
     .druckText = "Bezeichnung des Zerlegungsmaßstabs",
     .sbKz = kSbKz4101601},
    {.nummer = 35, .uniqueName = "4101602", .container = kAngabenZurZerlegung,
     .format = oneOf(kEinheiten, kUngueltigerWert), .maxZeile = 5, .formatKennzeichen = "H",
     .zeile = "16",
     .druckText = "Einheit des Zerlegungsmaßstabs",
     .sbKz = kSbKz4101602},
    {.nummer = 36, .uniqueName = "4100911", .container = kAngabenZurZerlegung,
     .format = wholeNumberOfLength(11), .maxZeile = 5, .formatKennzeichen = "U", .zeile = "17",
     .druckText = "Gewichtung",
     .sbKz = kSbKz4100911},

    {.nummer = 37, .uniqueName = "4101901", .container = kUnterschrift,
     .format = checkBox("1"), .formatKennzeichen = "J", .zeile = "0",
     .druckText = "Die Steuererklärung wurde unter Mitwirkung eines Angehörigen der "
                  "steuerberatenden Berufe im Sinne der §§ 3 und 4 StBerG angefertigt.",
     .ersteSeiteFeld = true},
    {.nummer = 38, .uniqueName = "4103101", .container = kUnterschrift,
     .format = textUpTo(55), .formatKennzeichen = "C", .zeile = "0",
     .druckText = "Name"},
    {.nummer = 39, .uniqueName = "4103201", .container = kUnterschrift,
     .format = textUpTo(55), .formatKennzeichen = "C", .zeile = "0",
     .druckText = "Vorname"},
    {.nummer = 40, .uniqueName = "4103301", .container = kUnterschrift,
     .format = textUpTo(55), .formatKennzeichen = "C", .zeile = "0",
     .druckText = "Straße, Hausnummer"},
    {.nummer = 41, .uniqueName = "4103401", .container = kUnterschrift,
     .format = textUpTo(55), .formatKennzeichen = "C", .zeile = "0",
     .druckText = "Postleitzahl, Wohnort"},
    {.nummer = 42, .uniqueName = "4103501", .container = kUnterschrift,
     .format = textUpTo(55), .formatKennzeichen = "C", .zeile = "0",
     .druckText = "Telefon"},
    {.nummer = 43, .uniqueName = "4103502", .container = kUnterschrift,
     .format = textUpTo(55), .formatKennzeichen = "C", .zeile = "0",
     .druckText = "zusätzliche Angaben"},
    {.nummer = 44, .uniqueName = "4103503", .container = kUnterschrift,
     .format = textUpTo(55), .formatKennzeichen = "C", .zeile = "0",
     .druckText = "Bearbeiterkennzeichen"},
    {.nummer = 45, .uniqueName = "4103510", .container = kUnterschrift,
     .format = textUpTo(60), .formatKennzeichen = "C", .zeile = "0",
     .druckText = "Mandantennummer"},
    {.nummer = 46, .uniqueName = "4103511", .container = kUnterschrift,
     .format = textUpTo(60), .formatKennzeichen = "C", .eingefuegtKennzeichen = "E", .zeile = "19",
     .druckText = "(Feld wird nicht gedruckt) Mandantennummer für elektronische "
                  "Bescheiddatenabholung",
     .oberflaechenText = "Mandantennummer für elektronische Bescheiddatenabholung"},
    {.nummer = 47, .uniqueName = "4103519", .container = kUnterschrift,
     .format = kDatumAb1900, .formatKennzeichen = "D", .eingefuegtKennzeichen = "S", .zeile = "22",
     .druckText = "(Feld wird nicht direkt gedruckt; spezielle Darstellung auf "
                  "Unterschriftenzeile) Datum zur Unterschrift auf der Unterschriftszeile; nur "
                  "bei nicht authentifiziert übermittelten Fällen"},
    {.nummer = 48, .uniqueName = "4103520", .container = kUnterschrift,
     .format = textUpTo(20), .formatKennzeichen = "C", .eingefuegtKennzeichen = "S", .zeile = "22",
     .druckText = "(Feld wird nicht direkt gedruckt; spezielle Darstellung auf "
                  "Unterschriftenzeile) Ort zur Unterschrift auf der Unterschriftszeile; nur bei "
                  "nicht authentifiziert übermittelten Fällen"},

    {.nummer = 49, .uniqueName = "4101009", .container = kBetriebsstaetten,
     .format = textOf(5, kPlzGemeinde), .formatKennzeichen = "O", .zeile = "1",
     .druckText = "Postleitzahl",
     .vordruckPflichtfeld = kInJedemVordruck, .sbKzRepetition1 = kVordruckEbene},
    {.nummer = 50, .uniqueName = "4101002", .container = kBetriebsstaetten,
     .format = textUpTo(25), .formatKennzeichen = "C", .zeile = "1",
     .druckText = "Name der hebeberechtigten Gemeinde",
     .vordruckPflichtfeld = kInJedemVordruck, .sbKzRepetition1 = kVordruckEbene},
    {.nummer = 51, .uniqueName = "4101102", .container = kBetriebsstaetten,
     .format = textUpTo(30), .formatKennzeichen = "C", .zeile = "2",
     .druckText = "Hebenummer (Steuernummer) der Gemeinde",
     .sbKz = kSbKz4101102, .sbKzRepetition1 = kVordruckEbene},
    {.nummer = 52, .uniqueName = "4101103", .container = kBetriebsstaetten,
     .format = textBetween(7, 8, kAgsZiffern), .formatKennzeichen = "O", .zeile = "3",
     .druckText = "Amtlicher Gemeindeschlüssel",
     .vordruckPflichtfeld = kInJedemVordruck, .sbKz = kSbKz4101103,
     .sbKzRepetition1 = kVordruckEbene},
    {.nummer = 53, .uniqueName = "4101301", .container = kBetriebsstaetten,
     .format = checkBox("1"), .formatKennzeichen = "J", .zeile = "3",
     .druckText = "Mehrgemeindliche Betriebsstätte im Sinne des § 30 GewStG (1 = ja)",
     .sbKz = kSbKz4101301, .sbKzRepetition1 = kVordruckEbene},
    {.nummer = 54, .uniqueName = "4101003", .container = kBetriebsstaetten,
     .format = wholeNumber(11), .maxZeile = 5, .formatKennzeichen = "U", .zeile = "4",
     .druckText = "Anteil am Zerlegungsmaßstab",
     .sbKz = kSbKz4101003, .sbKzRepetition1 = kVordruckEbene},
    {.nummer = 55, .uniqueName = "4101008", .container = kBetriebsstaetten,
     .format = wholeEuros(11), .formatKennzeichen = "U", .zeile = "7",
     .druckText = "In den Arbeitslöhnen enthaltener (Mit-)Unternehmerlohn",
     .sbKz = kSbKz4101008, .sbKzRepetition1 = kVordruckEbene},

    {.nummer = 56, .uniqueName = "ordNrArt", .container = kVorsatzdaten,
     .format = textUpTo(1, kOrdnungsnummernArt), .formatKennzeichen = "C",
     .eingefuegtKennzeichen = "E", .zeile = "0",
     .pflichtListe = true, .pflichtfeld = kInJedemVordruck,
     .vordruckPflichtfeld = kInJedemVordruck},
    {.nummer = 57, .uniqueName = "unterfallart", .container = kVorsatzdaten,
     .format = textOf(2, kNurUnterfallart21), .formatKennzeichen = "O",
     .eingefuegtKennzeichen = "E", .zeile = "0",
     .pflichtListe = true, .pflichtfeld = kInJedemVordruck,
     .vordruckPflichtfeld = kInJedemVordruck},
    {.nummer = 58, .uniqueName = "vorgang", .container = kVorsatzdaten,
     .format = oneOf(kVorgaenge, kUngueltigerVorgang), .formatKennzeichen = "H",
     .eingefuegtKennzeichen = "E", .zeile = "0",
     .pflichtListe = true, .pflichtfeld = kInJedemVordruck,
     .vordruckPflichtfeld = kInJedemVordruck},
    {.nummer = 59, .uniqueName = "Erstelldatum", .container = kVorsatzdaten,
     .format = textOf(8, kErstelldatum), .formatKennzeichen = "O", .eingefuegtKennzeichen = "E",
     .zeile = "0"},
    {.nummer = 60, .uniqueName = "Erstellzeit", .container = kVorsatzdaten,
     .format = text({kNoLimit, 999}, {6, 6}, kErstellzeit), .formatKennzeichen = "O",
     .eingefuegtKennzeichen = "E", .zeile = "0"},
    {.nummer = 61, .uniqueName = "StNr", .container = kVorsatzdaten,
     .format = predefined("Steuernummer", 13), .formatKennzeichen = "A",
     .eingefuegtKennzeichen = "E", .zeile = "0"},
    {.nummer = 62, .uniqueName = "ID", .container = kVorsatzdaten,
     .format = predefined("IDNr", 11), .formatKennzeichen = "I", .eingefuegtKennzeichen = "E",
     .zeile = "0"},
    {.nummer = 63, .uniqueName = "IDEhefrau", .container = kVorsatzdaten,
     .format = predefined("IDNr", 11), .formatKennzeichen = "I", .eingefuegtKennzeichen = "E",
     .zeile = "0"},
    {.nummer = 64, .uniqueName = "Zeitraum", .container = kVorsatzdaten,
     .format = textOf(4, kJahreszahl), .formatKennzeichen = "O", .eingefuegtKennzeichen = "E",
     .zeile = "0",
     .pflichtListe = true, .pflichtfeld = kInJedemVordruck,
     .vordruckPflichtfeld = kInJedemVordruck},
    {.nummer = 65, .uniqueName = "AbsName", .container = kVorsatzdaten,
     .format = textUpTo(45), .formatKennzeichen = "C", .eingefuegtKennzeichen = "E", .zeile = "0",
     .pflichtListe = true, .pflichtfeld = kInJedemVordruck,
     .vordruckPflichtfeld = kInJedemVordruck},
    {.nummer = 66, .uniqueName = "AbsStr", .container = kVorsatzdaten,
     .format = textUpTo(30), .formatKennzeichen = "C", .eingefuegtKennzeichen = "E", .zeile = "0",
     .pflichtListe = true, .pflichtfeld = kInJedemVordruck,
     .vordruckPflichtfeld = kInJedemVordruck},
    {.nummer = 67, .uniqueName = "AbsPlz", .container = kVorsatzdaten,
     .format = text({kNoLimit, 5}, {5, 5}, kPlzAbsender), .formatKennzeichen = "O",
     .eingefuegtKennzeichen = "E", .zeile = "0"},
    {.nummer = 68, .uniqueName = "AbsOrt", .container = kVorsatzdaten,
     .format = textUpTo(29), .formatKennzeichen = "C", .eingefuegtKennzeichen = "E", .zeile = "0",
     .pflichtListe = true, .pflichtfeld = kInJedemVordruck,
     .vordruckPflichtfeld = kInJedemVordruck},
    {.nummer = 69, .uniqueName = "Bundesfinanzamtsnummer", .container = kVorsatzdaten,
     .format = predefined("Bundesfinanzamtsnummer", 4), .formatKennzeichen = "C",
     .eingefuegtKennzeichen = "J", .zeile = "0",
     .druckText = "Bundesfinanzamtsnummer",
     .transientField = true},
});

// clang-format on

}  // namespace varn_21_2017
