/*
 * Finds the German message template for an error, either by error key and verifier id or by the
 * number of a formal check. The templates sit in constant tables, and their placeholders are
 * returned unexpanded. The formal table is indexed directly by id, while the keyed table is
 * searched from the front. `QuonFehlerLookup` puts a second wording before some of these texts and
 * hands all other requests to `DefaultFehlerLookup`, which throws when it finds no template.
 */
#include "ruleruntime/values/fehler_lookup.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <stdexcept>
#include <string>

#include "ruleruntime/values/formal_errors.h"
#include "ruleruntime/values/text.h"
#include "ruleruntime/values/verifier_ids.h"

namespace velmorrules_45_0 {
namespace {

// One formal message. The view refers to a string literal, so what the lookup returns stays valid
// for the whole run of the program.
struct Vorlage {
  // Repeats the position in `kVorlagen`. The lookup never reads it; it exists for the compile-time
  // check below the table and makes the entries easy to find.
  int id;
  // The message with its placeholders, such as `<minLength>`. Whoever expands it has to supply a
  // value for each one that occurs.
  std::string_view text;
};

// One message for a failed verifier. A key may have several entries that tell the causes apart:
// the IBAN key has four, for structure, country, structure within the country and check digits.
struct VordefinierteVorlage {
  std::string_view errorKey;
  // Either the verifier's id for one cause or `kAnyId` when the key has a single text.
  int id;
  std::string_view text;
};

// Works as a wildcard only in the table. An id of -1 passed in by a caller matches no entry that
// names a specific cause.
constexpr int kAnyId = -1;

// Serves ids 1 and 9. As with the other shared texts below, an edit here changes the message of
// each id that uses it.
constexpr std::string_view kNurGanzzahlig =
    "Das Feld '$<fieldName>$' darf nur einen ganzzahligen Wert enthalten.";
// Serves ids 8 and 10, which the second wording also treats as a pair.
constexpr std::string_view kVorzeichenNurNegativ =
    "Feld '$<fieldName>$': Unzulässiges Vorzeichen. Der Wert 0 sowie positive Werte müssen ohne "
    "Vorzeichen eingetragen werden.";
// Serves id 11 for plain numbers and id 39 for money with cents, where digits after the separator
// exist and only those before it are limited.
constexpr std::string_view kZuVieleVorkommastellen =
    "Das Feld '$<fieldName>$' darf maximal <numberOfDigitsBeforeDecimalPoint> Vorkommastellen "
    "enthalten.";
// Serves ids 12 and 40, the counterparts of 11 and 39 for fields that accept a negative sign. The
// sign is mentioned apart from the digits.
constexpr std::string_view kZuVieleVorkommastellenMitVorzeichen =
    "Das Feld '$<fieldName>$' darf maximal <numberOfDigitsBeforeDecimalPoint> Vorkommastellen und "
    "ein negatives Vorzeichen enthalten.";
// Serves ids 13 and 27. The text speaks of digits in general, yet it takes the same placeholder as
// the texts about digits before the separator, so both kinds are expanded from one value.
constexpr std::string_view kZuVieleStellen =
    "Das Feld '$<fieldName>$' darf maximal <numberOfDigitsBeforeDecimalPoint> Stellen enthalten.";
// Serves ids 14 and 28, the counterparts of 13 and 27 for fields that accept a negative sign.
constexpr std::string_view kZuVieleStellenMitVorzeichen =
    "Das Feld '$<fieldName>$' darf maximal <numberOfDigitsBeforeDecimalPoint> Stellen und ein "
    "negatives Vorzeichen enthalten.";
// Serves ids 17, 29 and 41, one for each of the three number sections of the table.
constexpr std::string_view kFuehrendeNullen =
    "Im Feld '$<fieldName>$' sind führende Nullen nicht zulässig.";
// Serves ids 18, 30 and 42 for numbers and 46 for texts. The limit is inclusive: with a
// `<minLength>` of 5, the message asks for five characters or more.
constexpr std::string_view kZuKurz =
    "Das Feld '$<fieldName>$' muss mindestens <minLength> Zeichen enthalten.";
// Serves ids 19, 31, 43 and 47, in the same sections as `kZuKurz`.
constexpr std::string_view kZuLang =
    "Das Feld '$<fieldName>$' darf maximal <maxLength> Zeichen enthalten.";
// Serves ids 20, 32 and 44. The bound itself is allowed, unlike in the message of id 15, which
// demands a value above 0.
constexpr std::string_view kZuKlein =
    "Der im Feld '$<fieldName>$' eingegebene Wert muss größer oder gleich <minValue> sein.";
// Serves ids 21, 33 and 45, again with the bound itself allowed.
constexpr std::string_view kZuGross =
    "Der im Feld '$<fieldName>$' eingegebene Wert muss kleiner oder gleich <maxValue> sein.";
// Serves ids 24 and 36, for amounts without and with cents. It rules out every sign, whereas ids
// 25 and 37 only object to a sign on zero and positive amounts.
constexpr std::string_view kGeldbetragOhneVorzeichen =
    "Feld '$<fieldName>$': Unzulässiges Vorzeichen. Geldbeträge müssen ohne Vorzeichen eingetragen "
    "werden.";

// The position of an entry is its id, from 0 to 86, so a new message belongs at the end; one
// inserted in the middle would renumber all that follow. The same check has its own id in each
// number section: a value below its minimum is 20 for plain numbers, 32 for money without cents
// and 44 for money with cents. Entry 0 is the empty text. Placeholders differ between entries: 80
// uses `<fieldPathName>`, 81 and 82 use `<groupName>`, and 86 has `$Feld$` where others have
// `$<fieldName>$`.
constexpr Vorlage kVorlagen[] = {
    {0, ""},

    // Plain numbers.
    {1, kNurGanzzahlig},
    {2,
     "Das Feld '$<fieldName>$' muss vom Format '0<decimalSeparator><zeros>' mit genau "
     "<numberOfDecimalPlaces> Nachkommastellen sein. Leerzeichen oder <decimalSeparatorInvalid> "
     "sind nicht zulässig."},
    {3,
     "Das Feld '$<fieldName>$' muss vom Format '0<decimalSeparator><zeros>' oder "
     "'-0<decimalSeparator><zeros>' mit genau <numberOfDecimalPlaces> Nachkommastellen sein. "
     "Leerzeichen oder <decimalSeparatorInvalid> sind nicht zulässig."},
    {4,
     "Das Feld '$<fieldName>$' muss eine Zahl mit <numberOfDecimalPlaces> bis "
     "<maxNumberOfDecimalPlaces> Nachkommastellen sein. Leerzeichen oder <decimalSeparatorInvalid> "
     "sind nicht zulässig."},
    {5,
     "Das Feld '$<fieldName>$' muss eine Zahl sein. Leerzeichen oder <decimalSeparatorInvalid> "
     "sind nicht zulässig."},
    {6, "Das Feld '$<fieldName>$' darf nur maximal <maxLength> Stellen umfassen."},
    {7,
     "Feld '$<fieldName>$': Unzulässiges Vorzeichen. Werte müssen ohne Vorzeichen eingetragen "
     "werden."},
    {8, kVorzeichenNurNegativ},
    {9, kNurGanzzahlig},
    {10, kVorzeichenNurNegativ},
    {11, kZuVieleVorkommastellen},
    {12, kZuVieleVorkommastellenMitVorzeichen},
    {13, kZuVieleStellen},
    {14, kZuVieleStellenMitVorzeichen},
    {15, "Der im Feld '$<fieldName>$' eingegebene Wert muss größer als 0 sein."},
    {16, "Der im Feld '$<fieldName>$' eingegebene Wert muss ungleich 0 sein."},
    {17, kFuehrendeNullen},
    {18, kZuKurz},
    {19, kZuLang},
    {20, kZuKlein},
    {21, kZuGross},

    // Money without cents.
    {22,
     "Feld '$<fieldName>$': Volle Geldbeträge müssen als Ziffernfolge ohne Punkt, Leerzeichen oder "
     "Komma eingetragen werden. Negative Geldbeträge sind nicht zulässig."},
    {23,
     "Feld '$<fieldName>$': Volle Geldbeträge müssen als Ziffernfolge ohne Punkt, Leerzeichen oder "
     "Komma eingetragen werden. Negativen Geldbeträgen ist ein negatives Vorzeichen "
     "voranzustellen."},
    {24, kGeldbetragOhneVorzeichen},
    {25,
     "Feld '$<fieldName>$': Unzulässiges Vorzeichen. Der Betrag 0 sowie positive Beträge müssen "
     "ohne Vorzeichen eingetragen werden."},
    {26,
     "Feld '$<fieldName>$': Unzulässiges Vorzeichen. Der Betrag 0 sowie positive Beträge müssen "
     "ohne Vorzeichen eingegeben werden."},
    {27, kZuVieleStellen},
    {28, kZuVieleStellenMitVorzeichen},
    {29, kFuehrendeNullen},
    {30, kZuKurz},
    {31, kZuLang},
    {32, kZuKlein},
    {33, kZuGross},

    // Money with cents.
    {34,
     "Feld '$<fieldName>$': Geldbeträge müssen vom Format '0<decimalSeparator>00' mit genau 2 "
     "Nachkommastellen sein. Leerzeichen oder <decimalSeparatorInvalid> sind nicht zulässig."},
    {35,
     "Feld '$<fieldName>$': Geldbeträge müssen vom Format '0<decimalSeparator>00' oder "
     "'-0<decimalSeparator>00' mit genau 2 Nachkommastellen sein. Leerzeichen oder "
     "<decimalSeparatorInvalid> sind nicht zulässig."},
    {36, kGeldbetragOhneVorzeichen},
    {37,
     "Feld '$<fieldName>$': Unzulässiges Vorzeichen. Der Betrag 0<decimalSeparator>00 sowie "
     "positive Beträge müssen ohne Vorzeichen eingetragen werden."},
    {38,
     "Feld '$<fieldName>$': Unzulässiges Vorzeichen. Der Betrag 0<decimalSeparator>00 sowie "
     "positive Beträge müssen ohne Vorzeichen eingegeben werden."},
    {39, kZuVieleVorkommastellen},
    {40, kZuVieleVorkommastellenMitVorzeichen},
    {41, kFuehrendeNullen},
    {42, kZuKurz},
    {43, kZuLang},
    {44, kZuKlein},
    {45, kZuGross},

    // Texts and check boxes.
    {46, kZuKurz},
    {47, kZuLang},
    {48, "Das Feld '$<fieldName>$' darf keine Zeilenumbrüche enthalten."},
    {49,
     "'$<fieldName>$': Unzulässiges Zeichen: Es darf nur '<trueValue>' (für Ja) oder "
     "'<falseValue>' (für Nein) eingetragen werden."},
    {50,
     "'$<fieldName>$': Unzulässiges Zeichen: Es darf nur '<trueValue>' (für Ja) eingetragen "
     "werden."},

    // Dates.
    {51,
     "Das Datum im Feld '$<fieldName>$' ist nicht gültig. (Erforderliches Format: <dateFormat>)."},
    {52,
     "Das Datum im Feld '$<fieldName>$' darf nicht vor dem Jahr 1900 liegen. (Erforderliches "
     "Format: <dateFormat>)."},
    {53,
     "'$<fieldName>$': Es wurde '00' für den Monat spezifiziert, obwohl eine Monatsangabe erfolgen "
     "muss."},
    {54,
     "'$<fieldName>$': Es wurde '0' für den Monat spezifiziert, obwohl eine Monatsangabe erfolgen "
     "muss."},
    {55,
     "'$<fieldName>$': Es wurde '0000' für das Jahr spezifiziert, obwohl eine Jahresangabe "
     "erfolgen muss."},
    {56,
     "'$<fieldName>$': Es wurde '00' für den Monat spezifiziert, daher muss '00' für den Tag "
     "spezifiziert werden."},
    {57, "'$<fieldName>$': Es wurde '0' für den Monat spezifiziert. Dies ist nicht zulässig."},
    {58,
     "'$<fieldName>$': Es wurde '0000' für das Jahr spezifiziert, daher muss '00' für den Tag und "
     "'00' für den Monat spezifiziert werden."},
    {59,
     "'$<fieldName>$': Es wurde '0' für den Monat spezifiziert, obwohl eine genaue Monatsangabe "
     "oder die Angabe '00' erfolgen muss."},
    {60,
     "'$<fieldName>$': Es wurde '0' für den Tag spezifiziert, obwohl eine genaue Tagesangabe oder "
     "die Angabe '00' erfolgen muss."},
    {61,
     "'$<fieldName>$': Es wurde '0' für den Tag spezifiziert, obwohl die Angabe '00' erfolgen "
     "muss."},
    {62,
     "'$<fieldName>$': Es wurde '0' für den Monat spezifiziert, obwohl die Angabe '00' erfolgen "
     "muss."},

    // Date ranges.
    {63,
     "Der Datumsbereich im Feld '$<fieldName>$' ist nicht gültig. (Erforderliches Format: "
     "<timeIntervalFormat>)."},
    {64,
     "Der Datumsbereich im Feld '$<fieldName>$' beschreibt kein gültiges Datumsintervall, da das "
     "Ende des Datumsbereiches vor dem Anfang des Datumsbereiches liegt. (Erforderliches Format: "
     "<timeIntervalFormat>)."},
    {65,
     "Datumsangaben für das Feld '$<fieldName>$' dürfen nicht vor dem Jahr 1900 liegen. "
     "(Erforderliches Format: <timeIntervalFormat>)."},

    // The checks of the engine.
    {66, "Das Feld '$<fieldName>$' befindet sich auf einem Vordruck mit ungültiger Nummer."},
    {67,
     "Laufende Nummer für das Feld '$<fieldName>$' ist größer als die maximal erlaubte laufende "
     "Nummer."},
    {68, "Das Feld '$<fieldName>$' hat eine ungültige Zeilennummer."},
    {69,
     "Zeilenangabe für das Feld '$<fieldName>$' ist größer als die maximal erlaubte Zeilenangabe."},
    {70, "Das Feld '$<fieldName>$' hat einen ungültigen USB."},
    {71,
     "Der angegebene USB für das Feld '$<fieldName>$' ist größer als der maximal erlaubte USB."},
    {72, "Für das Feld '$<fieldName>$' wurde kein oder ein ungültiger USB angegeben."},
    {73,
     "Für das Feld '$<fieldName>$' wurde ein USB angegeben, obwohl es auf einem Vordruck ohne USB "
     "liegt."},
    {74, "Der Wert des Feldes '$<fieldName>$' darf kein Leerstring sein."},
    {75,
     "Der Wert des Feldes '$<fieldName>$' überschreitet die maximal erlaubte Anzahl an Zeichen."},
    {76, "Der Wert des Feldes '$<fieldName>$' darf nicht mit einem Leerzeichen beginnen."},
    {77, "Der Wert des Feldes '$<fieldName>$' darf nicht mit einem Leerzeichen enden."},
    {78,
     "Das Feld '$<fieldName>$' wird im angegebenen Veranlagungszeitraum bzw. bei der angegebenen "
     "Veranlagungsart nicht unterstützt."},
    {79, "Das Feld '$<fieldName>$' enthält ein oder mehrere ungültige Zeichen."},
    {80,
     "Für das Feld '<fieldPathName>' wurden <numberOfIndicesSpecified> Indices spezifiziert, aber "
     "<numberOfIndicesExpected> Indices erwartet."},
    {81,
     "Die Instanznummer für Kontext '<groupName>' wurde mit <groupIndexSpecified> spezifiziert, es "
     "sind aber nur Zahlen größer 0 erlaubt."},
    {82,
     "Die Instanznummer für Kontext '<groupName>' wurde mit <groupIndexSpecified> spezifiziert, es "
     "sind aber maximal <maxGroupIndex> erlaubt."},

    // Reserved: nothing reports these three.
    {83, "'$<fieldName>$': Das Feld muss angegeben werden."},
    {84, "'$<fieldName>$': Die Werte des Feldes müssen eindeutig sein."},
    {85,
     "Sie haben angegeben, dass Sie Angaben für '$<fieldName>.Value$' machen möchten, haben aber "
     "außer der Angabe im Feld '$<fieldName>$' keine weiteren Angaben getätigt."},

    // A value outside its enumeration.
    {86, "Das Feld '$Feld$' enthält einen ungültigen Wert."},
};

// Ties the ids to the positions at compile time, because `getFormalenFehlertext` indexes the table
// without comparing ids. Swapping entries 7 and 8, or leaving one out in the middle, stops the
// build instead of producing wrong messages.
static_assert(std::ranges::all_of(kVorlagen,
                                  [](const Vorlage& vorlage) {
                                    // The distance from the start of the array is the index: the
                                    // entry at `kVorlagen + 3` must carry id 3. This needs the
                                    // parameter to be a reference, since a copy would have an
                                    // address outside the array.
                                    return &vorlage - kVorlagen == vorlage.id;
                                  }),
              "A template's id is its position.");

// Shared by two entries under different keys: the general one for an invalid number and the one
// for a wrong check digit in a German number. Both causes therefore read the same to the user.
constexpr std::string_view kUngueltigeUStIDNr =
    "Feld '$<fieldName>$': Ungültige UStIDNr: Die angegebene Umsatzsteuer-Identifikationsnummer "
    "ist ungültig.";

// Searched from the front, and the first match wins. A `kAnyId` entry would hide later entries of
// its key, so it would have to come after the specific ones; here each key has either one `kAnyId`
// entry or only specific ids. A key with specific ids needs an entry for each id that can be
// reported with it, or the lookup throws.
constexpr VordefinierteVorlage kVordefinierteVorlagen[] = {
    {fehler_key::kUngueltigeEmail, kAnyId, "Feld '$<fieldName>$': ungültige E-Mail-Adresse."},
    {fehler_key::kUngueltigeIBAN, VerifierId::kIbanAufbau,
     "Feld '$<fieldName>$': Ungültige IBAN: IBAN muss aus zweistelligem Ländercode gefolgt von "
     "zweistelliger Prüfziffer gefolgt von der Basic Bank Account Number bestehen. Achten Sie auch "
     "darauf, keine Leerzeichen einzugeben."},
    {fehler_key::kUngueltigeIBAN, VerifierId::kIbanLand,
     "Feld '$<fieldName>$': Ungültige IBAN: Der angegebene Ländercode ist ungültig oder wird "
     "aktuell im VELMOR-Verfahren nicht unterstützt."},
    {fehler_key::kUngueltigeIBAN, VerifierId::kIbanAufbauImLand,
     "Feld '$<fieldName>$': Ungültige IBAN: Die angegebene IBAN entspricht nicht dem für das "
     "angegebene Land definierten formalen Aufbau der IBAN."},
    {fehler_key::kUngueltigeIBAN, VerifierId::kIbanPruefziffer,
     "Feld '$<fieldName>$': Ungültige IBAN: Die Prüfziffernberechnung zur angegebenen IBAN führt "
     "zu einer abweichenden Prüfziffer."},
    {fehler_key::kUngueltigeBIC, VerifierId::kBicAufbau,
     "Feld '$<fieldName>$': Ungültiger BIC: Der formale Aufbau des angegebenen BIC ist ungültig."},
    {fehler_key::kUngueltigeBIC, VerifierId::kBicLand,
     "Feld '$<fieldName>$': Ungültiger BIC: Der angegebene Ländercode ist ungültig oder wird "
     "aktuell im VELMOR-Verfahren nicht unterstützt."},
    {fehler_key::kUngueltigesDatumMMJJ, kAnyId,
     "Das Datum im Feld '$<fieldName>$' ist nicht gültig. (Erforderliches Format: MM.JJ)."},
    {fehler_key::kUngueltigesDatumTTMMJJ, kAnyId,
     "Das Datum im Feld '$<fieldName>$' ist nicht gültig. (Erforderliches Format: TT.MM.JJ)."},
    {fehler_key::kTestIDNummer, VerifierId::kIdNrTestnummer,
     "Feld '$<fieldName>$' ist eine Test-Identifikationsnummer und nur für den Testbetrieb "
     "zugelassen."},
    {fehler_key::kUngueltigeIDNummer, kAnyId,
     "Feld '$<fieldName>$': Ungültige Identifikationsnummer."},
    {fehler_key::kUngueltigeUStIDNr, VerifierId::kUStIdNrAufbau,
     "Feld '$<fieldName>$': Ungültige UStIDNr: Der formale Aufbau der angegebenen UStIDNr ist "
     "ungültig. Die UStIDNr muss mit zwei Großbuchstaben beginnen, dem Länderkürzel. Die folgenden "
     "Zeichen können Kleinbuchstaben, Großbuchstaben, Ziffern oder die Sonderzeichen '+' und '*', "
     "jedoch keine anderen Sonderzeichen, keine Leerzeichen und keine Umlaute sein."},
    {fehler_key::kUngueltigeUStIDNr, VerifierId::kUStIdNrLaengeInDeutschland,
     "Feld '$<fieldName>$': Ungültige UStIDNr: Der formale Aufbau der angegebenen UStIDNr ist "
     "ungültig. In Deutschland muss die UStIDNr nach dem zweistelligen Länderkürzel genau 9 "
     "Zeichen enthalten."},
    {fehler_key::kUngueltigeUStIDNr, VerifierId::kUStIdNrZuKurz,
     "Feld '$<fieldName>$': Ungültige UStIDNr: Der formale Aufbau der angegebenen UStIDNr ist "
     "ungültig. Die UStIDNr muss nach dem zweistelligen Länderkürzel mindestens 5 Zeichen "
     "enthalten."},
    {fehler_key::kUngueltigeUStIDNr, VerifierId::kUStIdNrZuLang,
     "Feld '$<fieldName>$': Ungültige UStIDNr: Der formale Aufbau der angegebenen UStIDNr ist "
     "ungültig. Die UStIDNr darf nach dem zweistelligen Länderkürzel maximal 12 Zeichen "
     "enthalten."},
    {fehler_key::kUngueltigeUStIDNr, VerifierId::kUStIdNrUngueltig, kUngueltigeUStIDNr},
    {fehler_key::kUngueltigeDeutscheUStIDNr, VerifierId::kDeutscheUStIdNrLaenge,
     "Feld '$<fieldName>$': Ungültige UStIDNr: Der formale Aufbau der angegebenen UStIDNr ist "
     "ungültig. In Deutschland muss die UStIDNr genau 9 Ziffern enthalten."},
    {fehler_key::kUngueltigeDeutscheUStIDNr, VerifierId::kDeutscheUStIdNrAufbau,
     "Feld '$<fieldName>$': Ungültige UStIDNr: Der formale Aufbau der angegebenen UStIDNr ist "
     "ungültig. In Deutschland besteht die UStIDNr aus 9 Ziffern, wobei die erste Ziffer von 0 "
     "verschieden ist."},
    {fehler_key::kUngueltigeDeutscheUStIDNr, VerifierId::kDeutscheUStIdNrPruefziffer,
     kUngueltigeUStIDNr},
    {fehler_key::kUngueltigeSteuernummer, kAnyId,
     "Feld '$<fieldName>$': Sie haben eine ungültige Steuernummer angegeben."},
    {fehler_key::kUngueltigesEinheitswertAktenzeichen, kAnyId,
     "Feld '$<fieldName>$': Sie haben ein ungültiges Aktenzeichen angegeben."},
    {fehler_key::kUngueltigeBundesfinanzamtsnummer, VerifierId::kFinanzamtAufbau,
     "Feld '$<fieldName>$': Ungültige Bundesfinanzamtsnummer: Der formale Aufbau der angegebenen "
     "Bundesfinanzamtsnummer ist ungültig. Die Bundesfinanzamtsnummer ist als vierstellige Zahl "
     "anzugeben."},
    {fehler_key::kUngueltigeBundesfinanzamtsnummer, VerifierId::kFinanzamtUnbekannt,
     "Feld '$<fieldName>$': Ungültige Bundesfinanzamtsnummer: Die Bundesfinanzamtsnummer ist "
     "ungültig oder wird aktuell im VELMOR-Verfahren nicht unterstützt."},
    {fehler_key::kUngueltigesLaenderkuerzel, kAnyId,
     "Feld '$<fieldName>$': Ungültiges Länderkürzel: Das Länderkürzel ist ungültig oder wird "
     "aktuell im VELMOR-Verfahren nicht unterstützt."},
    {fehler_key::kUngueltigeBundessteuernummer, kAnyId,
     "Feld '$<fieldName>$': Sie haben eine ungültige Bundessteuernummer angegeben."},
};

// The ids that share one text in the second wording; 0 fills the unused places.
struct QuonVorlage {
  // Three places suffice for the largest groups, such as 20, 32 and 44. A shorter group is filled
  // up by the initialisation: `{7}` becomes 7, 0, 0.
  std::array<int, 3> ids;
  // Replaces the default text as a whole. It uses no placeholder that the default texts of the
  // same ids lack, so the caller can expand it with the same values.
  std::string_view text;
};

// Holds only the ids whose wording differs; the others fall through to `kVorlagen`. No id stands
// in two groups, so their order does not matter. A group may merge ids that the default wording
// keeps apart: 22 rules out negative amounts and 23 explains how to write them, while the text
// here covers both without mentioning the sign.
constexpr QuonVorlage kQuonVorlagen[] = {
    {{7},
     "Feld '$<fieldName>$': Unzulässiges Vorzeichen. Werte dürfen keine Vorzeichen enthalten."},
    {{8, 10},
     "Feld '$<fieldName>$': Unzulässiges Vorzeichen. Der Wert 0 sowie positive Werte dürfen kein "
     "Vorzeichen enthalten."},
    {{15}, "Der im Feld '$<fieldName>$' enthaltene Wert muss größer als 0 sein."},
    {{16}, "Der im Feld '$<fieldName>$' enthaltene Wert muss ungleich 0 sein."},
    {{20, 32, 44},
     "Der im Feld '$<fieldName>$' enthaltene Wert muss größer oder gleich <minValue> sein."},
    {{21, 33, 45},
     "Der im Feld '$<fieldName>$' enthaltene Wert muss kleiner oder gleich <maxValue> sein."},
    {{22, 23},
     "Feld '$<fieldName>$': Volle Geldbeträge dürfen keinen Punkt, Leerzeichen oder Komma "
     "enthalten."},
    {{24, 36},
     "Feld '$<fieldName>$': Unzulässiges Vorzeichen. Geldbeträge dürfen kein Vorzeichen "
     "enthalten."},
    {{25, 26},
     "Feld '$<fieldName>$': Unzulässiges Vorzeichen. Der Betrag 0 sowie positive Beträge dürfen "
     "kein Vorzeichen enthalten."},
    {{37, 38},
     "Feld '$<fieldName>$': Unzulässiges Vorzeichen. Der Betrag 0<decimalSeparator>00 sowie "
     "positive Beträge dürfen kein Vorzeichen enthalten."},
    {{49},
     "Der im Feld '$<fieldName>$' enthaltene Wert darf nur '<trueValue>' (für Ja) oder "
     "'<falseValue>' (für Nein) sein."},
    {{50}, "Der im Feld '$<fieldName>$' enthaltene Wert darf nur '<trueValue>' (für Ja) sein."},
};

}  // namespace

// For the IBAN key with `kIbanLand`, the search passes the e-mail entry because the key differs,
// then the first IBAN entry because the id differs, and returns the second IBAN entry.
std::string_view DefaultFehlerLookup::getFehlertext(std::string_view errorKey, int fehlerId) const {
  // Has to come before the search: a `kAnyId` entry accepts whatever id it is given and would
  // report an error where there is none.
  if (fehlerId == FehlerId::kKein) return {};
  for (const VordefinierteVorlage& vorlage : kVordefinierteVorlagen) {
    if (vorlage.errorKey == errorKey && (vorlage.id == kAnyId || vorlage.id == fehlerId)) {
      return vorlage.text;
    }
  }
  // Reached for an unknown key as well as for a known key with an id that has no entry, so the
  // message names both. The key is copied into a `std::string` because a string view cannot be
  // joined to a literal with `+`.
  throw std::runtime_error("Unbekannte Kombination aus errorKey '" + std::string(errorKey) +
                           "' und fehlerId '" + intToText(fehlerId) + "'\n");
}

std::string_view DefaultFehlerLookup::getFormalenFehlertext(int fehlerId) const {
  // Both ends are checked before the array access: 86 is the last valid id, and 87 and -1 throw.
  // `std::ssize` is signed, which keeps the comparison with an int free of unsigned conversion.
  if (fehlerId < 0 || fehlerId >= std::ssize(kVorlagen)) {
    throw std::runtime_error("Unbekannte fehlerId '" + intToText(fehlerId) + "'\n");
  }
  // Direct access is correct only because the assertion after the table guarantees that the
  // position equals the id.
  return kVorlagen[fehlerId].text;
}

std::string_view QuonFehlerLookup::getFehlertext(std::string_view errorKey, int fehlerId) const {
  // The default table has a single text for this key, so the key alone decides on the replacement.
  if (errorKey == fehler_key::kUngueltigeBundessteuernummer) {
    return "Feld '$<fieldName>$': Die angegebene Bundessteuernummer ist ungültig.";
  }
  // The class name in front of the call is essential: without it, this method would call itself
  // without end.
  return DefaultFehlerLookup::getFehlertext(errorKey, fehlerId);
}

std::string_view QuonFehlerLookup::getFormalenFehlertext(int fehlerId) const {
  // Must stay ahead of the loop. The unused places of the groups hold 0, so an id of 0 would match
  // the very first group and return its message about signs.
  if (fehlerId == FehlerId::kKein) return {};
  for (const QuonVorlage& vorlage : kQuonVorlagen) {
    // Looks through all three places of a group. Id 32 is found in the group 20, 32, 44 and gets
    // the same text as the other two.
    if (std::ranges::count(vorlage.ids, fehlerId) > 0) return vorlage.text;
  }
  // Id 11 is in no group and gets its default text here. Ids outside the table also end up here,
  // and the range check of the default lookup throws for them.
  return DefaultFehlerLookup::getFormalenFehlertext(fehlerId);
}

}  // namespace velmorrules_45_0
