/*
 * Attendants receive callbacks as a print run walks through forms, blocks and fields, and publish
 * variables that a layout pattern then expands. The tests drive those callbacks by hand, in the
 * order of a walk, and compare the expanded text. Values pass between callbacks through the run
 * state's nested frames and its globals, so which frame is open at each call matters. The last
 * tests check how codes are turned into names.
 */
#include <gmock/gmock.h>

#include "comp/varnqel2/print/attendants/iterator_attendants.h"
#include "comp/varnqel2/print/attendants/property_publisher_attendant.h"
#include "support/print_run.h"
#include "support/table.h"
#include "varnapi/print2/variable_names.h"

namespace varn::print2 {
namespace {

using Frame = host::RunState::Frame;
using test_support::PrintRun;
using test_support::Table;
using test_support::Texts;
using testing::ElementsAre;
using testing::IsEmpty;

// Plays both the form instance and its template by returning itself; its descriptor is what
// ${vordruck.name} shows.
struct Form final : FormatTemplateInstanceAbstract, FormatTemplateAbstract {
  const FormatTemplateAbstract& getTemplate() const override { return *this; }
  std::string getDescriptor() const override { return "GewSt1D"; }
};

/// What a layout makes of `pattern` while the field is printed.
std::string show(IteratorAttendant& attendant, PrintRun& run, const DataField& field,
                 std::string_view pattern) {
  // Gives the field a local scope that lasts through afterFeld; with no frame open, a missing
  // scope is reported as an error.
  const Frame frame(run.state);
  attendant.onFeld(run.state, Form(), field);
  std::string shown = run.state.expand(pattern);
  attendant.afterFeld(run.state, Form(), field);
  return shown;
}

TEST(PropertyPublisherAttendant, PublishesUnderTheNamesOfItsMode) {
  const std::string pattern =
      "${wert} ${wertlaenge} ${index2}|${feld.wert} ${feld.wert.laenge} ${feld.index.2}";
  // Names the mode does not publish expand to nothing, leaving just the two blanks of the pattern.
  // The length of "Köln" is 4, counted in characters, not UTF-8 bytes.
  for (const auto& [modus, shown] :
       Table<std::string>{{"mapping", "  |Köln 4 1"}, {"DURCHREICHEN", "Köln 4 1|  "}}) {
    PrintRun run(Texts{{"1", "Köln"}});
    run.daten.meta["/F/1"] = {"Zahl", "JJJJ", 0, "26", "53"};
    PropertyPublisherAttendant attendant;
    attendant.setConfigVariables(test_support::variablesOf({{"exportModus", modus}}));
    attendant.configure();
    EXPECT_EQ(show(attendant, run, run.field("1", true), pattern), shown);
    EXPECT_THAT(run.host.lines, IsEmpty());
    EXPECT_EQ(attendant.mapPropertyName("fremd").has_value(), modus != "mapping");
  }
}

TEST(ErklIteratorAttendant, GivesTheLayoutsEachFieldAndRemembersItsSachbereich) {
  PrintRun run({{"betrag", "1234567"}, {"name", "Roth"}, {"monat", "03"}});
  run.daten.meta["/F/betrag"] = {"GeldBetragOhneCent", "", 0, "26", "53"};
  run.daten.meta["/F/monat"] = {"Datum", "MM"};
  run.state.globals().setStringVariable("export.meta.veranlagungszeitraum", "2017");
  ErklIteratorAttendant attendant;
  const std::string pattern = "${feld.wert}|${feld.sbkey}|${feld.sb}|${feld.kz}|${feld.kzwert}|${" +
                              getContext_KEY_LETZTER_SB() + '}';
  // The last column is the Sachbereich remembered from earlier fields, so it is empty here and 26
  // for the next field. Fields without a Sachbereich leave it alone, which is why "monat" still
  // sees 26. The calls must share one attendant and one run, in this order.
  EXPECT_EQ(show(attendant, run, run.field("betrag"), pattern), "1.234.567|99|26|53|1.234.567|");
  EXPECT_EQ(show(attendant, run, run.field("name"), pattern), "Roth|99||||26");
  EXPECT_EQ(show(attendant, run, run.field("monat"), pattern), "03.2017|99||||26");
}

TEST(BasicIteratorAttendant, TellsWhereTheWalkStandsAndSpacesEachFirstField) {
  PrintRun run(Texts{{"1", "a"}});
  BasicIteratorAttendant attendant;
  const auto space = [&] { return show(attendant, run, run.field("1"), "${haru.platzDavor}"); };
  const Frame block(run.state, Frame::Kind::kBlock);
  attendant.onUntersachbereichBegin(run.state, Form(), 7);
  attendant.onVordruckBegin(run.state, Form(), 2);
  attendant.onBlockBegin(run.state);
  // Only the first field after a block begins gets the space: 5 while the global variable is
  // unset, 8 once it is set. A repeated block starts the count anew.
  EXPECT_EQ(space(), "5");
  EXPECT_EQ(space(), "");

  run.state.globals().setStringVariable("layout.pdf.zeilenabstand.erstesFeldImBlock", "8");
  const Frame row(run.state, Frame::Kind::kBlock);
  attendant.onMehrfachblockBegin(run.state, Form(), 3);
  EXPECT_EQ(space(), "8");
  EXPECT_EQ(space(), "");
  EXPECT_EQ(run.state.expand("${vordruck.name} ${vordrucknr} ${untersachbereich.aktuellerUSB} "
                             "${mzibereich.aktuellerMZI}"),
            "GewSt1D 2 7 3");
}

TEST(BasicIteratorAttendant, ReportsWhatARunLacksAndGoesOn) {
  PrintRun run(Texts{{"1", "1000"}});
  run.daten.meta["/F/1"] = {"Zahl"};
  // Has neither a frame nor a DataSetService, yet each call returns and the value is still
  // formatted as 1.000. The messages are compared in order, so the order of the three calls
  // matters.
  host::RunState bare;
  BasicIteratorAttendant attendant;
  attendant.onFeld(bare, Form(), run.field("1"));
  PropertyPublisherAttendant().onFeld(bare, Form(), run.field("1"));
  EXPECT_EQ(attendant.formatFeldwert(bare, run.field("1")).text, "1.000");
  EXPECT_THAT(
      run.errors(),
      ElementsAre("Kein lokaler Gueltigkeitsbereich fuer Variablen verfuegbar - Abbruch",
                  "Kann auf den Variablenspeicher mit Gueltigkeitsbereich 2 nicht zugreifen "
                  "- wird ignoriert!",
                  "Kann Service DataSetService zum Zugriff auf VarnData nicht auffinden - "
                  "wird ignoriert",
                  "DataSetService nicht gefunden - wird ignoriert"));
  // Without the service the result is empty, not "Schlüssel unbekannt". It runs after the
  // comparison above, so nothing it reports is counted there.
  EXPECT_EQ(attendant.getReligionText(bare, run.field("1"), 2017), "");
}

TEST(BasicIteratorAttendant, NamesLegalForms) {
  // Keys must match exactly: " 35 " is not trimmed and "3a" is not read as a number.
  for (const auto& [key, text] : Table<std::string>{{"35", "Gesellschaft mit beschränkter Haftung"},
                                                    {"99", "Sonstige ausländische Rechtsform"},
                                                    {"38", "Schlüssel unbekannt"},
                                                    {"3a", "Schlüssel unbekannt"},
                                                    {" 35 ", "Schlüssel unbekannt"}}) {
    const PrintRun run(Texts{{"1", key}});
    EXPECT_EQ(BasicIteratorAttendant().getRechtsformText(run.field("1")), text);
  }
}

TEST(BasicIteratorAttendant, NamesReligionsAsTheYearDoes) {
  // Key 06 is known up to 2011 and key 24 from 2006. Key 10 can take its text from a companion
  // field: 0100410 reads 0100430 and 0101021 reads 0101041. 0100409 stays "Sonstige" even though
  // 0100429 holds "W", so the companion cannot be derived by adding 20 to any number.
  for (const auto& [number, key, year, text] :
       Table<std::string, int, std::string>{{"0100402", "06", 2011, "evangelisch-uniert"},
                                            {"0100402", "06", 2012, "Schlüssel unbekannt"},
                                            {"0100402", "24", 2005, "Schlüssel unbekannt"},
                                            {"0100402", "24", 2006, "jüdische Gemeinde Hamburg"},
                                            {"0100402", "3", 2017, "Schlüssel unbekannt"},
                                            {"0100410", "10", 2017, "X"},
                                            {"0101021", "10", 2017, "Y"},
                                            {"0100402", "10", 2011, "sonstige"},
                                            {"0100409", "10", 2017, "Sonstige"}}) {
    PrintRun run({{number, key}, {"0100429", "W"}, {"0100430", "X"}, {"0101041", "Y"}});
    EXPECT_EQ(BasicIteratorAttendant().getReligionText(run.state, run.field(number), year), text);
  }
}

}  // namespace
}  // namespace varn::print2
