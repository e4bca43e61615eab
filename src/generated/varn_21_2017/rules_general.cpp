/*
 * Lists the rules on the general part of the main form: the company, its address, a different
 * recipient of mail and the supplementary remarks. Entries that report something missing outright
 * run in every validation, because an empty form is just what they have to notice. Those tied to
 * their form react to a field that was filled in, so they have nothing to say while the form is
 * empty.
 */
#include "generated/varn_21_2017/rules.h"
#include "generated/varn_21_2017/words.h"

namespace varn_21_2017 {

// 41064 is triggered by any of five recipient fields but requires only three: a form of address or
// second name alone fires it, name, street and town together pass, and no entry at all passes too.
// 41075 reports at the company name because without establishments there is none to attach it to.
std::vector<Rule> generalRules() {
  // The three address rules overlap. 41041 is content with either pair complete, postcode and town
  // or foreign town and state. A foreign postcode alone fires 41041 and 41042. A domestic postcode
  // with only a foreign state fires 41041 and 41043, while a complete domestic address with a
  // foreign state fires 41043 alone.
  return {
      {.name = "GewZerlegung_41020",
       .id = "41020",
       .errorField = kFirma,
       .firesIf = alleLeer(kFirma),
       .message = "Der Name des Unternehmens/der Firma wurde nicht eingetragen."},

      {.name = "GewZerlegung_41030",
       .id = "41030",
       .errorField = kArtDesUnternehmens,
       .firesIf = alleLeer(kArtDesUnternehmens),
       .message = "Die Art des Unternehmens wurde nicht eingetragen."},

      {.name = "GewZerlegung_41274",
       .id = "41274",
       .runs = Runs::kWithItsForm,
       .errorField = kHausnummerzusatz,
       .firesIf = alleBelegt(kHausnummerzusatz) && alleLeer(kHausnummer),
       .message = "Die Angabe eines Hausnummerzusatzes ist nur möglich, wenn auch eine Hausnummer "
                  "angegeben wurde."},

      {.name = "GewZerlegung_41064",
       .id = "41064",
       .runs = Runs::kWithItsForm,
       .errorField = kEmpfaengerName1,
       .firesIf = einerBelegt(kEmpfaengerAnrede, kEmpfaengerName1, kEmpfaengerName2,
                              kEmpfaengerStrasse, kEmpfaengerOrt) &&
                  einerLeer(kEmpfaengerName1, kEmpfaengerStrasse, kEmpfaengerOrt),
       .message = "Die Angaben zum abweichenden Postempfänger sind unvollständig."},

      {.name = "Regel_GewSt1D_2016_41075",
       .id = "41075",
       .errorField = kFirma,
       .firesIf = mainFormExists() && noEstablishmentExists(),
       .message = "Es wurden keine Angaben zu den Gemeinden im Inland, in denen im Kalenderjahr "
                  "Betriebsstätten unterhalten wurden, getätigt."},

      {.name = "Regel_GewSt1D_2017_41055",
       .id = "41055",
       .runs = Runs::kWithItsForm,
       .errorField = kErgaenzendeAngabenJa,
       .firesIf = uneinheitlichBelegt(kErgaenzendeAngabenJa, kErgaenzendeAngaben),
       .message =
           "Es wurde angegeben, dass ergänzende Angaben oder Sachverhalte zur Steuererklärung zu "
           "berücksichtigen sind. Im dazugehörigen Textfeld wurden jedoch keine weiteren Angaben "
           "gemacht, oder umgekehrt. Bitte prüfen Sie Ihre Eingaben."},

      {.name = "Regel_GewSt1D_2018_41041",
       .id = "41041",
       .errorField = kPostleitzahl,
       .firesIf = einerLeer(kPostleitzahl, kOrt) && einerLeer(kOrtAusland, kStaat),
       .message = "Bitte geben Sie eine vollständige Straßenadresse an. Es fehlt die Angabe zu "
                  "Postleitzahl und Ort (beziehungsweise Staat, falls im Ausland)."},

      {.name = "Regel_GewSt1D_2018_41042",
       .id = "41042",
       .runs = Runs::kWithItsForm,
       .errorField = kPostleitzahl,
       .firesIf = alleBelegt(kPostleitzahlAusland) && alleLeer(kOrtAusland, kStaat) &&
                  alleLeer(kPostleitzahl, kOrt),
       .message = "Sie haben eine Auslandspostleitzahl angegeben. Es fehlen hierzu die Angaben zum "
                  "Ort im Ausland und der Name des ausländischen Staates."},

      {.name = "Regel_GewSt1D_2018_41043",
       .id = "41043",
       .runs = Runs::kWithItsForm,
       .errorField = kPostleitzahl,
       .firesIf = einerBelegt(kPostleitzahl, kOrt) &&
                  einerBelegt(kPostleitzahlAusland, kOrtAusland, kStaat),
       .message = "Es wurden sowohl zu einer inländischen als auch ausländischen Straßenadresse "
                  "Angaben gemacht. Es kann nur entweder eine inländische oder eine ausländische "
                  "Straßenadresse angegeben werden."},
  };
}

}  // namespace varn_21_2017
