/*
 * Checks the operations that rules call to read, compare, count and add up field values. Each case
 * declares columns of values, which are registered as instances of a sample run, then builds
 * templates that select rows or USBs and passes them with an iteration state to the controller.
 * Results are compared in a spelt form that keeps their certainty: ^ means the true value may be
 * higher, v that it may be lower, ? that it is undetermined and ! that it is invalid. Truth values
 * have a third state for the same reason, so that a gap in the data does not pass for a definite
 * answer.
 */
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ruleruntime/engine/ruleapi/comparisons.h"
#include "ruleruntime/engine/ruleapi/repetition_cache.h"
#include "ruleruntime/engine/ruleapi/runtime_controller.h"
#include "ruleruntime/values/formats/number_format.h"
#include "ruleruntime/values/formats/string_format.h"
#include "support/engine_run.h"
#include "support/spelt_values.h"
#include "support/table_cache_of.h"

namespace velmorrules_45_0 {
namespace {

using test_support::at;
using test_support::kFalsch;
using test_support::kUnbestimmt;
using test_support::kWahr;
using test_support::n;
using test_support::spell;
using Rules = RuntimeController;

/// The values of a field row by row, or USB by USB: "" is missing, "!" failed the formal check.
using Column = std::vector<std::string>;

/// A run over the sample data type, with a signed number "Saldo" and a table of towns "Ort" added.
class Declaration : public test_support::SampleRun {
 public:
  explicit Declaration(std::initializer_list<std::pair<const char*, Column>> columns) {
    // The metadata holds the addresses of the formats, so these are members and live as long as
    // the run. They are already built here, because members are initialised before the constructor
    // body runs.
    meta.felder["Saldo"] = {.pfad = "/A/Saldo", .maxIndices = {1, 5}, .format = &saldo_};
    meta.felder["Ort"] = {.pfad = "/A/Ort", .maxIndices = {1, 5}, .format = &ort_};
    // Fixes the clock, so that date results do not depend on the day of the run.
    modus.aktuellesDatumFuerTest = at(15, 3, 2017, 14, 30);
    for (const auto& [feld, werte] : columns) fill(feld, werte);
  }

  // Lets a case write run->summe(...) and reach the controller as const.
  const Rules* operator->() { return &controller(); }

 private:
  static constexpr std::string_view kLand[] = {"Ort.Land"};

  // Position decides where a value goes: the second entry becomes USB 2 with index 1 for a field
  // that has USBs, and row 2 without a USB for any other.
  void fill(const std::string& feld, const Column& werte) {
    const bool hatUsb = meta.getMaxUSB(feld) != kNoUsb;
    for (int nummer = 1; const std::string& wert : werte) {
      const RtInternalIdentifier instanz(feld, {1, hatUsb ? 1 : nummer}, hatUsb ? nummer : kNoUsb);
      // A faulty instance is marked without registering a value, and an empty entry leaves no
      // trace at all.
      if (wert == "!") {
        kontext.markiereFehlerhaft(instanz);
      } else if (!wert.empty()) {
        kontext.registriereWert(instanz, wert, wert);
      }
      // Counted for empty entries too, so that {"", "A"} fills row 2 and not row 1.
      ++nummer;
    }
  }

