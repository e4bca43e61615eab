#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include <gmock/gmock.h>

#include "comp/varnqel2/print/fixations/base_fixation2.h"
#include "comp/varnqel2/print/fixations/erkl_vorbereitung.h"
#include "support/print_run.h"
#include "support/table.h"
#include "varnapi/print2/print_exception.h"

namespace varn::print2::businesslogic {
namespace {

using test_support::PrintRun;
using test_support::Table;
using test_support::Texts;
using test_support::textsOf;
using test_support::variablesOf;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;

template <class Fixation>
Texts evaluate(PrintRun& run, const Texts& in = {}) {
  Fixation().evaluate(run.state, {}, variablesOf(in), run.out);
  return textsOf(run.out);
}

TEST(BaseFixation2, ExportsWhatEveryPrintoutNeeds) {
  PrintRun run({{"1", "a"}, {"2", "b"}}, {.uebermittlungszeitpunkt = "20180131235959",
                                          .testmerker = "700000004",
                                          .hashcode = "abc",
                                          .fusstext = "Kanzlei",
                                          .elektronischAuthentifiziert = true,
                                          .ersteSeiteDruck = true});
  run.state.globals().setVariables(variablesOf({{"varn.betriebsmodus", "1"},
                                                {"varn.print.varnPrintVersion", "1.5"},
                                                {"varn.print.PluginName", "checkTobrix_2017"},
                                                {"varn.print.PluginVersion", "37, 2, 2, 0"}}));
  run.state.globals().setIntVariable(getVARNPRINT2_CONTEXT_PRINT_MODE(), 1);

  EXPECT_EQ(
      evaluate<BaseFixation2>(run, {{"feldvariablen.feldids", "1,8"},
                                    {"feldvariablen.feldids.optional", "2,9"},
                                    {"prefix.feldvariablen", "feld."}}),
      (Texts{{"datensatz.testmerker", "700000004"},
             {"export.steuerfall.istTestfall", "ja"},
             {"export.meta.fusstext", "Kanzlei"},
             {"export.meta.programmversion", "gedruckt mit Varn-Print 1.5/Tobrix_2017 37.2.2"},
             {"export.hashcode", "abc"},
             {"export.meta.datenuebermittlung.datum", "31.01.2018"},
             {"export.meta.datenuebermittlung.zeit", "23:59:59"},
             {"feld.1", "a"},
             {"feld.2", "b"},
             {"export.druckmodus", "PREVIEW"},
             {"export.druckmodus.hinweis", "*** Entwurf ***"},
             {"export.ist_erste_seite_druck", "1"},
             {"export.meta.copyright", ""}}));
  EXPECT_EQ(run.state.text("export.steuerfall.istSigniert"), "ja");
  EXPECT_EQ(run.state.text("export.varnprint.betriebsmodus"), "server");
  EXPECT_THAT(run.host.linesAt(LogLevel::kWarning), ElementsAre(testing::HasSubstr("Feld 8")));
}

TEST(BaseFixation2, LeavesOutWhatTheCaseLacksAndKeepsGlobalsThatAreSet) {
  PrintRun run;
  run.state.globals().setVariables(variablesOf(
      {{"export.steuerfall.istSigniert", "ja"}, {"export.varnprint.betriebsmodus", "server"}}));
  EXPECT_EQ(evaluate<BaseFixation2>(run),
            (Texts{{"datensatz.testmerker", ""},
                   {"export.steuerfall.istTestfall", "nein"},
                   {"export.meta.programmversion", "gedruckt mit Varn-Print / "},
                   {"export.druckmodus", "UNKNOWN"},
                   {"export.druckmodus.hinweis", "Unbekannter Druckmodus"},
                   {"export.ist_erste_seite_druck", "0"},
                   {"export.meta.copyright", ""}}));
  EXPECT_EQ(run.state.text("export.steuerfall.istSigniert"), "ja");
  EXPECT_EQ(run.state.text("export.varnprint.betriebsmodus"), "server");
  EXPECT_THAT(run.errors(), ElementsAre("Unbekannter Druckmodus"));
}

TEST(BaseFixation2, ComparesTheTestMarkerExactly) {
  for (const auto& [merker, isTestfall] :
       Table<std::string>{{"0", "nein"}, {"000000000", "nein"}, {"00", "ja"}, {" 0", "ja"}}) {
    PrintRun run({}, {.testmerker = merker});
    EXPECT_EQ(evaluate<BaseFixation2>(run)["export.steuerfall.istTestfall"], isTestfall) << merker;
  }
}

TEST(BaseFixation2, NamesTheOperatingMode) {
  for (const auto& [given, name, line] : Table<std::string, test_support::LogLine>{
           {"2", "client", {LogLevel::kDebug, "VarnPrint Betriebsmodus: client"}},
           {"abc", "unbekannt", {LogLevel::kError, "Unbekannter Betriebsmodus von varnprint: 0"}},
           {"",
            "client",
            {LogLevel::kWarning,
             "Betriebsmodus per Variable varn.betriebsmodus NICHT angegeben - "
             "Annahme: Client - Betrieb"}}}) {
    PrintRun run;
    if (!given.empty()) run.state.globals().setStringVariable("varn.betriebsmodus", given);
    BaseFixation2().exportOperatingMode(run.state, run.state.globals());
    EXPECT_EQ(run.state.text("export.varnprint.betriebsmodus"), name);
    EXPECT_THAT(run.host.lines, Contains(line));
  }
}

TEST(BaseFixation2, ExportsDebugItemsUpToTheFirstGapAndOnlyInTheDebugMode) {
  PrintRun run({{"kennung.1", "a"}, {"kennung.2", "b"}, {"kennung.4", "d"}, {"x.1", "e"}});
  BaseFixation2 fixation;
  fixation.exportDebugVariablen(run.state, run.out, "kennung");
  EXPECT_THAT(textsOf(run.out), IsEmpty());

  run.state.globals().setIntVariable(getVARNPRINT2_CONTEXT_PRINT_MODE(), 3);
  fixation.exportDebugVariablen(run.state, run.out, "kennung");
  fixation.exportDebugVariablen(run.state, run.out, "x");
  EXPECT_EQ(textsOf(run.out), (Texts{{"/F/kennung.1", "a"}, {"/F/kennung.2", "b"}}));
  EXPECT_THAT(run.errors(), ElementsAre("Bei Feld mit ID >x< ist die Eigenschaft >/F/x.1< nicht "
                                        "gesetzt.Konnte Wert nicht laden - Feld wird ignoriert"));
}

TEST(BaseFixation2, EndsThePrintWhenTheRunLacksSomething) {
  PrintRun run;
  const auto failure = [&](FormatState& state) {
    try {
      BaseFixation2().evaluate(state, {}, {}, run.out);
    } catch (const PrintException& error) {
      return std::to_string(error.getLine()) + ": " + error.what();
    }
    return std::string();
  };
  test_support::StateWithoutVariables state;
  EXPECT_EQ(failure(state), "97: DataSetService nicht vorhanden - BaseFixation wird abgebrochen");
  test_support::ServiceWithoutData service;
  state.addService(service.getDataSetServiceName(), service);
  EXPECT_THAT(failure(state), testing::StartsWith("102: Keine Steuerfalldaten vorhanden."));
  state.addService(service.getDataSetServiceName(), *run.data);
  EXPECT_EQ(failure(state),
            "109: Keine globalen Variablen gefunden - BaseFixation wird abgebrochen");
  EXPECT_THROW(BaseFixation2().istVersandartSigniert(nullptr), PrintException);
}

TEST(BaseFixation2, NamesTheTaxOfficeOrElseItsNumber) {
  for (const auto& [id, nummer, hasService, name] :
       Table<std::string, bool, std::string>{{"F", "9198", true, "München"},
                                             {"F", "9199", true, "München Abteilung III"},
                                             {"F", "1", true, "1"},
                                             {"B", "9198", true, "9198"},
                                             {"F", "9198", false, "9198"}}) {
    PrintRun run;
    run.finanzamtsdaten.anschriften = {{"9198", {"München"}},
                                       {"9199", {"München", "Abteilung III"}}};
    if (!hasService) run.daten.finanzamtsdaten = nullptr;
    run.daten.erklaerung.setEmpfaengerId(id);
    run.daten.erklaerung.setEmpfaenger(nummer);
    BaseFixation2::exportFinanzamtname(&run.daten, run.out);
    EXPECT_EQ(run.out.getStringVariable("export.meta.finanzamtname"), name);
    EXPECT_EQ(run.host.linesAt(LogLevel::kWarning).empty(), name != nummer);
  }
}

TEST(BaseFixation2, JoinsTheNamesOfTheTaxpayers) {
  const std::tuple<Texts, std::string, std::optional<std::string>> cases[] = {
      {{{"1", "Roth"}, {"2", "Ida"}, {"3", "Berg"}, {"4", "Jo"}}, "", "Roth Ida und Berg Jo"},
      {{{"1", "Roth"}, {"2", "Ida"}, {"4", "Jo "}}, "", "Roth Ida und Jo"},
      {{{"2", "Ida"}}, "", "Ida"},
      {{{"3", "Berg"}}, "ja", ""},
      {{{"3", "Berg"}}, "", std::nullopt},
  };
  for (const auto& [values, optional, namen] : cases) {
    PrintRun run(values);
    const Texts in{{"feldid.stpfl1.nachname", "1"},
                   {"feldid.stpfl1.vorname", "2"},
                   {"feldid.stpfl2.nachname", "3"},
                   {"feldid.stpfl2.vorname", "4"},
                   {"stpfl.name.optional", optional}};
    BaseFixation2().exportSteuernamen(*run.data, variablesOf(in), run.out);
    EXPECT_EQ(run.out.getStringVariable("export.steuernamen"), namen);
    EXPECT_EQ(run.errors().empty(), namen.has_value());
  }
}

TEST(BaseFixation2, CutsTheTextOfASignedSpecialDocumentIntoSentences) {
  const std::string text = "export.block103031.beschreibung";
  const SimplyTypedMap in = variablesOf(
      {{"sl", "A. B. C"}, {"sk", "A. "}, {"ul", "D. E"}, {"uk", "D"}, {"linie", "Unterschrift"}});
  for (auto [typ, signiert, longText, expected] : Table<bool, bool, Texts>{
           {"FZD",
            true,
            true,
            {{text, "-"}, {text + ".1", "A."}, {text + ".2", "B."}, {text + ".3", "C"}}},
           {"KEeU", true, false, {{text, "-"}, {text + ".1", "A."}, {text + ".2", ""}}},
           {"KE", true, true, {{text, "A. B. C"}}},
           {"FZD",
            false,
            true,
            {{text, "D. E"}, {"export.block1030.unterschriftlinie", "Unterschrift"}}},
           {"",
            false,
            false,
            {{text, "D"}, {"export.block1030.unterschriftlinie", "Unterschrift"}}}}) {
    SimplyTypedMap out = variablesOf({{"export.dokument.typ", typ}});
    BaseFixation2().exportDokumentTyp(signiert, longText, {"sl", "sk", "ul", "uk", "linie"}, in,
                                      out);
    expected["export.dokument.typ"] = typ;
    EXPECT_EQ(textsOf(out), expected);
  }
}

TEST(BaseFixation2, NamesPeriodsAndTaxNumbers) {
  PrintRun run;
  BaseFixation2 fixation;
  for (const char* code : {"", "03", "43", "0"})
    fixation.exportZeitraum(run.out, code, "2017", code);
  EXPECT_THROW(fixation.exportZeitraum(run.out, "x", "2017", "x"), std::bad_cast);

  run.finanzamtsdaten.steuernummern["12"] = "1/2";
  const SimplyTypedMap in = variablesOf({{"prefix.steuernummer", "Nr. "}});
  EXPECT_TRUE(
      fixation.exportSteuernummerLaenderformat(&run.finanzamtsdaten, "12", in, run.out, "a"));
  EXPECT_FALSE(
      fixation.exportSteuernummerLaenderformat(&run.finanzamtsdaten, "1", in, run.out, "b"));
  EXPECT_FALSE(fixation.exportSteuernummerLaenderformat(nullptr, "12", in, run.out, "c"));
  EXPECT_EQ(textsOf(run.out), (Texts{{"", "Kalenderjahr 2017"},
                                     {"03", "März 2017"},
                                     {"43", "3. Kalendervierteljahr 2017"},
                                     {"0", " 2017"},
                                     {"a", "Nr. 1/2"}}));
}

TEST(BaseFixation2, NamesTheMonths) {
  for (auto [monat, name] : std::vector<std::pair<int, std::string_view>>{
           {1, "Januar"}, {3, "März"}, {12, "Dezember"}, {0, ""}, {13, ""}, {19, ""}}) {
    EXPECT_EQ(BaseFixation2::monatsname(monat), name) << monat;
  }
}

/// The variables of sender 2, by their last parts.
Texts absenderOf(const PrintRun& run) {
  constexpr std::string_view kStem = "export.absender.2.";
  Texts parts;
  for (const auto& [name, text] : textsOf(run.out)) {
    parts[name.starts_with(kStem) ? name.substr(kStem.size()) : name] = text;
  }
  return parts;
}

SimplyTypedMap absenderPrefixes() {
  return variablesOf({{"absender.prefix.telefonnr", "Tel. "}, {"absender.prefix.email", "Mail "}});
}

TEST(Absender, TakesTheFirstAddressThatIsFilledIn) {
  const AbsenderFelder felder{"n1",   "n2",   "n3",  "str",    "nr",   "zus",  "plz", "ort",
                              "land", "plz2", "box", "boxplz", "ort2", "plz3", "tel", "mail"};
  const std::pair<Texts, Texts> cases[] = {
      {{{"n2", "B"}, {"plz", "1"}}, {}},
      {{{"n1", "A"},
        {"n3", "C"},
        {"str", "Weg"},
        {"nr", "007"},
        {"zus", "a"},
        {"plz", "1"},
        {"plz2", "2"},
        {"ort", "Ulm"},
        {"tel", "5"},
        {"mail", "a@b"}},
       {{"name", "A  C"},
        {"strasseMitHausNr", "Weg 7 a"},
        {"plzort", "1 Ulm"},
        {"telefonnr", "Tel. 5"},
        {"email", "Mail a@b"}}},
      {{{"n1", "A"}, {"n2", "B"}, {"plz2", "2"}, {"plz3", "3"}, {"ort", "Linz"}, {"land", "AT"}},
       {{"name", "A B"}, {"plzort", "2 Linz AT"}}},
      {{{"n3", "C"}, {"plz3", "3"}, {"box", "9"}, {"ort", "Ulm"}, {"ort2", "Hof"}},
       {{"name", "C"}, {"plzort", "3 Hof"}}},
      {{{"n3", "C"}, {"str", "Weg"}, {"box", "9"}, {"boxplz", "4"}, {"ort", "Ulm"}},
       {{"name", "C"}, {"strasseMitHausNr", "Postfach 9"}, {"plzort", "4 Ulm"}}},
      {{{"n3", "C"}, {"ort", "Ulm"}}, {{"name", "C"}, {"plzort", ""}}},
  };
  for (auto [values, expected] : cases) {
    PrintRun run(values);
    EXPECT_EQ(
        BaseFixation2().exportAbsender(run.state, absenderPrefixes(), run.out, 2, "Von", felder),
        !expected.empty());
    if (!expected.empty()) expected["ueberschrift"] = "Von";
    EXPECT_EQ(absenderOf(run), expected);
  }
}

TEST(Absender, ReadsStructuredFieldsByTheKindOfName) {
  StrukturierteAbsenderFelder felder{
      .prefix = "_",
      .name = {"titel", "firma", "vor", "nach", "tel", "mail"},
      .domestic = {"str", "nr", "zus", "plz", "ort"},
      .foreign = {"astr", "anr", "azus", "aplz", "aort", "land"},
      .box = {.postalCode = "bplz", .town = "bort", .postBox = "box"}};
  const std::tuple<int, Texts, Texts> cases[] = {
      {0,
       {{"_nr", "7"}, {"_plz", "1"}, {"_ort", "Ulm"}, {"_aplz", "2"}, {"_tel", "5"}},
       {{"name", "Dr. Ida Roth"},
        {"strasseMitHausNr", "7"},
        {"plzort", "1 Ulm"},
        {"telefonnr", "Tel. 5"}}},
      {1,
       {{"_astr", "Weg"}, {"_aplz", "2"}, {"_aort", "Linz"}, {"_land", "AT"}, {"_box", "9"}},
       {{"name", "Roth"}, {"strasseMitHausNr", "Weg"}, {"plzort", "AT 2 Linz"}}},
      {2,
       {{"_firma", "AG"}, {"_box", "9"}, {"_bplz", "3"}, {"_bort", "Hof"}, {"_mail", "a@b"}},
       {{"name", "AG"},
        {"strasseMitHausNr", "Postfach"},
        {"plzort", "3 Hof"},
        {"email", "Mail a@b"}}},
      {3, {{"_box", "9"}}, {{"name", "Roth"}, {"strasseMitHausNr", "Postfach"}, {"plzort", "9"}}},
      {2, {}, {}},
      {5, {}, {}},
  };
  for (auto [kind, values, expected] : cases) {
    values.insert({{"_titel", "Dr."}, {"_vor", "Ida"}, {"_nach", "Roth"}});
    PrintRun run(values);
    felder.nameKind = static_cast<StrukturierteAbsenderFelder::NameKind>(kind);
    EXPECT_EQ(BaseFixation2().exportAbsenderStrukturiert(run.state, absenderPrefixes(), run.out, 2,
                                                         "Von", felder),
              !expected.empty());
    expected["ueberschrift"] = "Von";
    EXPECT_EQ(absenderOf(run), expected);
  }
}

TEST(Absender, ExportsSimpleFieldsAndNeedsTheService) {
  PrintRun run({{"name", "Roth"}, {"ort", "Ulm"}, {"tel", "5"}});
  const EinfacheAbsenderFelder felder{"name", "str", "plz", "ort", "tel", "mail"};
  host::RunState bare;
  BaseFixation2::exportAbsenderEinfach(bare, absenderPrefixes(), run.out, 1, "Von", felder);
  BaseFixation2::exportAbsenderEinfach(run.state, absenderPrefixes(), run.out, 2, "Von", felder);
  EXPECT_EQ(absenderOf(run), (Texts{{"ueberschrift", "Von"},
                                    {"name", "Roth"},
                                    {"strasseMitHausNr", ""},
                                    {"plzort", "Ulm"},
                                    {"telefonnr", "Tel. 5"}}));
  EXPECT_THAT(run.errors(),
              ElementsAre("Absender kann nicht exportiert werden, da kein Zugriff auf "
                          "Datenfeldservice!"));
}

TEST(ErklVorbereitung, ExportsTheHeadOfADeclaration) {
  PrintRun run({{"0100076", "1"}, {"tel", "0815"}}, {.datenart = "Tobrix",
                                                     .uebermittlungszeitpunkt = "20180131235959",
                                                     .herstellerId = "74931",
                                                     .vorschau = true});
  qel2::QELErklDaten& erklaerung = run.daten.erklaerung;
  erklaerung.setUnterfallart("21");
  erklaerung.setVorgang("01");
  erklaerung.setStNr("123");
  erklaerung.setID("456");
  erklaerung.setZeitraum("2017");
  erklaerung.setTeleNummer("A7K");
  erklaerung.setCopyright("(C)");
  erklaerung.setBescheid("nein");
  const Texts expected{{"export.meta.unterfallart", "21"},
                       {"export.meta.vorgang", "01"},
                       {"export.meta.telenummer", "A7K"},
                       {"export.meta.copyright", "(C)"},
                       {"export.meta.ausfertigungsdatum", "31.01.2018"},
                       {"export.meta.veranlagungszeitraum", "2017"},
                       {"export.meta.veranlagungszeitraum.kurzform", "17"},
                       {"export.schluesselbereich.herstellerid", "ID 74931"},
                       {"export.block103031.beschreibung", "lang"},
                       {"export.mitwirkung.aufbereiteteTelefonNr", "Tel. 0815"},
                       {"varnprint.output.filename", "2017Tobrix123_456_Preview.pdf"}};
  EXPECT_THAT(
      evaluate<ErklVorbereitung>(run, {{"1030_lang", "lang"},
                                       {"schluesselbereich.prefixFuerSteuerIds", "ID "},
                                       {"mitwirkung.telefon.feldid", "tel"},
                                       {"mitwirkung.telefon.prefixWennNumerisch", "Tel. "}}),
      IsSupersetOf(expected));
}

TEST(ErklVorbereitung, FillsInForWhatADeclarationLacks) {
  PrintRun run(Texts{{"tel", "08/15"}});
  run.daten.erklaerung.setZeitraum("7");
  run.out.setStringVariable("export.dokument.typ", "FZD");
  Texts out =
      evaluate<ErklVorbereitung>(run, {{"1030_kurz", "kurz"},
                                       {"mitwirkung.telefon.feldid", "tel"},
                                       {"mitwirkung.telefon.prefixWennNumerisch", "Tel. "}});
  EXPECT_THAT(out, IsSupersetOf(Texts{{"export.meta.veranlagungszeitraum.kurzform", ""},
                                      {"export.schluesselbereich.herstellerid", " "},
                                      {"export.block103031.beschreibung", "kurz"},
                                      {"export.mitwirkung.aufbereiteteTelefonNr.ende", "08/15"}}));
  EXPECT_THAT(out["export.meta.ausfertigungsdatum"],
              testing::MatchesRegex("[0-3][0-9]\\.[01][0-9]\\.2[0-9]{3}"));
  EXPECT_THAT(run.host.linesAt(LogLevel::kInfo), ElementsAre("Lokale Rechnerzeit ermitteln."));
}

TEST(ErklVorbereitung, ExportsNothingForABlockOfAnotherKind) {
  PrintRun run;
  run.daten.isDeclaration = false;
  EXPECT_THAT(evaluate<ErklVorbereitung>(run), IsEmpty());
  EXPECT_THAT(run.errors(), ElementsAre("Steuerfalldaten liegen in einem unbekannten Format vor"));
}

TEST(ErklVorbereitung, ChoosesTheDocumentType) {
  const std::string typ = "export.dokument.typ";
  const std::string zusatz = "export.block103031.beschreibung.zusatz";
  const std::string berater = "export.mitwirkung.berater";
  const RequestValues authenticated{.elektronischAuthentifiziert = true};
  for (const auto& [wert, year, options, expected] : Table<int, RequestValues, Texts>{
           {"1", 2017, authenticated, {{typ, "FZD"}, {zusatz, ""}, {berater, "B"}}},
           {"2", 2017, {}, {{typ, "FZD"}, {zusatz, ""}}},
           {"", 2017, authenticated, {{typ, "FZDoMStB"}, {zusatz, "Z"}}},
           {"", 2017, {}, {{typ, "KE"}, {zusatz, "Z"}}},
           {"1",
            2017,
            {.dokumenttypUnterdrueckt = true},
            {{typ, ""}, {zusatz, ""}, {berater, "B"}}},
           {"1", 2016, {}, {{typ, ""}, {berater, "B"}}}}) {
    PrintRun run(wert.empty() ? Texts() : Texts{{"4101901", wert}}, options);
    const Texts in{{"mitwirkung.berater", "B"}, {"block103031_beschreibung_zusatz", "Z"}};
    EXPECT_EQ(
        ErklVorbereitung::exportMitwirkung("4101901", year, run.daten, variablesOf(in), run.out),
        expected.at(typ));
    EXPECT_EQ(textsOf(run.out), expected);
    EXPECT_EQ(run.daten.kennzahlenUnterdrueckt, expected.at(typ).starts_with("FZD"));
  }
}

TEST(ErklVorbereitung, ShowsUnderWhatTheCaseIsFiled) {
  using Lines = std::vector<std::string>;
  const std::string notConverted =
      "Kann Steuernummer nicht in das laenderspezifische Format konvertieren";
  // The texts are those of the first page, its key area and the following pages.
  for (const auto& [art, nummer, hasService, texts, error] :
       Table<std::string, bool, Lines, std::string>{
           {"S", "12", true, Lines(3, "StNr 1/2"), ""},
           {"S", "123", true, Lines(3, "StNr 123"), notConverted},
           {"S", "12", false, Lines(3, "StNr 12"), notConverted},
           {"O", "ABC", true, {"OB folgt", " ", "OB ABC"}, ""},
           {"A", "12", true, Lines(3, "Aktenzeichen: 1-2"), ""},
           {"A", "123", true, {}, "convertToBescheidEWAz: "},
           {"A", "12", false, {}, "varn::print2::ErklVorbereitung::exportSteuernummerOder"},
           {"s", "12", true, {}, "Weder Steuernummer oder Einheitswert-Aktenzeichen noch"}}) {
    PrintRun run;
    run.finanzamtsdaten.steuernummern["12"] = " 1/2 ";
    run.finanzamtsdaten.aktenzeichen["12"] = "1-2";
    if (!hasService) run.daten.finanzamtsdaten = nullptr;
    run.daten.erklaerung.setOrdNrArt(art);
    run.daten.erklaerung.setStNr(nummer);
    run.daten.erklaerung.addWert(qel2::QELIdentifier("/Vorsatz/Aktenzeichen", {1, 1}), nummer);
    const Texts in{{"prefix.steuernummer", "StNr "},
                   {"prefix.ordnungsbegriff", "OB "},
                   {"ordnungsbegriff.text.stb_erste_seite_druck", "folgt"}};
    ErklVorbereitung::exportSteuernummerOderOrdnungsbegriff(run.daten, variablesOf(in), run.out);

    Lines exported;
    for (const auto& [name, text] : textsOf(run.out)) exported.push_back(text);
    EXPECT_EQ(exported, texts);
    if (error.empty()) {
      EXPECT_THAT(run.errors(), IsEmpty());
    } else {
      EXPECT_THAT(run.errors(), ElementsAre(testing::StartsWith(error)));
    }
  }
}

}  // namespace
}  // namespace varn::print2::businesslogic
