/*
 * Feeds stored field values to the formatters that the factory picks by field type, and checks
 * both halves of a result: the text to print and the kzWert beside it. The fixture's format()
 * enters the meta data under a path, wraps the value as a stored field and passes the year "2017",
 * on which the date tests rest. Tests steer it through state that lasts to the end of the test:
 * the variables, the fake print data and the printDaten pointer. What cannot be converted is
 * expected back unchanged.
 */
#include <gmock/gmock.h>

#include "comp/varnqel2/print/formatter/formatter_factory.h"
#include "support/print_run.h"
#include "support/table.h"

namespace varn::print2::businesslogic::formatter {

void PrintTo(const FormattedValue& value, std::ostream* out) {
  *out << value.text << " | " << value.kzWert;
}

namespace {

using test_support::PrintRun;
using test_support::Table;
using testing::ElementsAre;
using testing::IsEmpty;
using Meta = test_support::FakePrintDaten::Meta;

class Formatters : public testing::Test, protected PrintRun {
 protected:
  FormattedValue format(const Meta& meta, const std::string& value,
                        const std::string& path = "/F/1") {
    daten.meta[path] = meta;
    const qel2::QELIdentifier id(path, {1, 1});
    const host::StoredField stored(daten, {&id, value}, false);
    const Formatter& formatter = FormatterFactory::getInstance().getFormatter(meta.feldtyp);
    return formatter.format({stored, state, "2017", printDaten});
  }