  FormatDefinitionZahl saldo_{{.vorzeichen = true}};
  FormatDefinitionString ort_{{.tabelle = "T", .wertespalte = "Ort", .kategoriespalten = kLand},
                              test_support::cacheOf("Ort;Ort.Land\nBonn;NW\nUlm;BW")};
};

/// The field's rows 1 to `bis`.
IdentifierTemplate rows(const std::string& feld, int bis,
                        const IIterationFilter* filter = nullptr) {
  // The filter is passed on as a pointer, so the caller keeps it alive while the template is in
  // use.
  return Declaration::vorlage(feld + "@-2@1@1-" + std::to_string(bis), filter);
}

/// One row; without `zeile`, that of the state.
IdentifierTemplate row(const std::string& feld, int zeile = 0) {
  // 0 can serve as the default because rows count from 1.
  return Declaration::vorlage(feld + "@-2@1@" + (zeile == 0 ? "e" : std::to_string(zeile)));
}

RtInternalIdentifier firstRow(const char* feld) {
  return {feld, {1, 1}, kNoUsb};
}

IterationState atRow(int zeile) {
  return IterationState({kNoUsb, 1, zeile});
}

std::vector<IdentifierTemplate> everyUsb() {
  // The range reaches far beyond the USBs any case fills, so results over it stay open towards
  // USBs that may still follow.
  return {Declaration::vorlage("UZahl@1-99999@1@1")};
}

template <class... Vorlagen>
std::vector<IdentifierTemplate> list(const Vorlagen&... vorlagen) {
  return {vorlagen...};
}

const IterationState& anywhere() {
  // Enough for templates that spell out all their indices; one with an e needs a state such as
  // that of atRow.
  return IterationState::leer();
}

TEST(RuleValues, CutTextsByCharacters) {
  // The range is half open and counts characters, not bytes: 0 to 3 of "Grüße" is "Grü", and "üü"
  // has no third character although it takes four bytes. A range that is empty, reversed, negative
  // or longer than the text yields an empty text instead of a shortened one. The number accepts
  // digits alone, so "-17" gives 0 while "01" gives 1.
  const struct {
    const char* wert;
    int von;
    int bis;
    const char* text;
    const char* zahl;
  } cases[] = {
      {"2017-01", 0, 4, "2017", "2017"},
      {"2017-01", 5, 7, "01", "1"},
      {"20x7", 0, 4, "20x7", "0"},
      {"-17", 0, 3, "-17", "0"},
      {"201", 0, 4, "", "0"},
      {"Grüße", 0, 3, "Grü", "0"},
      {"üü", 0, 3, "", "0"},
      {"2017", 0, 0, "", "0"},
      {"2017", 3, 1, "", "0"},
      {"2017", -1, 2, "", "0"},
      {"", 0, 4, "?", "0^"},
      {"!", 0, 4, "!", "0!"},
  };
  for (const auto& [wert, von, bis, text, zahl] : cases) {
    SCOPED_TRACE(testing::Message() << wert << ' ' << von << ' ' << bis);
    Declaration run({{"Text", {wert}}});
    EXPECT_EQ(spell(run->teilstring(firstRow("Text"), von, bis)), text);
    EXPECT_EQ(spell(run->teilstringAlsZahl(firstRow("Text"), von, bis)), zahl);
  }
}

TEST(RuleValues, ReadTheInstanceAtTheState) {
  Declaration run({{"Text", {"Grüße"}}, {"Saldo", {"-2,45", "7"}}, {"Datum", {"05.03.2017"}}});
  EXPECT_EQ(spell(run->getString(atRow(1), row("Text"))), "Grüße");
  EXPECT_EQ(spell(run->getZahl(atRow(2), row("Saldo"))), "7");
  EXPECT_EQ(spell(run->getDatum(atRow(1), row("Datum"))), "05.03.2017");
  // Five characters, although the text takes seven bytes in UTF-8.
  EXPECT_EQ(spell(run->textLaengeVon(atRow(1), row("Text"))), "5");
  EXPECT_EQ(spell(run->textLaengeVon(atRow(2), row("Text"))), "0^");
  EXPECT_EQ(spell(run->betragVon(atRow(1), row("Saldo"))), "49/20");
  // Rounding down goes towards minus infinity, so -2.45 becomes -3 and not -2.
  EXPECT_EQ(spell(run->abrundenWert(firstRow("Saldo"), 0)), "-3");
  // Rounding up to one place gives -2.4, and rounding to nearest on the next line takes the half
  // away from zero to -2.5. The results are spelt as exact fractions.
  EXPECT_EQ(spell(run->aufrundenWert(firstRow("Saldo"), 1)), "-12/5");
  EXPECT_EQ(spell(run->rundenWert(firstRow("Saldo"), 1)), "-5/2");
  // A read of one value accepts a template that selects one instance; a range of two rows is
  // refused.
  EXPECT_THROW(run->getString(atRow(1), rows("Text", 2)), std::invalid_argument);
}

TEST(RuleValues, CheckOnlyPresentValuesAsAPredefinedType) {
  Declaration run({{"Text", {"amt@example.de", "amt", "", "!"}}});
  // The two questions are not opposites: for a missing or faulty value both answer no, so neither
  // form of a rule objects to a value that is not there.
  const std::pair<ValidType, ValidType> expected[] = {
      {kWahr, kFalsch}, {kFalsch, kWahr}, {kFalsch, kFalsch}, {kFalsch, kFalsch}};
  for (int zeile = 1; const auto& [gueltig, ungueltig] : expected) {
    EXPECT_EQ(run->istGueltigerTyp(atRow(zeile), row("Text"), "EMail"), gueltig) << zeile;
    EXPECT_EQ(run->istUngueltigerTyp(atRow(zeile), row("Text"), "EMail"), ungueltig) << zeile;
    ++zeile;
  }
  EXPECT_THROW(run->istGueltigerTyp(atRow(1), row("Text"), "Fax"), std::runtime_error);
}

TEST(RuleSets, LookUpOneValue) {
  const struct {
    const char* wert;
    const char* element;  // Beside a plain 4.
    // As a text "4,0" differs from "4", as a number it equals 4. An undetermined element makes
    // "not in the set" undetermined, since it might be the value sought, but a text still matches
    // it by its characters. An invalid element, or a missing or faulty value, makes all four
    // answers no.
    ValidType inTexten, nichtInTexten, inZahlen, nichtInZahlen;
  } cases[] = {
      {"4", "5", kWahr, kFalsch, kWahr, kFalsch},
      {"4,0", "5", kFalsch, kWahr, kWahr, kFalsch},
      {"6", "5", kFalsch, kWahr, kFalsch, kWahr},
      {"6", "5^", kFalsch, kUnbestimmt, kFalsch, kUnbestimmt},
      {"5", "5^", kWahr, kFalsch, kFalsch, kUnbestimmt},
      {"6", "5!", kFalsch, kFalsch, kFalsch, kFalsch},
      {"", "0", kFalsch, kFalsch, kFalsch, kFalsch},
      {"!", "0", kFalsch, kFalsch, kFalsch, kFalsch},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.wert << " in 4, " << c.element);
    Declaration run({{"Zahl", {c.wert}}});
    const QELRationalNumber zahl = n(c.element);
    const Zahlenmenge zahlen{n("4"), zahl};
    // The text takes just the first character, so the mark behind it goes into the flags and not
    // into the value.
    const Wertemenge texte{QELString("4"), QELString(std::string(c.element, 1), zahl.isUnbestimmt(),
                                                     zahl.isUngueltig())};
    EXPECT_EQ(run->istInWertemenge(atRow(1), row("Zahl"), texte), c.inTexten);
    EXPECT_EQ(run->istNichtInWertemenge(atRow(1), row("Zahl"), texte), c.nichtInTexten);
    EXPECT_EQ(run->istInZahlenmenge(atRow(1), row("Zahl"), zahlen), c.inZahlen);
    EXPECT_EQ(run->istNichtInZahlenmenge(atRow(1), row("Zahl"), zahlen), c.nichtInZahlen);
  }
}

TEST(RuleSets, LookUpAValueByItsCategories) {
  Declaration run({{"Ort", {"Bonn", "Ulm", ""}}, {"Zahl", {"1"}}});
  // The table maps Bonn to NW and Ulm to BW, so Ulm alone lies outside this set. A missing value,
  // an undetermined category and a field without a table all answer no, so "not in" never holds
  // merely for lack of knowledge.
  const std::vector nrw{QELString("NW")};
  EXPECT_EQ(run->istNichtInKategorien(atRow(1), list(row("Ort")), nrw), kFalsch);
  EXPECT_EQ(run->istNichtInKategorien(atRow(2), list(row("Ort")), nrw), kWahr);
  EXPECT_EQ(run->istNichtInKategorien(atRow(3), list(row("Ort")), nrw), kFalsch);
  EXPECT_EQ(run->istNichtInKategorien(atRow(2), list(row("Ort")), {&UNBESTIMMTER_STRING, 1}),
            kFalsch);
  EXPECT_EQ(run->istNichtInKategorien(atRow(1), list(row("Zahl")), nrw), kFalsch);
}

TEST(RuleSets, LookUpManyValuesAsNumbersOrAsTexts) {
  const struct {
    const char* feld;
    Column werte;
    // The field's type decides how values compare: "4,0" matches 4 in Zahl but not in Text. A
    // missing value leaves "none in the set" undetermined, because it might turn out to be a
    // match, while a faulty one makes it false. The questions about one value need a value that is
    // present.
    ValidType einerIn, einerNichtIn, keinerIn;
  } cases[] = {
      {"Zahl", {"1", "4,0"}, kWahr, kWahr, kFalsch},
      {"Text", {"1", "4,0"}, kFalsch, kWahr, kWahr},
      {"Text", {"5", "4"}, kWahr, kFalsch, kFalsch},
      {"Text", {"1", ""}, kFalsch, kWahr, kUnbestimmt},
      {"Text", {"1", "!"}, kFalsch, kWahr, kFalsch},
      {"Text", {}, kFalsch, kFalsch, kUnbestimmt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.feld + testing::PrintToString(c.werte));
    Declaration run({{c.feld, c.werte}, {"Saldo", {"4", "5"}}});
    const auto werte = list(rows(c.feld, 2));
    // The same 4 and 5 again, now as values of another field, so both families of operations have
    // to agree.
    const auto andere = list(rows("Saldo", 2));
    EXPECT_EQ(run->einerInMenge(anywhere(), werte, {"4", "5"}), c.einerIn);
    EXPECT_EQ(run->einerNichtInMenge(anywhere(), werte, {"4", "5"}), c.einerNichtIn);
    EXPECT_EQ(run->keinerInMenge(anywhere(), werte, {"4", "5"}), c.keinerIn);
    EXPECT_EQ(run->einerInWertenVon(anywhere(), werte, andere), c.einerIn);
    EXPECT_EQ(run->einerNichtInWertenVon(anywhere(), werte, andere), c.einerNichtIn);
    EXPECT_EQ(run->keinerInWertenVon(anywhere(), werte, andere), c.keinerIn);
  }
}

TEST(RuleSets, TrustOtherFieldsOnlyAsFarAsTheyAreKnown) {
  Declaration run({{"Zahl", {"1", "4"}}, {"Saldo", {"4", "", "!"}}});
  const auto eins = list(row("Zahl", 1));
  const auto vier = list(row("Zahl", 2));
  // The gap in the second row might hold a 1, so the answer stays open. With the faulty third row
  // included, it becomes a plain no.
  EXPECT_EQ(run->keinerInWertenVon(anywhere(), eins, list(rows("Saldo", 2))), kUnbestimmt);
  EXPECT_EQ(run->keinerInWertenVon(anywhere(), eins, list(rows("Saldo", 3))), kFalsch);
  EXPECT_EQ(run->einerNichtInWertenVon(anywhere(), eins, list(rows("Saldo", 2))), kUnbestimmt);
  EXPECT_EQ(run->einerNichtInWertenVon(anywhere(), eins, list(rows("Saldo", 3))), kFalsch);
  // A match already found is final; neither the gap nor the faulty value beside it can undo it.
  EXPECT_EQ(run->einerInWertenVon(anywhere(), vier, list(rows("Saldo", 3))), kWahr);
}

TEST(RuleAggregates, AreUncertainInTheDirectionThatAGapAllows) {
  using Aggregate = QELRationalNumber (Rules::*)(const IterationState&, Templates) const;
  const struct {
    Aggregate aggregate;
    const char* feld;
    // A column shorter than three leaves the remaining rows missing, so {"3", "5"} is as
    // incomplete as {"3", "", "5"}.
    Column werte;  // Of three rows.
    // Zahl has no sign, so a gap can only raise its sum, 8^, whereas one in the signed Saldo can
    // move it either way. A gap lifts a maximum and lowers a minimum. It matters to the first
    // value only if it lies before it: "7" stays certain with a gap behind it. The highest filled
    // row is certain once it is the last one selected. Any faulty value in a sum or a count turns
    // the result into 0!.
    const char* expected;
  } cases[] = {
      {&Rules::summe, "Zahl", {"3", "0", "5"}, "8"},
      {&Rules::summe, "Zahl", {"3", "", "5"}, "8^"},
      {&Rules::summe, "Zahl", {"3", "5"}, "8^"},
      {&Rules::summe, "Saldo", {"3", "", "-5"}, "-2^v"},
      {&Rules::summe, "Zahl", {}, "0^v"},
      {&Rules::summe, "Zahl", {"3", "!", "5"}, "0!"},
      {&Rules::maxWertZahl, "Zahl", {"3", "", "5"}, "5^"},
      {&Rules::maxWertZahl, "Saldo", {"-3", "-1", "-5"}, "-1"},
      {&Rules::minWertZahl, "Zahl", {"3", "", "5"}, "3v"},
      {&Rules::ersterWertZahl, "Zahl", {"", "7", "8"}, "7v"},
      {&Rules::ersterWertZahl, "Zahl", {"7", "", "8"}, "7"},
      {&Rules::anzahlVerschiedenerWerteText, "Text", {"A", "A", ""}, "1^"},
      {&Rules::anzahlVerschiedenerWerteZahl, "Zahl", {"1", "1,0", "2"}, "2"},
      {&Rules::anzahlVerschiedenerWerteDatum, "Datum", {"01.05.2017", "02.05.2017"}, "2^"},
      {&Rules::summeProdukte, "Zahl", {"1", "2", "3"}, "14"},
      {&Rules::summeProdukte, "Zahl", {"1", "2"}, "5^v"},
      {&Rules::summeProdukte, "Zahl", {"1", "!", "3"}, "0!"},
      {&Rules::getMaxZeile, "Text", {}, "0^"},
      {&Rules::getMaxZeile, "Text", {"", "A"}, "2^"},
      {&Rules::getMaxZeile, "Text", {"", "", "A"}, "3"},
      {&Rules::getMaxZeile, "Text", {"A", "", "!"}, "0!"},
      {&Rules::anzahlBelegt, "Text", {"A", "B", "C"}, "3"},
      {&Rules::anzahlBelegt, "Text", {"", "B"}, "1^"},
      {&Rules::anzahlBelegt, "Text", {"!", "B"}, "0!"},
  };
  for (int i = 0; const auto& c : cases) {
    Declaration run({{c.feld, c.werte}});
    // The overloaded operator-> does not serve a pointer to member, so the call goes through the
    // controller itself. A single template is both first and last factor of summeProdukte, which
    // gives 1+4+9 = 14.
    EXPECT_EQ(spell((run.controller().*c.aggregate)(anywhere(), list(rows(c.feld, 3)))), c.expected)
        << "case " << i;
    ++i;
  }
  // Without templates nothing can be missing, so this 0 is certain, unlike the 0^v of a template
  // whose rows are all empty.
  EXPECT_EQ(spell(Declaration({})->summe(anywhere(), {})), "0");
}

TEST(RuleAggregates, PickTextsAndDates) {
  Declaration run({{"Text", {"", "X", "Y"}}, {"Datum", {"02.05.2017", "01.05.2017", ""}}});
  // The text carries no mark for the gap before it, whereas the date two checks below is marked as
  // undetermined.
  EXPECT_EQ(spell(run->ersterWertText(anywhere(), list(rows("Text", 3)))), "X");
  EXPECT_EQ(spell(run->ersterWertText(anywhere(), list(rows("Ort", 3)))), "?");
  EXPECT_EQ(spell(run->ersterWertDatum(anywhere(), list(rows("Datum", 5)))), "02.05.2017");
  // Templates are read in the order of the list: row 3 comes first and is empty, so the value of
  // row 2 is not certain to be the first.
  EXPECT_EQ(spell(run->ersterWertDatum(anywhere(), list(row("Datum", 3), row("Datum", 2)))),
            "01.05.2017?");
  EXPECT_EQ(spell(run->minWertDatum(anywhere(), list(rows("Datum", 2)))), "01.05.2017");
  EXPECT_EQ(spell(run->maxWertDatum(anywhere(), list(rows("Datum", 3)))), "02.05.2017?");
}

TEST(RuleAggregates, CountEqualValuesAndMultiplyTheOuterColumns) {
  Declaration run({{"Zahl", {"2", "2,0", "3"}}, {"Saldo", {"10", "100", "1000"}}, {"Text", {"!"}}});
  // "2,0" is another text than "2" but the same number, hence 1 here and 2 on the next line.
  EXPECT_EQ(spell(run->anzahlMitText("2", anywhere(), list(rows("Zahl", 3)))), "1");
  EXPECT_EQ(spell(run->anzahlMitZahl(n("2"), anywhere(), list(rows("Zahl", 3)))), "2");
  EXPECT_EQ(spell(run->anzahlMitZahl(n("2"), anywhere(), list(rows("Zahl", 4)))), "2^");
  EXPECT_EQ(spell(run->anzahlMitText("2", anywhere(), list(rows("Ort", 2)))), "0^");
  EXPECT_EQ(spell(run->anzahlMitText("2", anywhere(), list(rows("Text", 2)))), "0!");
  const auto produkte = [&run](int mittlereZeilen) {
    // The first column is multiplied by the last: 2*10 + 2*100 = 220, and the third row adds
    // nothing because Saldo is selected for two rows. Values in the middle are not used, so the
    // faulty Text does no harm, but its number of rows counts: a fourth row makes the result
    // uncertain.
    return spell(run->summeProdukte(
        anywhere(), list(rows("Zahl", 3), rows("Text", mittlereZeilen), rows("Saldo", 2))));
  };
  EXPECT_EQ(produkte(3), "220");
  EXPECT_EQ(produkte(4), "220^v");
}

TEST(RuleAggregates, RunOverTheUsbsThatExist) {
  // USBs 1 and 3 get a value, and USB 2 stays without one.
  Declaration run({{"UZahl", {"20000", "", "5001"}}});
  const QELRationalNumber summe = run->summe(anywhere(), everyUsb());
  EXPECT_EQ(spell(summe), "25001^");
  // The sum can only grow, so "greater than 25000" is already settled at 25001 despite the
  // uncertainty.
  EXPECT_EQ(vergleicheZahlen(Vergleichsoperator::kGroesser, summe, n("25000")), kWahr);
  EXPECT_EQ(spell(run->anzahlBelegt(anywhere(), everyUsb())), "2^");
  EXPECT_EQ(spell(run->getAnzahlUsb()), "3^");
  EXPECT_EQ(spell(run->anzahlInstanzen("U", 3)), "1^");
  EXPECT_EQ(spell(run->anzahlInstanzen("U", 2)), "0^");
  // A further USB might still bring a 1, so the answer stays open although none of the present
  // values matches.
  EXPECT_EQ(run->keinerInMenge(anywhere(), everyUsb(), {"1"}), kUnbestimmt);
}

TEST(RuleAggregates, CountARepetitionOnceHoweverManyFieldsItFills) {
  const auto anzahl = [](const Column& lohn, const char* usbs) {
    Declaration run({{"UZahl", lohn}, {"UText", {"A", "", "", "B"}}});
    // The outer template names the repetition and the inner ones the fields that can fill it. USB
    // 1 has both fields filled but counts once.
    const NestedTemplates gruppe{
        Declaration::vorlage(std::string("/U@") + usbs + "@1"),
        {Declaration::vorlage("UZahl@1-99999@1@1"), Declaration::vorlage("UText@1-99999@1@1")}};
    return spell(run->anzahlBelegtVerschachtelt(anywhere(), {&gruppe, 1}));
  };
  // UZahl fills USBs 1 to 3 and UText adds USB 4.
  EXPECT_EQ(anzahl({"1", "2", "3"}, "1-4"), "4");
  EXPECT_EQ(anzahl({"1", "2"}, "1-99999"), "3^");
  EXPECT_EQ(anzahl({"1", "!"}, "1-4"), "0!");
}

TEST(RuleAggregates, NeedEveryUsbInAPartialValidation) {
  Declaration some({{"UZahl", {"1", "2"}}});
  some.restrictTo({"UZahl@1@1@1"});
  // Tells the run that it holds a part of the USBs. Totals over USBs are then invalid and not
  // merely uncertain, even for the range 1-2, where both values are present.
  some.kontext.setUsbTeilmenge(true);
  EXPECT_EQ(spell(some->summe(anywhere(), everyUsb())), "0!");
  EXPECT_EQ(spell(some->summe(anywhere(), list(Declaration::vorlage("UZahl@1-2@1@1")))), "0!");
  EXPECT_EQ(spell(some->anzahlBelegt(anywhere(), everyUsb())), "0!");
  EXPECT_EQ(spell(some->anzahlMitText("1", anywhere(), everyUsb())), "0!");
  EXPECT_EQ(spell(some->getAnzahlUsb()), "0!");
  EXPECT_EQ(spell(some->anzahlInstanzen("U", 1)), "0!");
  EXPECT_EQ(some->keinerInMenge(anywhere(), everyUsb(), {"3"}), kFalsch);

  Declaration all({{"UZahl", {"1", "2"}}});
  // The 0 selects the field in every USB, so with the field marked as well the totals are as good
  // as in a full validation: 1+2 gives 3^.
  all.restrictTo({"UZahl@0@1@1"});
  all.kontext.markiereFeld("UZahl");
  EXPECT_EQ(spell(all->summe(anywhere(), everyUsb())), "3^");
  EXPECT_EQ(spell(all->anzahlBelegt(anywhere(), everyUsb())), "2^");
  EXPECT_EQ(all->keinerInMenge(anywhere(), everyUsb(), {"3"}), kUnbestimmt);
}

TEST(RuleOperations, AreUncertainOnTheWordOfAFilteredTemplate) {
  // The filter lets every row through, so the values found are complete. The results are uncertain
  // all the same, because the mere presence of a filter counts and not what it did: two equal
  // values would otherwise be a definite repetition.
  const test_support::AcceptAll filter;
  // The two periods share 31.01.2017, which without a filter would be a definite overlap.
  Declaration run(
      {{"Zahl", {"2", "2"}}, {"Zeitraum", {"01.01.2017-31.01.2017", "31.01.2017-01.02.2017"}}});
  const auto betraege = list(rows("Zahl", 2, &filter));
  const auto zeitraeume = list(rows("Zeitraum", 2, &filter));
  EXPECT_EQ(spell(run->summe(anywhere(), betraege)), "4^v");
  EXPECT_EQ(spell(run->summeProdukte(anywhere(), betraege)), "8^v");
  EXPECT_EQ(spell(run->anzahlVerschiedenerWerteZahl(anywhere(), betraege)), "1^v");
  EXPECT_EQ(spell(run->anzahlBelegt(anywhere(), betraege)), "2^v");
  EXPECT_EQ(spell(run->anzahlMitText("3", anywhere(), betraege)), "0^");
  EXPECT_EQ(run->einerInMenge(anywhere(), betraege, {"2"}), kUnbestimmt);
  EXPECT_EQ(run->keinerInMenge(anywhere(), betraege, {"3"}), kUnbestimmt);
  EXPECT_EQ(run->einerInWertenVon(anywhere(), list(row("Zahl", 1)), betraege), kUnbestimmt);
  EXPECT_EQ(run->werteNichtEindeutig(anywhere(), betraege), kUnbestimmt);
  EXPECT_EQ(run->zeitraeumeUeberschneidenSich(anywhere(), zeitraeume), kUnbestimmt);
  EXPECT_EQ(run->zeitraumUeberschneidung(anywhere(), zeitraeume, zeitraeume), kUnbestimmt);
}

TEST(RuleOperations, ThrowWhenTheFirstTemplateIsMissing) {
  Declaration run({});
  // These operations look at their first template without a fallback, so an empty list is an error
  // of the rule and not an empty result. Looking for repeated values tolerates it and finds none.
  EXPECT_THROW(run->einerInMenge(anywhere(), {}, {}), std::out_of_range);
  EXPECT_THROW(run->einerNichtInWertenVon(anywhere(), {}, {}), std::out_of_range);
  EXPECT_THROW(run->istNichtInKategorien(anywhere(), {}, {}), std::out_of_range);
  EXPECT_THROW(run->summeProdukte(anywhere(), {}), std::out_of_range);
  EXPECT_THROW(run->zeitraumUeberschneidung(anywhere(), {}, {}), std::out_of_range);
  EXPECT_EQ(run->werteNichtEindeutig(anywhere(), {}), kFalsch);
}

TEST(RuleRows, FindAValueThatRepeats) {
  const struct {
    const char* feld;
    Column werte;
    // Numbers repeat by value, so 1,5 equals 1,50, whereas texts repeat character by character,
    // including their case. Missing and faulty entries do not repeat each other. The number with
    // twenty digits is beyond 64 bits and must still not be taken for one of its neighbours.
    ValidType expected;
  } cases[] = {
      {"Zahl", {"1,5", "2", "1,50"}, kWahr},
      {"Text", {"1,5", "2", "1,50"}, kFalsch},
      {"Text", {"Lohn", "lohn"}, kFalsch},
      {"Text", {"Lohn", "", "Lohn"}, kWahr},
      {"Text", {"", "", "!", "!", "Lohn"}, kFalsch},
      {"Zahl", {"1", "99999999999999999999", "2"}, kFalsch},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(
        Declaration({{c.feld, c.werte}})->werteNichtEindeutig(anywhere(), list(rows(c.feld, 5))),
        c.expected)
        << testing::PrintToString(c.werte);
  }
}

TEST(RuleRows, FindAFilledRowAfterAnEmptyOne) {
  // A row counts as filled if either field has something in it. Row 3 follows the empty row 2, and
  // row 7, filled by Zahl alone, follows the empty row 6. Row 8 then has a filled row before it.
  // The faulty row 4 is no gap, so row 5 is not reported.
  Declaration run(
      {{"Text", {"A", "", "B", "!", "C", "", "", "D"}}, {"Zahl", {"", "", "", "", "", "", "1"}}});
  std::vector<int> reported;
  for (int zeile = 1; zeile <= 10; ++zeile) {
    const ValidType answer =
        run->zeilenNichtAufsteigend(atRow(zeile), list(row("Text"), row("Zahl")));
    // A finding of this operation is signalled by the undetermined answer, never by a yes.
    EXPECT_NE(answer, kWahr);
    if (answer == kUnbestimmt) reported.push_back(zeile);
  }
  EXPECT_THAT(reported, testing::ElementsAre(3, 7));
  EXPECT_THAT(run.log.lines, testing::IsEmpty());

  // The call is logged at debug level alone, which is why the ten calls above left the log empty.
  run.log.debugEnabled = true;
  run->zeilenNichtAufsteigend(atRow(1), {});
  EXPECT_THAT(run.log.lines, testing::ElementsAre("debug: zeilenNichtAufsteigend"));
}

TEST(RuleRows, FindRowsThatRepeatAnother) {
  // Rows 1, 2 and 10 hold A with the number 1 and are certain repetitions. Rows 3 and 4 agree in A
  // and in the missing number, which leaves them undetermined. Rows 5 and 6 differ in that one
  // number is missing, rows 7 and 8 are wholly empty, and row 9 is faulty; none of these counts as
  // a repetition.
  Declaration run({{"Text", {"A", "A", "A", "A", "B", "B", "", "", "A", "A"}},
                   {"Zahl", {"1", "1,0", "", "", "1", "", "", "", "!", "1"}}});
  // Shared by all ten calls, so the answer for a later row can come from what an earlier call
  // stored.
  RepetitionNotUniqueErrorCache cache;
  std::vector<ValidType> answers;
  for (int zeile = 1; zeile <= 10; ++zeile) {
    answers.push_back(run->wiederholungNichtEindeutig(atRow(zeile), list(row("Text"), row("Zahl")),
                                                      {}, cache, -1));
  }
  EXPECT_THAT(answers, testing::ElementsAre(kWahr, kWahr, kUnbestimmt, kUnbestimmt, kFalsch,
                                            kFalsch, kFalsch, kFalsch, kFalsch, kWahr));
  // The group of row 2 holds the three certain rows 1, 2 and 10.
  EXPECT_EQ(cache.getSichere({kNoUsb, 1, 2}).size(), 3U);
  // A filled cache answers without a look at the templates.
  EXPECT_EQ(run->wiederholungNichtEindeutig(atRow(1), {}, {}, cache, -1), kWahr);
}

TEST(RuleRows, CompareRowsAcrossTheLevelsThatTheRuleOpens) {
  Declaration run({{"Text", {"A"}}});
  // The same text in row 1 of a second repetition one level up, which the column notation cannot
  // express.
  run.kontext.registriereWert({"Text", {2, 1}, kNoUsb}, "A", "A");
  const auto repeats = [&run](const std::vector<int>& ebenen) {
    // Needs to be fresh for each question, since a filled cache would repeat the answer given for
    // the other levels.
    RepetitionNotUniqueErrorCache cache;
    return run->wiederholungNichtEindeutig(atRow(1), list(Declaration::vorlage("Text@-2@e@e")),
                                           ebenen, cache, -1);
  };
  // With no level opened, the row is compared within its own repetition and stands alone. Opening
  // level 1 brings in the equal row of the other one.
  EXPECT_EQ(repeats({}), kFalsch);
  EXPECT_EQ(repeats({1}), kWahr);
}

TEST(RuleDates, ComeFromTheModeAndTheMetaData) {
  Declaration run({});
  EXPECT_EQ(spell(run->jetzt()), "15.03.2017 14:30:00");
  EXPECT_EQ(spell(run->heute()), "15.03.2017");
  EXPECT_EQ(spell(run->ergaenzungsDatum()), "01.01.2017");
  // The text names no year; the result lies in 2017, like the supplementary date above.
  EXPECT_EQ(spell(run->datumAusText("24.12.", "dd.MM.")), "24.12.2017");
  EXPECT_EQ(spell(run->datumAusText("", "dd.MM.")), "");
}

TEST(RuleDates, FindPeriodsThatShareADay) {
  const struct {
    Column werte;
    // The first answer asks whether any two periods overlap, the second whether the first one
    // overlaps a later one. Both end days belong to a period, so two that meet on 31.03. share it,
    // while March and April do not overlap. In the third case the periods in rows 2 and 3 share
    // 01.05., which the second answer ignores. A missing, faulty or reversed period overlaps
    // nothing.
    ValidType anyTwo, theFirst;
  } cases[] = {
      {{"01.03.2017-31.03.2017", "01.01.2017-28.02.2017", "01.04.2017-30.04.2017"},
       kFalsch,
       kFalsch},
      {{"01.03.2017-31.03.2017", "01.01.2017-28.02.2017", "31.03.2017-30.04.2017"}, kWahr, kWahr},
      {{"01.03.2017-31.03.2017", "01.05.2017-31.05.2017", "01.04.2017-01.05.2017"}, kWahr, kFalsch},
      {{"10.03.2017-20.03.2017", "01.01.2017-31.01.2017", "01.02.2017-31.12.2017"}, kWahr, kWahr},
      {{"01.03.2017-31.03.2017", "20.03.2017-10.03.2017", "!"}, kFalsch, kFalsch},
      {{"", "01.03.2017-31.03.2017", "01.03.2017-31.03.2017"}, kWahr, kFalsch},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.werte));
    Declaration run({{"Zeitraum", c.werte}});
    const auto alle = list(rows("Zeitraum", 3));
    EXPECT_EQ(run->zeitraeumeUeberschneidenSich(anywhere(), alle), c.anyTwo);
    // The first list selects all three rows, yet only its first instance is compared: in the last
    // case it is missing, and the equal rows 2 and 3 do not make the answer a yes.
    EXPECT_EQ(run->zeitraumUeberschneidung(anywhere(), alle,
                                           list(Declaration::vorlage("Zeitraum@-2@1@2-3"))),
              c.theFirst);
  }
  // A field that holds no periods is refused with an exception instead of being treated as free of
  // overlaps.
  EXPECT_THROW(Declaration({{"Text", {"A"}}})
                   ->zeitraeumeUeberschneidenSich(anywhere(), list(row("Text", 1))),
               std::runtime_error);
}

}  // namespace
}  // namespace velmorrules_45_0
