/*
 * Lists the rules on how the main form apportions the tax: which provision is chosen, and which
 * keys, units, weightings and sums may or must go with it. Nothing is evaluated here: each entry
 * pairs an error field with a condition, which `RuleFunction` later evaluates where that field
 * points. Several conditions first ask for the provision, through the helpers in provisions.h.
 * Names and ids are kept as views, so they have to be literals or otherwise outlive the rules.
 */
#include "generated/varn_21_2017/provisions.h"
#include "generated/varn_21_2017/rules.h"
#include "generated/varn_21_2017/words.h"

namespace varn_21_2017 {
namespace {

/// The key of a row is neither "`name`" nor "`name` [€]".
Condition massstabIsNot(int row, const std::string& name) {
  // Both patterns must fail, so either spelling is accepted: for "Arbeitslöhne", a key
  // "Arbeitslöhne [€]" matches the second pattern and the result is false. The bracket is escaped
  // because it would otherwise open a character class.
  return passtNichtZuMuster(kMassstab[row], name) &&
         passtNichtZuMuster(kMassstab[row], name + R"( \[€])");
}

// Serves rows 3 to 5, where the provision plays no part; rows 1 and 2 have entries of their own
// that ask for it. The finding goes to the key even if only the weighting was entered: a weighting
// in row 3 without a key is reported at `kMassstab[3]`.
Rule keyAndWeightingGoTogether(std::string_view name, std::string_view id, int row) {
  return {.name = name,
          .id = id,
          .runs = Runs::kWithItsForm,
          .errorField = kMassstab[row],
          .firesIf = uneinheitlichBelegt(kMassstab[row], kGewichtung[row]),
          .message = "Bei vom Regelfall abweichender Zerlegung sind der " + nthMassstab(row) +
                     " und die Gewichtung gemeinsam anzugeben."};
}

}  // namespace

// Under § 33, or § 30 alone, rows 1 and 2 need key and weighting together, but row 1 only when
// `numberOfKeys()` exceeds 1, so a single key may stand without a weighting. That number is a
// highest row, not a count: a key in row 1 and a weighting in row 2 give 2, so 41282 fires for row
// 1 and 41236 for row 2. In the same way a key in row 4 alone gives 4 and fires 41243 under § 29
// number 2.
std::vector<Rule> apportionmentRules() {
  // 41301 and 41307 have `kCurrent` in the error field, so they are evaluated for each row in use,
  // and their conditions read that same row. 41276 and 41303 split on `kPar29Nr2b`: without it
  // neither sum may be given, with it both must be. 41306 is not tied to its form, so its
  // condition asks for the main form itself. 41304 sets `alwaysCertain`, so its findings count as
  // wrong values even where the condition is `UNBESTIMMT`.
  return {
      {.name = "GewZerlegung_41236",
       .id = "41236",
       .runs = Runs::kWithItsForm,
       .errorField = kMassstab[2],
       .firesIf =
           (nachPar33() || nurNachPar30()) && uneinheitlichBelegt(kMassstab[2], kGewichtung[2]),
       .message = "Bei einer Zerlegung nach § 30 oder § 33 GewStG sind der 2. Zerlegungsmaßstab "
                  "und die Gewichtung gemeinsam anzugeben."},

      keyAndWeightingGoTogether("GewZerlegung_41237", "41237", 3),
      keyAndWeightingGoTogether("GewZerlegung_41238", "41238", 4),
      keyAndWeightingGoTogether("GewZerlegung_41239", "41239", 5),

      {.name = "GewZerlegung_41240",
       .id = "41240",
       .runs = Runs::kWithItsForm,
       .errorField = kZerlegungNach,
       .firesIf = imRegelfall() &&
                  einerBelegt(kMassstab[kAllRows], kEinheit[kAllRows], kGewichtung[kAllRows]),
       .message = "Bei einer Zerlegung nach § 29 Absatz 1 Nummer 1 GewStG können keine "
                  "abweichenden Zerlegungsmaßstäbe eingegeben werden. Es werden Arbeitslöhne als "
                  "Zerlegungsgrundlage unterstellt."},

      {.name = "GewZerlegung_41242",
       .id = "41242",
       .runs = Runs::kWithItsForm,
       .errorField = kZerlegungNach,
       .firesIf =
           nachPar29Nr2() &&
           (einerBelegt(kGewichtung[kAllRows]) || massstabIsNot(1, "Arbeitslöhne") ||
            massstabIsNot(2, "Sachanlagevermögen") || einerLeer(kMassstab[1], kMassstab[2]) ||
            kEinheit[1] != "€" || kEinheit[2] != "€"),
       .message = "In den Fällen des § 29 Absatz 1 Nummer 2 GewStG sind in den 1. "
                  "Zerlegungsmaßstab \"Arbeitslöhne\" und in den 2. Zerlegungsmaßstab "
                  "\"Sachanlagevermögen\" einzutragen. Eintragungen zur Gewichtung sind nicht "
                  "vorzunehmen. Sofern zu den Zerlegungsmaßstäben \"Arbeitslöhne\" und "
                  "\"Sachanlagevermögen\" eine Einheit angegeben wird, muss diese \"€\" lauten."},

      {.name = "GewZerlegung_41243",
       .id = "41243",
       .runs = Runs::kWithItsForm,
       .errorField = kMassstab[1],
       .firesIf = nachPar29Nr2() && maxZeile({kMassstab[kAllRows]}) > 2,
       .message = "Bei Betrieben, die ausschließlich Anlagen zur Erzeugung von Strom und anderen "
                  "Energieträgern sowie Wärme aus Windenergie und solarer Strahlungsenergie "
                  "betreiben, ist nach dem Verhältnis von Arbeitslöhnen zu Sachanlagevermögen zu "
                  "zerlegen. Weitere Zerlegungsmaßstäbe sind nicht vorgesehen."},

      {.name = "GewZerlegung_41244",
       .id = "41244",
       .runs = Runs::kWithItsForm,
       .errorField = kZerlegungNach,
       .firesIf = nachPar33() && alleLeer(kMassstab[kAllRows]),
       .message = "Bei einer besonderen Zerlegung nach § 33 GewStG sind abweichende "
                  "Zerlegungsmaßstäbe einzutragen."},

      {.name = "GewZerlegung_41276",
       .id = "41276",
       .runs = Runs::kWithItsForm,
       .errorField = kZerlegungNach,
       .firesIf = istNichtInLiteralmenge(kZerlegungNach, {kPar29Nr2b}) &&
                  einerBelegt(kSummeNeuanlagen, kSummeUebrigeAnlagen),
       .message =
           "Die Summe des maßgebenden Sachanlagevermögens für Neuanlagen und die Summe des übrigen "
           "maßgebenden Sachanlagevermögens für die übrigen Anlagen dürfen nur eingeben werden, "
           "wenn eine Zerlegung nach § 29 Absatz 1 Nummer 2 Buchstabe b GewStG vorliegt."},

      {.name = "Regel_GewSt1D_2015_41282",
       .id = "41282",
       .runs = Runs::kWithItsForm,
       .errorField = kMassstab[1],
       .firesIf = (nachPar33() || nurNachPar30()) && numberOfKeys() > 1 &&
                  uneinheitlichBelegt(kMassstab[1], kGewichtung[1]),
       .message = "Bei Zerlegung nach § 30 oder § 33 GewStG sind der 1. Zerlegungsmaßstab und die "
                  "Gewichtung gemeinsam anzugeben."},

      {.name = "Regel_GewSt1D_2016_41301",
       .id = "41301",
       .runs = Runs::kWithItsForm,
       .errorField = kMassstab[kCurrent],
       .firesIf = zeilenNichtAufsteigend(kMassstab[kCurrent]),
       .message = "$#1$. Zerlegungsmaßstab angegeben, aber $#1-1$. Zerlegungsmaßstab nicht. Die "
                  "Zerlegungsmaßstäbe müssen fortlaufend eingegeben werden."},

      {.name = "Regel_GewSt1D_2016_41303",
       .id = "41303",
       .runs = Runs::kWithItsForm,
       .errorField = kZerlegungNach,
       .firesIf = istInLiteralmenge(kZerlegungNach, {kPar29Nr2b}) &&
                  einerLeer(kSummeNeuanlagen, kSummeUebrigeAnlagen),
       .message = "Es wurde eine Zerlegung nach § 29 Absatz 1 Nummer 2 Buchstabe b GewStG erklärt. "
                  "Es sind die Summen des maßgebenden Sachanlagevermögens für Neuanlagen und des "
                  "übrigen maßgebenden Sachanlagevermögens für die übrigen Anlagen anzugeben."},

      {.name = "Regel_GewSt1D_2016_41304",
       .id = "41304",
       .runs = Runs::kWithItsForm,
       .errorField = kMassstab[1],
       .firesIf = werteNichtEindeutig(kMassstab[kAllRows]),
       .message = "Es wurde mehrfach der gleiche Zerlegungsmaßstab verwendet. Jeder "
                  "Zerlegungsmaßstab darf nur einmal erklärt werden.",
       .alwaysCertain = true},

      {.name = "Regel_GewSt1D_2016_41306",
       .id = "41306",
       .errorField = kZerlegungNach,
       .firesIf = mainFormExists() && alleLeer(kZerlegungNach, kZerlegungNachPar30),
       .message = "Es muss eine Angabe zur Zerlegungsvorschrift erfolgen."},

      {.name = "Regel_GewSt1D_2017_41307",
       .id = "41307",
       .runs = Runs::kWithItsForm,
       .errorField = kMassstab[kCurrent],
       .firesIf = alleBelegt(kEinheit[kCurrent]) && alleLeer(kMassstab[kCurrent]),
       .message = "Die Eingabe der Einheit des Zerlegungsmaßstabs erfordert immer auch die Eingabe "
                  "des Zerlegungsmaßstabs."},
  };
}

}  // namespace varn_21_2017
