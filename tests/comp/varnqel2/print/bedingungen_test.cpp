#include "comp/varnqel2/print/expressions/bedingungen.h"

#include <gmock/gmock.h>

#include "support/print_run.h"
#include "support/table.h"
#include "varnapi/print2/variable_names.h"

namespace varn::print2 {
namespace {

using test_support::PrintRun;
using test_support::Table;
using test_support::Texts;

/// "1" or "0" for each condition.
template <class... Bedingungen>
std::string answers(FormatState& state) {
  return {(Bedingungen().evaluate(state) ? '1' : '0')...};
}

std::string fieldAnswers(FormatState& state) {
  return answers<Bedingung_hatKennzahl_istSachbereichswechsel,
                 Bedingung_hatKennzahl_keinSachbereichswechsel, Bedingung_hatMZI_1,
                 Bedingung_hatMZI_1_istSachbereichswechsel>(state);
}

std::string usbAnswers(FormatState& state) {
  return answers<Bedingung_hatUSB, Bedingung_hatUSB_hatKennzahl,
                 Bedingung_hatUSB_hatMZI_1_istSachbereichswechsel>(state);
}

TEST(Bedingungen, JudgeTheCurrentField) {
  struct Case {
    std::string expected;
    std::string kennzahl = "70";
    std::string sachbereich = "27";
    std::string last = "26";
    int usb = 4;
    /// 0 outside a repetition.
    int row = 1;
    std::string typ = "KE";
  };
  for (const Case& c : std::vector<Case>{{"1011 111"},
                                         {.expected = "1011 111", .last = ""},
                                         {.expected = "0110 110", .last = "27"},
                                         {.expected = "0110 110", .sachbereich = ""},
                                         {.expected = "0011 101", .kennzahl = ""},
                                         {.expected = "1000 110", .row = 2},
                                         {.expected = "1000 110", .row = 0},
                                         {.expected = "1011 000", .usb = qel2::kNoUsb},
                                         {.expected = "1011 000", .typ = "FZDoMStB"}}) {
    PrintRun run;
    run.daten.meta["/F/1"] = {.sachbereich = c.sachbereich, .kennzahl = c.kennzahl};
    run.state.globals().setStringVariable("export.dokument.typ", c.typ);
    if (!c.last.empty()) run.state.globals().setStringVariable(getContext_KEY_LETZTER_SB(), c.last);
    const qel2::QELIdentifier id("/F/1", {1, std::max(c.row, 1)}, c.usb);
    const host::StoredField field(run.daten, {&id, "x"}, c.row != 0);
    run.data->setCurrentDataField(&field);
    EXPECT_EQ(fieldAnswers(run.state) + ' ' + usbAnswers(run.state), c.expected);
  }
}

TEST(Bedingungen, OnAUsbThrowBetweenFields) {
  PrintRun run;
  EXPECT_EQ(fieldAnswers(run.state), "0000");
  EXPECT_THROW(Bedingung_hatUSB().evaluate(run.state), IllegalStateException);
  run.state.globals().setStringVariable("export.dokument.typ", "FZD");
  EXPECT_FALSE(Bedingung_hatUSB().evaluate(run.state));
  EXPECT_THROW(Bedingung_hatUSB_hatKennzahl().evaluate(run.state), IllegalStateException);
  EXPECT_THROW(Bedingung_hatUSB_hatMZI_1_istSachbereichswechsel().evaluate(run.state),
               IllegalStateException);
}

TEST(Bedingungen, KnowWhatIsNotMeantForTheTaxOffice) {
  for (const auto& [modus, typ, mode, signiert, expected, complains] :
       Table<std::string, PrintMode, std::string, bool, bool>{
           {"client", "KE", PrintMode::kPreview, "nein", true, false},
           {"client", "KE", PrintMode::kLive, "nein", false, false},
           {"client", "FZDoMStB", PrintMode::kLive, "ja", true, false},
           {"client", "FZD", PrintMode::kPreview, "ja", false, false},
           {"server", "KE", PrintMode::kPreview, "ja", false, false},
           {"unbekannt", "KE", PrintMode::kDebug, "nein", true, true},
           {"client", "KE", PrintMode::kLive, "", false, true}}) {
    PrintRun run;
    VariableStore& globals = run.state.globals();
    globals.setStringVariable("export.varnprint.betriebsmodus", modus);
    globals.setStringVariable("export.dokument.typ", typ);
    globals.setIntVariable(getVARNPRINT2_CONTEXT_PRINT_MODE(), static_cast<int>(mode));
    if (!signiert.empty()) globals.setStringVariable("export.steuerfall.istSigniert", signiert);
    EXPECT_EQ(Bedingung_nichtFuerFABestimmt().evaluate(run.state), expected) << modus << ' ' << typ;
    EXPECT_EQ(!run.errors().empty(), complains);
  }
}

TEST(Bedingungen, KnowWhatWasSentAuthenticated) {
  const std::string datum = "export.meta.datenuebermittlung.datum";
  const std::string signiert = "export.steuerfall.istSigniert";
  const std::pair<Texts, bool> cases[] = {{{{datum, ""}, {signiert, "ja"}}, true},
                                          {{{datum, "31.01.2018"}, {signiert, "nein"}}, false},
                                          {{{signiert, "ja"}}, false}};
  for (const auto& [globals, expected] : cases) {
    PrintRun run;
    run.state.globals().setVariables(test_support::variablesOf(globals));
    EXPECT_EQ(Bedingung_mitSendAuthVersendet().evaluate(run.state), expected);
  }
}

TEST(Bedingungen, KnowTheSpecialDocumentTypes) {
  for (const auto& [typ, negiert, expected] : Table<std::string, bool>{{"FZD", "", true},
                                                                       {"FZDoMStB", "1", true},
                                                                       {"KEeU", "ja", false},
                                                                       {"KE", "nein", false},
                                                                       {"KE", "Ja", true}}) {
    host::RunState state;
    state.globals().setStringVariable("export.dokument.typ", typ);
    Bedingung_istFZDoderKEeU bedingung;
    bedingung.setParameters({{"negiert", negiert}});
    EXPECT_EQ(bedingung.evaluate(state), expected) << typ;
  }
}

TEST(Bedingungen, AreFalseInARunThatLacksSomething) {
  test_support::FakeHost host;
  test_support::StateWithoutVariables state;
  EXPECT_EQ(fieldAnswers(state) + usbAnswers(state), "0000000");
  EXPECT_EQ(host.linesAt(LogLevel::kError),
            std::vector<std::string>(7,
                                     "Kann Service DataSetService zum Zugriff auf VarnData nicht "
                                     "auffinden - Bedingung wird ignoriert"));

  host.lines.clear();
  Bedingung_istFZDoderKEeU negated;
  negated.setParameters({{"negiert", "ja"}});
  EXPECT_FALSE(negated.evaluate(state));
  EXPECT_EQ((answers<Bedingung_nichtFuerFABestimmt, Bedingung_mitSendAuthVersendet>(state)), "00");
  EXPECT_EQ(host.linesAt(LogLevel::kError),
            std::vector<std::string>(3,
                                     "Kann auf den Variablenspeciher mit Gueltigkeitsbereich 1 "
                                     "nicht zugreifen - Bedingung wird ignoriert!"));
}

}  // namespace
}  // namespace varn::print2
