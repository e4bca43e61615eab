/*
 * Lists the rules on the establishments: their municipality, their share in each key, the
 * entrepreneur's wage and the split across municipalities. Most of the work is matching two sides,
 * the keys named on the main form and the shares given at each establishment, so small builders
 * make one rule per row or per number of keys. A field of the current establishment makes a rule
 * run once for each of them, `atUsb1()` makes it run once in all, and `everywhere()` lets a
 * condition look across all establishments. The builders only assemble conditions; `RuleFunction`
 * evaluates them later.
 */
#include <utility>

#include "generated/varn_21_2017/provisions.h"
#include "generated/varn_21_2017/rules.h"
#include "generated/varn_21_2017/words.h"

namespace varn_21_2017 {
namespace {

// Limits the sum over all establishments, not the single amount. The comparison in 41290 is
// strict: a sum of 25000 passes, 25001 fires.
constexpr int kMaxUnternehmerlohn = 25000;

/// The first two digits of a municipality key stand for the federal state: 01 to 16 or 21 to 90.
Condition gemeindeschluesselNamesNoState() {
  const Number land = leadingDigits(kGemeindeschluessel, 2);
  // The digits are compared as a number, so a leading zero drops out: "09" becomes 9 and passes.
  // 17 to 20, 91 to 99 and 0 fire, while the limits 16, 21 and 90 pass.
  return (land > 16 && land < 21) || land > 90 || land == 0;
}

/// The first key counts as wages in the regular case only, the others by their names.
Condition massstabIsWages(int row) {
  // In the regular case 41240 rejects any key on the main form, so there is no name to compare and
  // the provision has to decide.
  if (row == 1) return imRegelfall();
  // The comparison is with these two spellings only; a key worded differently does not count as
  // wages.
  return kMassstab[row] == "Arbeitslöhne [€]" || kMassstab[row] == "Arbeitslöhne";
}

Condition unternehmerlohnExceedsWages(int row) {
  // Both amounts must be filled before they are compared. Equal amounts pass: 12000 against wages
  // of 12000 is accepted, 12001 is not.
  return massstabIsWages(row) && alleBelegt(kUnternehmerlohn, kAnteil[row]) &&
         zahl(kUnternehmerlohn) > zahl(kAnteil[row]);
}

// Shares no code with `isKoerperschaft()`. 41407 demands an entrepreneur's wage for these codes
// and 41408 forbids it for the others, so a code in both lists could not be satisfied. A code in
// neither list, such as "33", triggers neither rule.
Condition isPersonengesellschaftOrEinzelunternehmen() {
  return istInLiteralmenge(kRechtsform, {"11", "12", "19", "20", "21", "22", "23", "24", "25", "26",
                                         "27", "28", "29", "90", "92"});
}

Condition isKoerperschaft() {
  return istInLiteralmenge(kRechtsform,
                           {"31", "32", "35", "36", "37", "39", "41", "42", "43", "44", "45",
                            "49", "51", "59", "61", "71", "72", "73", "74", "79", "83", "91"});
}

/// The highest row with a share; gaps below it go unnoticed.
Number numberOfShares() {
  // Shares in rows 1 and 3 give 3, just like shares in rows 1 to 3. The empty row 2 is left to
  // `keyNeedsSharesOfAll`, which looks at each row by itself.
  return maxZeile({kAnteil[kAllRows]});
}

Rule everyEstablishmentNeeds(std::string_view name, std::string_view id, const Field& field,
                             std::string message) {
  // `name` and `id` are kept as views, so callers must pass literals or other lasting text; only
  // the message is owned by the rule.
  return {.name = name,
          .id = id,
          .errorField = field,
          .firesIf = establishmentExists() && alleLeer(field),
          .message = std::move(message)};
}

// Compares the current establishment with all of them. If the first of three named establishments
// gives a share in row 2 and the others do not, the second and third each get a finding. One
// without a municipality name is passed over here, since the finding goes to that name; 41286
// reports the missing name. Row 1 needs no such rule because 41140 demands it everywhere.
Rule shareOfOneNeedsSharesOfAll(std::string_view name, std::string_view id, int row) {
  return {
      .name = name,
      .id = id,
      .errorField = kGemeindeName,
      .firesIf = establishmentExists() && alleBelegt(kGemeindeName) &&
                 einerBelegt(kAnteil[row].everywhere()) && alleLeer(kAnteil[row]),
      .message =
          "Es wurde bei mindestens einer Gemeinde ein " + nthMassstab(row) + " angegeben. Der " +
          nthMassstab(row) +
          " ist daher bei allen Gemeinden, in denen im Erhebungszeitraum im Inland Betriebstätten "
          "unterhalten worden sind (einschließlich der Gemeinde der Geschäftsleitung), anzugeben."};
}

// Starts from the key on the main form, so it also fires when no establishment gives a share. If
// row 3 has a key and only some establishments give its share, the others get both 41252 and
// 41267, at different fields.
Rule keyNeedsSharesOfAll(std::string_view name, std::string_view id, int row) {
  return {
      .name = name,
      .id = id,
      .errorField = kAnteil[row],
      .firesIf = alleBelegt(kMassstab[row]) && establishmentExists() && alleLeer(kAnteil[row]),
      .message =
          "Es wurde ein " + nthMassstab(row) + " erklärt. Der " + nthMassstab(row) +
          " muss daher auch bei allen Gemeinden, in denen im Inland Betriebsstätten unterhalten "
          "worden sind (einschließlich der Gemeinde der Geschäftsleitung) angegeben werden."};
}

// The number of keys selects which of the five rules applies, so each can carry a message for its
// own count. With two keys, an establishment whose highest share is in row 3 fires 41292, and so
// does one with a share in row 1 only. With no key at all none of the five applies; 41296 covers
// the regular case.
Rule asManySharesAsKeys(std::string_view name, std::string_view id, int count,
                        std::string message) {
  return {.name = name,
          .id = id,
          .errorField = kAnteil[1],
          .firesIf = mainFormExists() && numberOfKeys() == count && establishmentExists() &&
                     numberOfShares() != count,
          .message = std::move(message)};
}

/// Only an apportionment by § 33 has to name its first key.
Rule shareNeedsItsKey(std::string_view name, std::string_view id, int row) {
  const Condition keyIsMissing =
      establishmentExists() && alleBelegt(kAnteil[row]) && alleLeer(kMassstab[row]);
  // The row is known while the rule is built, so the choice is made here and not during
  // evaluation. A share in row 3 without its key fires under any provision, but in row 1 only
  // under § 33: the regular case uses wages as its first key without naming them.
  return {.name = name,
          .id = id,
          .errorField = kAnteil[row],
          .firesIf = row == 1 ? nachPar33() && keyIsMissing : keyIsMissing,
          .message = "Es wurde ein " + nthMassstab(row) + " bei einer Gemeinde erklärt. Der " +
                     nthMassstab(row) +
                     " muss daher auch auf dem allgemeinen Vordruck angegeben werden."};
}

}  // namespace

// 41110, 41290 and 41406 judge the declaration as a whole. Their error fields are fixed to the
// first establishment so that they report once; with a current field the same finding would be
// repeated at each establishment. 41289 joins its five rows with "or", so an establishment gets
// one finding even if its entrepreneur's wage exceeds the wages in several rows.
std::vector<Rule> establishmentRules() {
  // 41221 first asks for a filled municipality key, which leaves an empty one to 41220. 41405 and
  // 41406 cover opposite mismatches on § 30 and exclude each other, since the first needs
  // `kZerlegungNach` empty and the second needs it filled. 41296 demands that row 1 is the highest
  // share, so an establishment without any share fires as well.
  return {
      {.name = "GewZerlegung_41110",
       .id = "41110",
       .errorField = kGemeindePostleitzahl.atUsb1(),
       .firesIf = anzahlUsb() < 2,
       .message = "Es muss die Gemeinde der Geschäftsleitung und mindestens eine weitere "
                  "hebeberechtigte Gemeinde erklärt werden."},

      everyEstablishmentNeeds(
          "GewZerlegung_41140", "41140", kAnteil[1],
          "Keine Arbeitslöhne einschließlich Unternehmerlohn im Erhebungszeitraum angegeben."),

      everyEstablishmentNeeds(
          "GewZerlegung_41220", "41220", kGemeindeschluessel,
          "Für die maschinelle Verarbeitung Ihrer Erklärung zur Zerlegung des "
          "Gewerbesteuermessbetrags wird die Angabe des amtlichen Gemeindeschlüssels (AGS) "
          "benötigt. Bitte geben Sie den AGS $4101103@e@1@1$ an."),

      {.name = "GewZerlegung_41221",
       .id = "41221",
       .runs = Runs::kWithItsForm,
       .errorField = kGemeindeschluessel,
       .firesIf = alleBelegt(kGemeindeschluessel) && gemeindeschluesselNamesNoState(),
       .message = "Bitte geben Sie einen gültigen amtlichen Gemeindeschlüssel $4101103@e@1@1$ an."},

      {.name = "GewZerlegung_41250",
       .id = "41250",
       .errorField = kAnteil[1],
       .firesIf = establishmentExists() && nachPar29Nr2() && einerLeer(kAnteil[1], kAnteil[2]),
       .message = "Bei Windkraftanlagen muss bei den Angaben zu den Gemeinden, in denen im "
                  "Erhebungszeitraum im Inland Betriebsstätten unterhalten worden sind, bei jeder "
                  "Gemeinde der erste Zerlegungsmaßstab und auch der zweite Zerlegungsmaßstab "
                  "angegeben werden."},

      shareOfOneNeedsSharesOfAll("GewZerlegung_41251", "41251", 2),
      shareOfOneNeedsSharesOfAll("GewZerlegung_41252", "41252", 3),
      shareOfOneNeedsSharesOfAll("GewZerlegung_41253", "41253", 4),
      shareOfOneNeedsSharesOfAll("GewZerlegung_41254", "41254", 5),

      keyNeedsSharesOfAll("GewZerlegung_41265", "41265", 1),
      keyNeedsSharesOfAll("GewZerlegung_41266", "41266", 2),
      keyNeedsSharesOfAll("GewZerlegung_41267", "41267", 3),
      keyNeedsSharesOfAll("GewZerlegung_41268", "41268", 4),
      keyNeedsSharesOfAll("GewZerlegung_41269", "41269", 5),

      everyEstablishmentNeeds("Regel_GewSt1D_BS_2015_41285", "41285", kGemeindePostleitzahl,
                              "Die Postleitzahl der Gemeinde wurde nicht angegeben."),

      everyEstablishmentNeeds("Regel_GewSt1D_BS_2015_41286", "41286", kGemeindeName,
                              "Der Name der Gemeinde wurde nicht angegeben."),

      {.name = "Regel_GewSt1D_BS_2015_41289",
       .id = "41289",
       .errorField = kUnternehmerlohn,
       .firesIf = establishmentExists() &&
                  (unternehmerlohnExceedsWages(1) || unternehmerlohnExceedsWages(2) ||
                   unternehmerlohnExceedsWages(3) || unternehmerlohnExceedsWages(4) ||
                   unternehmerlohnExceedsWages(5)),
       .message = "Bei der Zerlegung nach § 29 Absatz 1 Nummer 1 GewStG oder wenn als Art des "
                  "Zerlegungsmaßstabes Arbeitslöhne erklärt wurden, kann der Arbeitslohn der "
                  "Gemeinde nicht kleiner als der Unternehmerlohn sein."},

      {.name = "Regel_GewSt1D_BS_2015_41290",
       .id = "41290",
       .errorField = kUnternehmerlohn.atUsb1(),
       .firesIf = summe(kUnternehmerlohn.everywhere()) > kMaxUnternehmerlohn,
       .message = "Die Summe des (Mit-)Unternehmerlohns kann 25.000 Euro nicht übersteigen."},

      asManySharesAsKeys(
          "Regel_GewSt1D_BS_2016_41291", "41291", 1,
          "Es wurde nur ein Zerlegungsmaßstab eingegeben. Bei der jeweiligen Betriebsstätte ist "
          "daher genau der erste Zerlegungsmaßstab anzugeben (gegebenenfalls mit 0), zum 2. - 5. "
          "Zerlegungsmaßstab dürfen bei den Betriebsstätten keine Eintragungen erfolgen."),

      asManySharesAsKeys(
          "Regel_GewSt1D_BS_2016_41292", "41292", 2,
          "Es wurden zwei Zerlegungsmaßstäbe eingegeben. Bei der jeweiligen Betriebsstätte sind "
          "daher genau die ersten zwei Zerlegungsmaßstäbe anzugeben (gegebenenfalls mit 0), zum 3. "
          "- 5. Zerlegungsmaßstab dürfen bei den Betriebsstätten keine Eintragungen erfolgen."),

      asManySharesAsKeys(
          "Regel_GewSt1D_BS_2016_41293", "41293", 3,
          "Es wurden drei Zerlegungsmaßstäbe eingegeben. Bei der jeweiligen Betriebsstätte sind "
          "daher genau die ersten drei Zerlegungsmaßstäbe anzugeben (gegebenenfalls mit 0), zum 4. "
          "- 5. Zerlegungsmaßstab dürfen bei den Betriebsstätten keine Eintragungen erfolgen."),

      asManySharesAsKeys(
          "Regel_GewSt1D_BS_2016_41294", "41294", 4,
          "Es wurden vier Zerlegungsmaßstäbe eingegeben. Bei der jeweiligen Betriebsstätte sind "
          "daher genau die ersten vier Zerlegungsmaßstäbe anzugeben (gegebenenfalls mit 0), zum 5. "
          "Zerlegungsmaßstab dürfen bei den Betriebsstätten keine Eintragungen erfolgen."),

      asManySharesAsKeys(
          "Regel_GewSt1D_BS_2016_41295", "41295", 5,
          "Es wurden fünf Zerlegungsmaßstäbe eingegeben. Bei der jeweiligen Betriebsstätte sind "
          "daher alle fünf Zerlegungsmaßstäbe anzugeben (gegebenenfalls mit 0)."),

      {.name = "Regel_GewSt1D_BS_2016_41296",
       .id = "41296",
       .errorField = kAnteil[1],
       .firesIf =
           mainFormExists() && imRegelfall() && establishmentExists() && numberOfShares() != 1,
       .message =
           "Es handelt sich um den Regelfall, der Arbeitslohn gilt daher als Zerlegungsmaßstab. "
           "Dieser ist als 1. Zerlegungsmaßstab bei den einzelnen Betriebsstätten anzugeben, zum "
           "2. - 5. Zerlegungsmaßstab dürfen bei den Betriebsstätten keine Eintragungen erfolgen."},

      shareNeedsItsKey("Regel_GewSt1D_BS_2016_41400", "41400", 1),
      shareNeedsItsKey("Regel_GewSt1D_BS_2016_41401", "41401", 2),
      shareNeedsItsKey("Regel_GewSt1D_BS_2016_41402", "41402", 3),
      shareNeedsItsKey("Regel_GewSt1D_BS_2016_41403", "41403", 4),
      shareNeedsItsKey("Regel_GewSt1D_BS_2016_41404", "41404", 5),

      {.name = "Regel_GewSt1D_BS_2016_41405",
       .id = "41405",
       .errorField = kMehrgemeindlich,
       .firesIf = establishmentExists() && alleLeer(kMehrgemeindlich) && nurNachPar30(),
       .message =
           "Es wurde erklärt, dass eine Zerlegung nach § 30 GewStG durchgeführt werden soll, "
           "dennoch wurde nicht bei allen Gemeinden eine mehrgemeindliche Zerlegung erklärt."},

      {.name = "Regel_GewSt1D_BS_2016_41406",
       .id = "41406",
       .errorField = kMehrgemeindlich.atUsb1(),
       .firesIf = einerBelegt(kMehrgemeindlich.everywhere()) && alleBelegt(kZerlegungNach) &&
                  alleLeer(kZerlegungNachPar30),
       .message = "Bei einer oder mehreren Gemeinden wurde eine mehrgemeindliche Zerlegung "
                  "erklärt, obwohl keine Eintragung zur Zerlegung nach § 30 GewStG vorliegt."},

      {.name = "Regel_GewSt1D_BS_2016_41407",
       .id = "41407",
       .errorField = kUnternehmerlohn,
       .firesIf = isPersonengesellschaftOrEinzelunternehmen() && establishmentExists() &&
                  alleLeer(kUnternehmerlohn),
       .message = "Bei einer Personengesellschaft oder einem Einzelunternehmen ist zwingend eine "
                  "Angabe zum (Mit-)Unternehmerlohn erforderlich."},

      {.name = "Regel_GewSt1D_BS_2016_41408",
       .id = "41408",
       .errorField = kUnternehmerlohn,
       .firesIf = isKoerperschaft() && alleBelegt(kUnternehmerlohn),
       .message = "Bei einer Körperschaft ist die Eingabe zum (Mit-)Unternehmerlohn unzulässig.",
       .alwaysCertain = true},
  };
}

}  // namespace varn_21_2017
