#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ruleruntime/engine/ruleapi/combiners.h"
#include "ruleruntime/engine/ruleapi/comparisons.h"
#include "ruleruntime/engine/ruleapi/date_helpers.h"
#include "ruleruntime/engine/ruleapi/repetition_cache.h"
#include "support/spelt_values.h"

namespace velmorrules_45_0 {
namespace {

using test_support::at;
using test_support::kFalsch;
using test_support::kUnbestimmt;
using test_support::kWahr;
using test_support::n;
using test_support::spell;
using testing::IsEmpty;
using testing::UnorderedElementsAre;
using Op = Vergleichsoperator;

void expectAnswers(const std::vector<std::pair<ValidType, ValidType>>& cases) {
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(cases[i].first, cases[i].second) << "case " << i;
  }
}

void expectSpelt(const std::vector<std::pair<std::string, std::string>>& cases) {
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(cases[i].first, cases[i].second) << "case " << i;
  }
}

TEST(Comparisons, NeverCompareATextThatIsEmptyOrFlagged) {
  const QELString a("A");
  const QELString vague("A", /*unbestimmt=*/true);
  expectAnswers({
      {vergleicheTexte(Op::kGleich, a, "A"), kWahr},
      {vergleicheTexte(Op::kGleich, a, "a"), kFalsch},
      {vergleicheTexte(Op::kUngleich, a, "a"), kWahr},
      {vergleicheTexte(Op::kUngleich, a, ""), kFalsch},
      {vergleicheTexte(Op::kUngleich, UNBESTIMMTER_STRING, "A"), kFalsch},
      {vergleicheTexte(Op::kGleich, QELString("A", false, /*ungueltig=*/true), "A"), kFalsch},
      {vergleicheTexteUmgekehrt(Op::kUngleich, "B", a), kWahr},
      {vergleicheTexteBeide(Op::kGleich, a, a), kWahr},
      {vergleicheTexteBeide(Op::kGleich, a, vague), kFalsch},
      {vergleicheTexteBeide(Op::kGleich, vague, a), kFalsch},
  });
  EXPECT_THROW(vergleicheTexte(Op::kKleiner, a, "B"), std::runtime_error);
}

TEST(Comparisons, MatchTheWholeTextAndLeaveAnEmptyOneAlone) {
  const auto misses = [](const char* text) {
    return passtZuMuster(Op::kPasstNicht, QELString(text), "[0-9]{5}");
  };
  expectAnswers({
      {misses("1234"), kWahr},
      {misses("12345"), kFalsch},
      {misses("123456"), kWahr},
      {misses(""), kFalsch},
      {passtZuMuster(Op::kGleich, QELString("12345"), "[0-9]{5}"), kWahr},
      {passtZuMuster(Op::kGleich, QELString("1234"), "[0-9]{5}"), kFalsch},
      {passtZuMuster(Op::kGleich, UNBESTIMMTER_STRING, "("), kFalsch},
  });
  EXPECT_THROW(passtZuMuster(Op::kGleich, QELString("a"), "("), std::runtime_error);
}

TEST(Comparisons, TurnTheFlagsOfValuesIntoAnswers) {
  const QELDate may(at(1, 5, 2017));
  const QELDate june(at(1, 6, 2017));
  expectAnswers({
      {vergleicheDaten(Op::kKleiner, may, june), kWahr},
      {vergleicheDaten(Op::kGroesser, may, june), kFalsch},
      {vergleicheDaten(Op::kKleiner, may, june.alsUnbestimmt()), kUnbestimmt},
      {vergleicheDaten(Op::kKleiner, QELDate(at(1, 5, 2017), false, true), june), kFalsch},
      {istBelegt(may), kWahr},
      {istBelegt(n("1^")), kFalsch},
      {istBelegt(UNGUELTIGE_ZAHL), kFalsch},
      {istBelegt(LEERES_DATUM), kFalsch},
      {istLeer(LEERES_DATUM), kWahr},
      {istLeer(UNBESTIMMTER_STRING), kUnbestimmt},
      {istLeer(UNGUELTIGER_STRING), kFalsch},
      {istLeer(may), kFalsch},
  });
}

template <class ConcreteCombiner, class Wert>
std::string fold(ConcreteCombiner combiner, std::initializer_list<Wert> werte) {
  for (const Wert& wert : werte) combiner.hinzufuegen(wert, nullptr, /*lueckePruefen=*/true);
  return spell(combiner.getErgebnis(/*zusatz=*/false));
}

TEST(Combiners, TellGapsFromZerosAndFromFlaggedValues) {
  using Summe = NumberCombiner::SummeCombiner;
  using Different = NumberOfDifferentValuesCombiner<QELRationalNumber>;
  const QELDate may(at(1, 5, 2017));
  expectSpelt({
      {fold(Summe(), {n("2"), n("0")}), "2"},
      {fold(Summe(), {n("2"), n("3!")}), "5!"},
      {fold(Summe(), {n("2"), n("0!")}), "2^v"},
      {fold(NumberCombiner::MaxWertCombiner(), {n("2v"), n("0^_")}), "2^"},
      {fold(Different(), {n("2"), n("2,0^")}), "1"},
      {fold(Different(), {n("2^"), n("2"), n("3!")}), "2!^v"},
      {fold(Different(), {n("2"), RECHENFEHLER_ZAHL, n("3")}), "3"},
      {fold(FirstValueCombinerDate(), {may, UNGUELTIGES_DATUM}), "01.05.2017"},
      {fold(FirstValueCombinerDate(), {UNGUELTIGES_DATUM, may}), "!"},
  });
}

