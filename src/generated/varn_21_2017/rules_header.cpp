/*
 * Builds the rules that check a declaration's header data. Most come from two helpers that differ
 * mainly in their condition: one fires when a field is empty, the other when it is filled. The
 * three written out in full tie a field to the assessment year or to `kOrdNrArt`. Each rule names
 * the field to which its error belongs and carries the German message with its `$...$` field
 * references.
 */
#include <utility>

#include "generated/varn_21_2017/rules.h"
#include "generated/varn_21_2017/words.h"

namespace varn_21_2017 {
namespace {

// The values of `kOrdNrArt`.
constexpr std::string_view kNeuaufnahme = "O";
// With this value an empty tax number is an error (10433); with `kNeuaufnahme` a filled one is
// (10434).
constexpr std::string_view kMitSteuernummer = "S";

// The one `field` is both what the condition tests and where the error is reported, so the two
// cannot drift apart. `runs` keeps the default of `Rule`, unlike in `forbidden`.
Rule mandatory(std::string_view name, std::string_view id, const Field& field,
               std::string message) {
  // Designated initializers must follow the order in which `Rule` declares its members; another
  // order does not compile.
  return {.name = name,
          .id = id,
          .errorField = field,
          .firesIf = alleLeer(field),
          .message = std::move(message)};
}

// The reverse of `mandatory`: any entry in the field is the error, whatever its value. It also
// sets `runs` and `alwaysCertain`, which `mandatory` leaves alone.
Rule forbidden(std::string_view name, std::string_view id, const Field& field,
               std::string message) {
  return {.name = name,
          .id = id,
          .runs = Runs::kWithItsForm,
          .errorField = field,
          .firesIf = alleBelegt(field),
          .message = std::move(message),
          .alwaysCertain = true};
}

}  // namespace

std::vector<Rule> headerRules() {
  // A missing entry and a wrong one have separate rules. An empty `kZeitraum` is left to
  // 109000004, since 109000005 first asks for a filled field; it then compares the leading four
  // digits only, so for the year 2017 a value starting with 2016 fires. Likewise 10423 covers the
  // empty `kOrdNrArt`, while 10434 and 10433 look at "O" and "S".
  return {
      mandatory("Vorsatzdaten_unterfallart_Pflichtfeld_varn", "10425", kUnterfallart,
                "Die Unterfallart muss im Feld $unterfallart@-2@1@1$ angegeben werden."),

      mandatory("Vorsatzdaten_AbsName_Pflichtfeld_varn", "10100", kAbsenderName,
                "Der Absendername muss im Feld $AbsName@-2@1@1$ angegeben werden."),

      mandatory("Vorsatzdaten_AbsStr_Pflichtfeld_varn", "10110", kAbsenderStrasse,
                "Die Straße des Absenders muss im Feld $AbsStr@-2@1@1$ angegeben werden."),

      mandatory("Vorsatzdaten_AbsOrt_Pflichtfeld_varn", "10130", kAbsenderOrt,
                "Der Ort des Absenders muss im Feld $AbsOrt@-2@1@1$ angegeben werden."),

      forbidden(
          "Vorsatzdaten_ID_nicht_erlaubt_varn", "10079", kIdNr,
          "Die Angabe einer Identifikationsnummer der steuerpflichtigen Person / Ehemann / Person "
          "A im Feld $ID@-2@1@1$ ist derzeit nur bei der Einkommensteuererklärung für unbeschränkt "
          "Steuerpflichtige ab dem Veranlagungszeitraum 2007 und bei der Einkommensteuererklärung "
          "für beschränkt Steuerpflichtige ab dem Veranlagungszeitraum 2011 erlaubt."),

      forbidden("Vorsatzdaten_IDEhefrau_nicht_erlaubt_varn", "10080", kIdNrEhefrau,
                "Die Angabe einer Identifikationsnummer der Ehefrau / Person B im Feld "
                "$IDEhefrau@-2@1@1$ ist derzeit nur bei der Einkommensteuererklärung für "
                "unbeschränkt Steuerpflichtige ab dem Veranlagungszeitraum 2007 erlaubt."),

      mandatory("Vorsatzdaten_vorgang_Pflichtfeld", "10427", kVorgang,
                "Der Vorgang muss im Feld $vorgang@-2@1@1$ angegeben werden."),

      mandatory("Vorsatzdaten_Zeitraum_Pflichtfeld", "109000004", kZeitraum,
                "Der Zeitraum muss im Feld $Zeitraum@-2@1@1$ angegeben werden."),

      {.name = "Vorsatzdaten_Zeitraum_VZ",
       .id = "109000005",
       .runs = Runs::kWithItsForm,
       .errorField = kZeitraum,
       .firesIf = alleBelegt(kZeitraum) && leadingDigits(kZeitraum, 4) != veranlagungsjahr(),
       .message = "Der Zeitraum im Feld $Zeitraum@-2@1@1$ muss dem Veranlagungsjahr entsprechen."},

      {.name = "Vorsatzdaten_ordNrArt_NeuaufnahmeStNr",
       .id = "10434",
       .runs = Runs::kWithItsForm,
       .errorField = kSteuernummer,
       .firesIf = kOrdNrArt == kNeuaufnahme && alleBelegt(kSteuernummer),
       .message = "Es wurde im Feld $ordNrArt@-2@1@1$ angegeben, dass bei der Steuererklärung eine "
                  "sogenannte Neuaufnahme vorgenommen werden soll, da keine Steuernummer vorhanden "
                  "ist. Im Feld $StNr@-2@1@1$ wurde jedoch eine Steuernummer erklärt."},

      mandatory("Vorsatzdaten_ordNrArt_Pflichtfeld", "10423", kOrdNrArt,
                "Die Art der Ordnungsnummer muss im Feld $ordNrArt@-2@1@1$ angegeben werden."),

      {.name = "Vorsatzdaten_ordNrArt_Steuernummer",
       .id = "10433",
       .runs = Runs::kWithItsForm,
       .errorField = kSteuernummer,
       .firesIf = kOrdNrArt == kMitSteuernummer && alleLeer(kSteuernummer),
       .message = "Es wurde im Feld $ordNrArt@-2@1@1$ angegeben, dass die Steuererklärung mit "
                  "einer vorhandenen Steuernummer abgegeben wird. Diese Steuernummer ist im Feld "
                  "$StNr@-2@1@1$ zu erklären."},
  };
}

}  // namespace varn_21_2017
