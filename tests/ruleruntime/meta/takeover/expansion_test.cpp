#include <gmock/gmock.h>

#include "ruleruntime/meta/takeover/sample_source.h"

namespace velmorrules_45_0 {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Werte = SampleSource::Werte;

/// The assignments of one descriptor, all of whose variants have the same rows unless it gives each
/// its own. They fill the repetition 7 of the target.
Texte expand(ZuordnungsDeskriptor deskriptor, const VariantenKandidaten& varianten,
             const Werte& quellWerte, const Werte& zielWerte = {}) {
  deskriptor.zeilenTabellen.resize(varianten.size(),
                                   ZeilenTabelle(deskriptor.zeilenTabellen.front()));
  SampleSource source;
  source.deskriptoren = {deskriptor};
  source.auswahl[0] = {.zielWiederholung = 7, .varianten = varianten};
  const auto gruppen = source.einfuelldaten(quellWerte, zielWerte);
  return gruppen.empty() ? Texte() : gruppen.front();
}

ZuordnungsDeskriptor block(std::vector<QuellEinheit> einheiten, ZeilenTabelle zeilen) {
  return {.quellEinheiten = std::move(einheiten), .zeilenTabellen = {std::move(zeilen)}};
}

/// What one row makes of one value of /Q/s.
Texte runRow(const ZuordnungsZeile& zeile, const std::string& wert, const Werte& zielWerte = {}) {
  return expand(block({einheit("/Q/s[1,-1]", 1)}, {zeile}), {{0, {1}}}, {{"/Q/s[1,1]", wert}},
                zielWerte);
}

TEST(IfCondition, ComparesAsNumbers) {
  // Per code, whether a smaller, an equal and a larger value fulfil it.
  const Texte erfuellt = {"--+", "-++", "+--", "++-", "-+-", "+-+", "+++", "+++"};
  for (std::size_t code = 0; code < erfuellt.size(); ++code) {
    const IfCondition bedingung{static_cast<Vergleichsart>(code), "1000"};
    std::string ergebnis;
    for (const char* wert : {"1.000", "1000", "1000,01"})
      ergebnis += bedingung.isErfuellt(wert) ? '+' : '-';
    EXPECT_EQ(ergebnis, erfuellt[code]) << code;
  }
  EXPECT_TRUE((IfCondition{Vergleichsart::kGleich, "0"}.isErfuellt("abc")));
}

TEST(ZuordnungsZeile, DerivesAValuePerEntry) {
  const KonvertierungsInformation wechsel(Konvertierungsart::VORZEICHEN_WECHSEL);
  ZuordnungsZeile zeile{.benutzerEntscheidet = true};
  for (const ZuordnungsZeile& teil :
       {nach("z[-1,-1];z[1,2]", {.konvertierung = wechsel}),
        nach("z[1,3]", {.konvertierung = wechsel, .negativAufNull = true}),
        nach("n[1,1]", {.konvertierung = KonvertierungsInformation("K")}),
        nach("z[1,4]", {.bedingung = {Vergleichsart::kKleiner, "100"}}),
        nach("y[1,1]", {.fehlerIgnorieren = true})}) {
    zeile.eintraege.push_back(teil.eintraege.front());
  }
  EXPECT_THAT(runRow(zeile, "100"),
              ElementsAre("1? s[1,1] -> z[7,-1] z[1,2]=-100 z[1,3]=0 n[1,1]=K z[1,4]= y[1,1]="));
}

TEST(ZuordnungsZeile, IsReadFromATableUpToTheEntryThatEndsIt) {
  const ZuordnungsEintrag ende{.gueltig = false};
  const std::vector<ZuordnungsEintrag> tabelle = {nach("z[1,1]").eintraege.front(),
                                                  nach("y[1,1]").eintraege.front(), ende,
                                                  nach("n[1,1]").eintraege.front()};
  EXPECT_THAT(runRow(ZuordnungsZeile::ausTabelle(tabelle, true), "5"),
              ElementsAre("1? s[1,1] -> z[1,1]=5 y[1,1]=5"));
  EXPECT_THAT(runRow(ZuordnungsZeile::ausTabelle(std::span(tabelle).first(1), false), "5"),
              ElementsAre("1: s[1,1] -> z[1,1]=5"));
  for (const std::span<const ZuordnungsEintrag> leer : {std::span(&ende, 1), {}}) {
    EXPECT_THAT(ZuordnungsZeile::ausTabelle(leer, false).eintraege, IsEmpty());
  }
}

TEST(ZuordnungsZeile, LeavesOutWhatTheTargetHasAlready) {
  ZuordnungsZeile zeile = nach("z[1,1]", {.nurBeiAenderung = true});
  zeile.eintraege.push_back(nach("y[1,1]").eintraege.front());
  EXPECT_THAT(runRow(zeile, "5"), ElementsAre("1: s[1,1] -> z[1,1]=5 y[1,1]=5"));
  EXPECT_THAT(runRow(zeile, "5", {{"z[1,1]", "5"}, {"y[1,1]", "5"}}),
              ElementsAre("1: s[1,1] -> y[1,1]=5"));

  zeile.eintraege.front().bedingung = {Vergleichsart::kKleiner, "0"};
  EXPECT_THAT(runRow(zeile, "5"), ElementsAre("1: s[1,1] -> y[1,1]=5"));
  EXPECT_THAT(runRow(zeile, "5", {{"z[1,1]", "5"}}), ElementsAre("1: s[1,1] -> z[1,1]= y[1,1]=5"));
}

TEST(Expansion, FollowsTheCandidatesThatOccurInTheSource) {
  const Werte werte = {{"/Q/s[1,1]", "10"},
                       {"/Q/s[1,2]", "20"},
                       {"/Q/s[1,3]", "30"},
                       {"/Q/t[1,3]", "3"},
                       {"/Q/t[1,4]", "4"}};
  const ZeilenTabelle zeilen = {nach("z[1,-1]"), nach("y[1,1]")};
  EXPECT_THAT(
      expand(block({einheit("/Q/s[1,-1]", 1), einheit("/Q/t[1,-1]", 0)}, zeilen), {{0, {4, 3, 1}}},
             werte),
      ElementsAre("1: s[1,1] -> z[1,7]=10", "3: s[1,3] -> z[1,7]=30", "3: t[1,3] -> y[1,1]=3"));

  // Units that take one repetition only agree on the smallest; one without entries does not count.
  const auto einzeln = block({einheit("/Q/s[1,-1]", 9), einheit("/Q/t[1,-1]", 0)}, {{}, zeilen[1]});
  EXPECT_THAT(expand(einzeln, {{0, {4, 3, 1}}}, werte), ElementsAre("3: t[1,3] -> y[1,1]=3"));
  EXPECT_THAT(expand(einzeln, {{0, {4}}}, werte), IsEmpty());
  EXPECT_THAT(expand(einzeln, {}, werte), IsEmpty());
}

TEST(Expansion, GivesAUnitThatDoesNotRepeatToTheEarliestOrToAll) {
  const Werte werte = {
      {"/Q/s[1,2]", "2"}, {"/Q/s[1,5]", "5"}, {"/Q/s[1,6]", "6"}, {"/Q/t[1,1]", "9"}};
  const auto einmalige = [&](int wiederholungsart, bool wertInAlleWiederholungen) {
    auto deskriptor = block({einheit("/Q/s[1,-1]", 1), einheit("/Q/t[1,1]", wiederholungsart)},
                            {nach("z[1,1]"), nach("y[1,1]")});
    deskriptor.wertInAlleWiederholungen = wertInAlleWiederholungen;
    Texte texte = expand(deskriptor, {{0, {5}}, {1, {2, 6, 2}}}, werte);
    std::erase_if(texte,
                  [](const std::string& text) { return text.find("s[") != std::string::npos; });
    return texte;
  };
  EXPECT_THAT(einmalige(3, true), ElementsAre("2: t[1,1] -> y[1,1]=9"));
  EXPECT_THAT(einmalige(2, false),
              ElementsAre("2: t[1,1] -> y[1,1]=9", "5: t[1,1] -> y[1,1]=", "6: t[1,1] -> y[1,1]="));
  EXPECT_THAT(einmalige(2, true), ElementsAre("2: t[1,1] -> y[1,1]=9", "5: t[1,1] -> y[1,1]=9",
                                              "6: t[1,1] -> y[1,1]=9"));
}

TEST(Expansion, JoinsAndCutsTheFieldsOfAUnitAndDropsGroupsWithoutValue) {
  const auto namen = block({einheit("/Q/a[1,-1];/Q/b[1,-1]", 1)},
                           {nach("n[1,1]", {.konvertierung = KonvertierungsInformation("K")})});
  EXPECT_THAT(expand(namen, {{0, {1, 2, 3, 4}}},
                     {{"/Q/a[1,1]", "Müller"},
                      {"/Q/b[1,1]", "Schmidt"},
                      {"/Q/a[1,2]", "Li"},
                      {"/Q/b[1,2]", "Na"},
                      {"/Q/a[1,3]", "Meier"},
                      {"/Q/b[1,3]", "null"},
                      {"/Q/b[1,4]", "null"}}),
              ElementsAre("1: a[1,1] b[1,1] -> n[1,1]=Müller", "2: a[1,2] b[1,2] -> n[1,1]=Li Na",
                          "3: a[1,3] b[1,3] -> n[1,1]=Meier"));
}

TEST(Expansion, SumsOverRepetitionsAndVariants) {
  auto summe = block({einheit("/Q/s[1,-1]", 4)}, {nach("z[1,1]")});
  summe.zeilenTabellen[0][0].benutzerEntscheidet = true;
  const Werte werte = {{"/Q/s[1,2]", "1,5"}, {"/Q/s[1,5]", "2,25"}, {"/Q/s[1,9]", "3"}};
  EXPECT_THAT(expand(summe, {{0, {5, 2}}}, werte), ElementsAre("5? s[1,5] s[1,2] -> z[1,1]=3,75"));
  EXPECT_THAT(expand(summe, {{0, {9}}, {1, {2}}, {2, {5}}}, werte),
              ElementsAre("2: s[1,2] s[1,5] s[1,9] -> z[1,1]=6,75"));

  // Rows of several entries are never merged.
  summe.zeilenTabellen[0][0].eintraege.push_back(nach("n[1,1]").eintraege.front());
  EXPECT_THAT(expand(summe, {{0, {9}}, {1, {2}}}, werte),
              ElementsAre("2? s[1,2] -> z[1,1]=1,5 n[1,1]=1,5", "9? s[1,9] -> z[1,1]=3 n[1,1]=3"));
}

TEST(Expansion, MergesOnlyTheAssignmentsToTheSameTarget) {
  auto zweiZiele =
      block({einheit("/Q/s[1,-1]", 4), einheit("/Q/s[1,-1]", 4)}, {nach("y[1,1]"), nach("z[1,1]")});
  zweiZiele.zeilenTabellen.push_back({{}, nach("z[1,1]")});
  EXPECT_THAT(expand(zweiZiele, {{0, {2}}, {1, {5}}}, {{"/Q/s[1,2]", "10"}, {"/Q/s[1,5]", "2"}}),
              ElementsAre("2: s[1,2] -> y[1,1]=10", "2: s[1,2] s[1,5] -> z[1,1]=12"));
}

TEST(Expansion, FailsAsAWholeForASumThatDoesNotFit) {
  const auto summiere = [](std::string_view ziel, const VariantenKandidaten& varianten,
                           const std::string& wert) {
    const ZuordnungsEintrag runden{.konvertierung =
                                       KonvertierungsInformation(Konvertierungsart::RUNDEN)};
    expand(block({einheit("/Q/s[1,-1]", 4)}, {nach(ziel, runden)}), varianten,
           {{"/Q/s[1,1]", wert}, {"/Q/s[1,2]", wert}});
  };
  const VariantenKandidaten zusammen = {{0, {1, 2}}};
  const VariantenKandidaten getrennt = {{0, {1}}, {1, {2}}};
  EXPECT_THAT([&] { summiere("y[1,1]", zusammen, "60"); },
              failsWith("Der Wert '120' ist fuer das Zielfeld '/H/y' nicht gueltig."));
  EXPECT_THAT([&] { summiere("y[1,1]", getrennt, "60"); },
              failsWith("Der Wert '120' ist fuer das Feld '/H/y' nicht gueltig."));
  EXPECT_THROW(summiere("n[1,1]", getrennt, "1"), std::bad_any_cast);
}

TEST(Expansion, RefusesASumThatOverflows) {
  Werte werte;
  VariantenKandidaten alle;
  for (int zeile = 1; zeile <= 10000; ++zeile) {
    werte.emplace_back("/Q/s[1," + std::to_string(zeile) + "]", "999999999999999");
    fuegeKandidatHinzu(alle, 0, zeile);
  }
  const ZuordnungsZeile runden =
      nach("z[1,1]", {.konvertierung = KonvertierungsInformation(Konvertierungsart::RUNDEN)});
  const std::vector einheiten = {einheit("/Q/s[1,-1]", 4), einheit("/Q/s[1,-1]", 1)};
  EXPECT_THAT(
      [&] {
        expand(block(einheiten, {runden, {}}), alle, werte);
      },
      failsWith("Der Wert 'Ungueltiger Wert' ist fuer das Feld '/Q/s' nicht gueltig."));
  EXPECT_THAT(
      [&] {
        expand(block(einheiten, {{}, runden}), alle, werte);
      },
      failsWith("Der Wert 'Ungueltiger Wert' ist fuer das Feld '/H/z' nicht gueltig."));
}

TEST(Expansion, RefusesRecordsThatDoNotFitTogether) {
  const auto run = [](const QuellEinheit& quelle, const ZeilenTabelle& zeilen, int tabelle = 0) {
    expand(block({quelle}, zeilen), {{tabelle, {1}}}, {{"/Q/s[1,1]", "1"}});
  };
  const QuellEinheit jede = einheit("/Q/s[1,-1]", 1);
  EXPECT_THAT([&] { run(einheit("/Q/s[1,-1]", -7), {nach("z[1,1]")}); },
              failsWith("Unbekannte Wiederholungsart -7"));
  EXPECT_THAT([&] { run(jede, {nach("x[1,1]", {.fehlerIgnorieren = true})}); },
              failsWith("Feld x unbekannt."));
  EXPECT_THROW(run(jede, {}), std::out_of_range);
  EXPECT_THROW(run(jede, {nach("")}), std::out_of_range);
  EXPECT_THROW(run(jede, {nach("z[1,1]")}, 1), std::out_of_range);
  EXPECT_THROW(run(einheit("/Q/s[1]", 1), {nach("z[1,1]")}), std::out_of_range);
  EXPECT_THROW(parseIdentifierListe("z[1,1];z"), std::out_of_range);
}

TEST(Kandidaten, ComeFromTheValuesThatAreFilled) {
  const InterneWerte werte = {{{"a", {3, 7}, kNoUsb}, "x"},
                              {{"b", {0, 0}, kNoUsb}, "x"},
                              {{"c", {4, 8}, kNoUsb}, "null"},
                              {{"d", {5, 9}, kNoUsb}, ""}};
  EXPECT_THAT(sammleErsteIndizes(werte), ElementsAre(0, 3));
  EXPECT_THAT(sammleGroessteIndizes(werte), ElementsAre(1, 7));

  VariantenKandidaten varianten;
  for (const int variante : {0, -1, 0}) fuegeKandidatHinzu(varianten, variante, 3);
  EXPECT_EQ(varianten, (VariantenKandidaten{{0, {3, 3}}}));
}

}  // namespace
}  // namespace velmorrules_45_0