  // Passed on by format() at the time of the call; a test sets it to null to see what the
  // formatters do without print data.
  const IPrintDaten* printDaten = &daten;
};

FormattedValue both(const std::string& text) {
  return {text, text};
}

TEST_F(Formatters, ShowNumbersTheGermanWay) {
  // A value without a point counts in the smallest unit: "7" with 2 places is padded to "0,07",
  // and "123456" becomes "1.234,56". One with its own point keeps its digits, so "765.5" gives
  // "765,5" and ".5" gives ",5". An empty value stays empty with 0 places but turns into "0,00"
  // with 2.
  for (const auto& [value, places, text] : Table<int, std::string>{{"1234567", 0, "1.234.567"},
                                                                   {"-123456", -1, "-123.456"},
                                                                   {"1.5", 0, "1,5"},
                                                                   {"", 0, ""},
                                                                   {"", 2, "0,00"},
                                                                   {"7", 2, "0,07"},
                                                                   {"12", 2, "0,12"},
                                                                   {"2017", 2, "20,17"},
                                                                   {"123456", 2, "1.234,56"},
                                                                   {"765.5", 2, "765,5"},
                                                                   {".5", 2, ",5"},
                                                                   {"-5", 2, "-0,05"},
                                                                   {"-12", 2, "-0,12"},
                                                                   {"-123", 2, "-1,23"}}) {
    for (const char* feldtyp : {"Zahl", "GeldBetragMitCent", "GeldBetragOhneCent"}) {
      EXPECT_EQ(format({.feldtyp = feldtyp, .nachkommastellen = places}, value), both(text));
    }
  }
  // Digits are taken from the right in pairs: "5" gives "05" behind an empty "00", and the leading
  // group goes without padding.
  EXPECT_EQ(format({"Zahl", "ha/a/m"}, "5"), both("0/00/05"));
  EXPECT_EQ(format({"Zahl", "ha/a/m"}, "123456"), both("12/34/56"));
  EXPECT_EQ(format({"Zahl", "JJJJ"}, "2017"), (FormattedValue{"2017", ""}));
}

TEST_F(Formatters, ShowADateByItsPatternAndLeaveOneThatIsTooShort) {
  // A missing year comes from the call, so "03" under "MM" prints as "03.2017", while "TTMM" gets
  // none. A value shorter than its pattern, such as "311" for "TTMM", is printed as it is. With
  // points in the pattern the kzWert is the value without them.
  for (const auto& [pattern, value, expected] : Table<std::string, FormattedValue>{
           {"MM", "03", both("03.2017")},
           {"TTMM", "3112", {"31.12.", ""}},
           {"TTMM", "311", {"311", ""}},
           {"TT.MM.", "31.12.", {"31.12.2017", "3112"}},
           {"JJJJMMTT", "20171231", {"31.12.2017", ""}},
           {"JJJJMMTT", "2017", {"2017", ""}},
           {"TT.MM.JJJJ", "01.02.2018", {"01.02.2018", "01022018"}}}) {
    EXPECT_EQ(format({"Datum", pattern}, value), expected);
  }
}

TEST_F(Formatters, ClipTheRangesOfSomeFieldsToTheYear) {
  // The printed text stays as entered; the kzWert is clipped to 2017 and written without years. A
  // start in 2016 becomes "0101", an end in 2018 becomes "3112", and a range wholly outside the
  // year yields "keinWert". With an unreadable date, spaces around the hyphen or a path that only
  // ends in such a number, the kzWert is just the digits of the value.
  for (const auto& [path, value, kzWert] : Table<std::string, std::string>{
           {"/F/0500703", "01.03.2016-31.05.2017", "01013105"},
           {"/F/0501903", "01.03.2017-31.05.2018", "01033112"},
           {"/F/0503903", "01.03.2016-31.05.2018", "01013112"},
           {"/F/0500703", "01.03.2016-31.12.2016", "keinWert"},
           {"/F/0500703", "01.03.2018-31.12.2018", "keinWert"},
           {"/F/0500703", "xx.xx.xxxx-31.05.2017", "31052017"},
           {"/F/0500703", "01.03.2016 - 31.05.2017", "0103201631052017"},
           {"/F/10500703", "01.03.2016-31.05.2017", "0103201631052017"}}) {
    EXPECT_EQ(format({"DatumBereich"}, value, path), (FormattedValue{value, kzWert}));
  }
}

TEST_F(Formatters, ShowFlagsByTheTextsOfThePageDescription) {
  EXPECT_EQ(format({"Ja"}, "X"), both("X"));
  EXPECT_EQ(format({"JaNein"}, "2"), both("2"));
  EXPECT_EQ(format({"JaNein"}, "true"), (FormattedValue{"Nein", "true"}));

  state.globals().setStringVariable("k_true_drucktext", "${wert} (ja)");
  state.globals().setStringVariable("k_false_drucktext", "nein: ${wert}");
  host::RunState::Frame locals(state);
  EXPECT_EQ(format({"Ja"}, "X"), (FormattedValue{"X (ja)", "X"}));
  // A value equal to jaWert counts as yes. The words "true" and "false" print as the fixed "Ja" or
  // "Nein"; the other values go through the two texts set above, with the value put in for
  // ${wert}.
  for (const auto& [jaWert, value, text] :
       Table<std::string, std::string>{{"1", "1", "1 (ja)"},
                                       {"1", "2", "nein: 2"},
                                       {"true", "true", "Ja"},
                                       {"true", "false", "Nein"}}) {
    locals.setStringVariable("jaWert", jaWert);
    EXPECT_EQ(format({"JaNein"}, value), (FormattedValue{text, value}));
  }
}

TEST_F(Formatters, ShowADisplayTextOnlyWhenTheFieldAsksForIt) {
  daten.oberflaechenwerte["23"] = "GmbH und Co. KG";
  host::RunState::Frame locals(state);
  EXPECT_EQ(format({"Enumeration"}, "23"), both("23"));
  // That the variable is set is enough here: even with "nein" the display text is printed.
  locals.setStringVariable("oberflaechenwertDrucken", "nein");
  EXPECT_EQ(format({"Enumeration"}, "23"), (FormattedValue{"GmbH und Co. KG", "23"}));
  // The display texts come through the print data, so without it the raw key is printed.
  printDaten = nullptr;
  EXPECT_EQ(format({"Enumeration"}, "23"), both("23"));
}

TEST_F(Formatters, ShowPredefinedTypesAsPeopleWriteThem) {
  finanzamtsdaten.steuernummern["9198011310010"] = "198/113/10010";
  finanzamtsdaten.aktenzeichen["123"] = "1/2/3";
  for (const auto& [feldtyp, value, expected] : Table<std::string, FormattedValue>{
           {"Steuernummer", "9198011310010", {"198/113/10010", "9198011310010"}},
           {"Steuernummer", "123", both("123")},
           {"EinheitswertAktenzeichen", "123", {"1/2/3", "123"}},
           {"EMail", "a@xn--mller-kva.de", {"a@müller.de", "a@xn--mller-kva.de"}},
           {"DATUM_TTMMJJ", "31.12.17", {"31.12.17", "311217"}},
           {"Länderkürzel", "DE", both("DE")},
           {"Bundessteuernummer", "9198011310010", both("9198011310010")},
           {"NichtAbgeschlosseneEnumeration", "1000", both("1000")}}) {
    EXPECT_EQ(format({feldtyp}, value), expected);
  }
  EXPECT_THAT(host.lines, IsEmpty());
}

TEST_F(Formatters, LeaveAndReportWhatTheyCannotConvert) {
  // Captures by reference, so the pointers set to null below take effect in the later calls. The
  // order of the calls matters, as nothing sets the pointers back.
  const auto expectUnchanged = [&](const std::string& feldtyp, const std::string& value) {
    EXPECT_EQ(format({feldtyp}, value), both(value));
  };
  expectUnchanged("zahl", "1000");
  expectUnchanged("EMail", "a@xn--e1afmkfd.ru");
  expectUnchanged("EMail", "a@xn--99999999999.de");
  expectUnchanged("EinheitswertAktenzeichen", "1");
  daten.finanzamtsdaten = nullptr;
  expectUnchanged("EinheitswertAktenzeichen", "1");
  expectUnchanged("Steuernummer", "1");
  printDaten = nullptr;
  expectUnchanged("EinheitswertAktenzeichen", "1");
  expectUnchanged("Steuernummer", "1");

  EXPECT_THAT(
      host.linesAt(LogLevel::kWarning),
      ElementsAre("VordefiniertFormatter: Die E-Mail-Addresse \"a@xn--e1afmkfd.ru\" in Feld "
                  "/F/1 wird nicht dekodiert gedruckt, weil die dekodierte Zeichenfolge "
                  "Zeichen ausserhalb von VDM-ZulZeich beinhaltet."));
  // The list is exact: the Steuernummer cases add nothing to it, and the two calls for an
  // EinheitswertAktenzeichen without the data add one line between them.
  EXPECT_THAT(
      errors(),
      ElementsAre("Unbekanntes Feldformat: zahl. Es wird das Feldformat 'String' verwendet.",
                  "VordefiniertFormatter: Dekodierung von E-Mail-Addresse "
                  "\"a@xn--99999999999.de\" in Feld /F/1 fehlgeschlagen.",
                  "VordefiniertFormatter: convertToBescheidEWAz fehlgeschlagen bei Feld /F/1",
                  "VordefiniertFormatter: convertToBescheidEWAz konnte nicht aufgerufen werden"));
}

}  // namespace
}  // namespace varn::print2::businesslogic::formatter