TEST(Combiners, TakeReadyValuesAsTheyAre) {
  const std::vector dates{QELDate(at(1, 5, 2017)), LEERES_DATUM, QELDate(at(1, 6, 2016))};
  expectSpelt({
      {spell(maxWertAusMenge({n("-3"), n("-5")})), "-3"},
      {spell(minWertAusMenge({n("3"), n("0^")})), "0^"},
      {spell(minWertAusMenge({})), "0"},
      {spell(maxWertAusListe(dates)), "01.05.2017"},
      {spell(minWertAusListe(dates)), "01.06.2016"},
  });
}

TEST(DateHelpers, BuildDatesAndTimesFromNumbers) {
  expectSpelt({
      {spell(datum(n("29,9"), n("2"), n("2016"))), "29.02.2016"},
      {spell(datum(n("0"), n("2"), n("2016"))), ""},
      {spell(datum(n("1"), n("2"), n("2016^"))), "01.02.2016?"},
      {spell(datum(n("1!"), n("2"), n("2016^"))), "!"},
      {spell(datumMitJahrhundert(n("1"), n("2"), n("20^"), n("0"))), "01.02.2000?"},
      {spell(datumMitJahrhundert(n("1"), n("2"), n("20"), n("0^_"))), "?"},
      {spell(datumMitJahrhundert(n("1"), n("2"), n("0"), n("2017"))), ""},
      {spell(zeit(n("23"), n("0"), n("59"))), "01.01.1970 23:00:59"},
      {spell(zeit(n("24"), n("0"), n("0"))), ""},
      {spell(zeit(n("12"), n("5v"), n("0"))), "?"},
  });
}

TEST(DateHelpers, MakeNoDateOfPartsThatFailedOrDoNotFit) {
  expectSpelt({
      {spell(datum(RECHENFEHLER_ZAHL, n("2"), n("2016^"))), "?"},
      {spell(datum(n("4294967297"), n("2"), n("2016"))), ""},
      {spell(datumMitJahrhundert(n("1"), n("2"), n("1073741844"), n("17"))), ""},
      {spell(datumMitJahrhundert(n("1"), n("2"), n("900000000000000000"), n("17"))), ""},
      {spell(zeit(n("1"), RECHENFEHLER_ZAHL, n("1"))), ""},
  });
}

TEST(DateHelpers, TakeDatesApartAndComputeInEveryUnit) {
  const QELDate a(at(15, 5, 2017, 14, 30, 20));
  const QELDate b(at(15, 5, 2018, 14, 30, 20));
  expectSpelt({
      {spell(datumOhneZeit(a.alsUnbestimmt())), "15.05.2017?"},
      {spell(datumOhneZeit(UNGUELTIGES_DATUM)), "!"},
      {spell(zeitOhneDatum(a)), "01.01.1970 14:30:20"},
      {spell(zeitOhneDatum(UNBESTIMMTES_DATUM)), "?"},
      {spell(kombiniereDatumUndZeit(QELDate(at(1, 2, 2003)), a.alsUnbestimmt())),
       "01.02.2003 14:30:20?"},
      {spell(kombiniereDatumUndZeit(UNBESTIMMTES_DATUM, UNGUELTIGES_DATUM)), "!"},
      {spell(quartal(QELDate(at(31, 3, 2017)))), "1"},
      {spell(quartal(QELDate(at(1, 4, 2017), /*unbestimmt=*/true))), "2^v"},
      {spell(quartal(LEERES_DATUM)), "0"},
      {spell(quartal(UNGUELTIGES_DATUM)), "0!"},
  });

  const struct {
    QELDate (*plus)(const QELDate&, const QELRationalNumber&);
    QELRationalNumber (*differenz)(const QELDate&, const QELDate&);
    QELRationalNumber (*anteil)(const QELDate&);
    const char* inOneYear;
    const char* part;
  } units[] = {
      {plusJahre, differenzJahre, jahr, "1", "2017"},
      {plusMonate, differenzMonate, monat, "12", "5"},
      {plusTage, differenzTage, tag, "365", "15"},
      {plusStunden, differenzStunden, stunde, "8760", "14"},
      {plusMinuten, differenzMinuten, minute, "525600", "30"},
      {plusSekunden, differenzSekunden, sekunde, "31536000", "20"},
  };
  for (const auto& unit : units) {
    EXPECT_EQ(unit.plus(a, n(unit.inOneYear)), b) << unit.inOneYear;
    EXPECT_EQ(spell(unit.differenz(a, b)), unit.inOneYear);
    EXPECT_EQ(spell(unit.anteil(a)), unit.part);
  }
}

TEST(RepetitionNotUniqueErrorCache, LinksBothWaysButNotTransitively) {
  const IndexVector a{1, 1};
  const IndexVector b{1, 2};
  const IndexVector c{1, 3};
  RepetitionNotUniqueErrorCache cache;
  cache.addSicher(a, b);
  cache.addSicher(a, c);
  cache.addUnsicher(c, c);
  cache.setGefuellt();

  EXPECT_THAT(cache.getSichere(a), UnorderedElementsAre(a, b, c));
  EXPECT_THAT(cache.getSichere(b), UnorderedElementsAre(a, b));
  EXPECT_THAT(cache.getUnsichere(c), UnorderedElementsAre(c));
  EXPECT_THAT(cache.getUnsichere(a), IsEmpty());
  EXPECT_TRUE(cache.isSicher(b));
  EXPECT_FALSE(cache.isUnsicher(b));

  cache.leere();
  EXPECT_FALSE(cache.isSicher(a) || cache.isUnsicher(c) || cache.isGefuellt());
}

}  // namespace
}  // namespace velmorrules_45_0
