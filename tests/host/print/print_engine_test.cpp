/*
 * Prints whole page descriptions through PrintEngine and reads the PDF back as the text of its
 * pages. The helpers fill the markers of kTemplate, the fixture registers the print classes and
 * runs the engine, and those classes turn each callback into variables or a condition, so the
 * printed text shows which hook ran and with which numbers. Values come from daten_ and log lines
 * land in host_; both last for a whole test, over several prints. The tests of failure compare the
 * result code, the logged error and what is left in the target file.
 */
#include "print/print_engine.h"

#include <memory>
#include <regex>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/text.h"
#include "print/pdf_canvas.h"
#include "support/fake_host.h"
#include "support/fake_print_daten.h"
#include "support/fanning_out.h"
#include "support/pdf_reader.h"
#include "support/temp_directory.h"
#include "support/xerces.h"
#include "util/text.h"
#include "varnapi/print2/fixation.h"
#include "varnapi/print2/iterator_attendant.h"
#include "varnapi/print2/predicate.h"
#include "varnapi/print2/print_exception.h"

namespace varn::host {
namespace {

using print2::FormatState;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using Scope = FormatState::variable_scope_t;

// The component list names first before second, though they are declared the other way round. Both
// set the variable "value", and no expected text contains "overwritten ", so second has to run
// last. The three XML comments inside are the markers that pageDescription fills.
constexpr std::string_view kTemplate = R"(<?xml version="1.0" encoding="UTF-8"?>
<varnprint>
  <registrierklasse elementname="T" klassenname="XMLHaruDruckText"/>
  <registrierklasse elementname="Z" klassenname="XMLHaruZeile"/>
  <konfigurationen>
    <konfiguration name="swhersteller">
      <komponente name="FormatTemplateRenderer" klassenname="FormatTemplateRendererIndexed">
        <variable varname="benutzeKomponenten" varstringwert="first, second"/>
      </komponente>
      <komponente name="second" klassenname="Attendant"/>
      <komponente name="first" klassenname="Attendant">
        <variable varname="mark" varstringwert="overwritten "/>
      </komponente>
    </konfiguration>
    <konfiguration name="server">
      <komponente name="FormatTemplateRenderer" klassenname="FormatTemplateRendererIndexed"/>
    </konfiguration>
  </konfigurationen>
  <fixierungen>
    <fixierungsklasse klassenname="Fixation" exportvariablen="forgotten">
      <variable varname="name" varstringwert="world"/>
    </fixierungsklasse>
    <globalevariablen><variable varname="k" varstringwert="${k}"/></globalevariablen>
    <!--ausgabe-->
  </fixierungen>
  <laufdaten><!--laufdaten--></laufdaten>
  <formatvorlagen>
    <vorlage id="value"><T>${value}</T></vorlage>
    <!--vorlagen-->
  </formatvorlagen>
</varnprint>)";

// Sets greeting, which exportvariablen does not list, and never sets forgotten, which it does
// list: the first must still reach the templates, the second must give a warning.
class Fixation final : public print2::FormatFixationExternalClass {
  void evaluate(FormatState& /*state*/, std::span<const std::string> /*exportNames*/,
                const print2::SimplyTypedMap& in, print2::SimplyTypedMap& out) override {
    out.setStringVariable("greeting", "hello " + in.getStringVariable("name").value());
  }
  void finalize() override {}
};

/// Turns each hook into variables.
class Attendant final : public print2::IteratorAttendant {
  // The result is dereferenced unchecked, so a hook may use this only while a local frame is open;
  // RunState answers nullptr for the local scope without one.
  static print2::VariableStore& local(FormatState& state) {
    return *state.getVariables(Scope::kLocal);
  }

  // The component second has no mark and falls back to the empty prefix.
  void configure() override { mark_ = getConfigVariables().getStringVariable("mark").value_or(""); }
  // A value without a sub-area arrives with usb -2, as the output "B1 usb=-2" shows.
  void onUntersachbereichBegin(FormatState& state, const Instance& /*element*/, int usb) override {
    local(state).setIntVariable("usb", usb);
  }
  // Form B with running number 2 becomes "B2".
  void onVordruckBegin(FormatState& state, const Instance& form, int lfdNr) override {
    local(state).setVariable("form", form.getTemplate().getDescriptor() + std::to_string(lfdNr));
  }
  // A plain block sets block and a repeated one sets row, so a template that names both shows
  // which kind surrounds it.
  void onBlockBegin(FormatState& state) override { local(state).setVariable("block", "block"); }
  void onMehrfachblockBegin(FormatState& state, const Instance& /*element*/, int mzi) override {
    local(state).setIntVariable("row", mzi);
  }
  // The value "throw" stands for a print class that fails in the middle of a run; other values
  // become the local variable that templates print.
  void onFeld(FormatState& state, const Instance& /*element*/,
              const print2::DataField& field) override {
    if (field.getValue() == "throw") throw print2::PrintException("refused", "attendant", 1);
    local(state).setVariable("value", mark_ + field.getValue());
  }
  // Written to the global scope because the next field has a frame of its own and could not see a
  // local variable of this one.
  void afterFeld(FormatState& state, const Instance& /*element*/,
                 const print2::DataField& field) override {
    state.getVariables(Scope::kGlobal)->setVariable("previous", field.getValue());
  }

  std::string mark_;
};

// Holds while the current data field carries an mzi, that is, lies in a repeated row. The null
// check covers a state that has no current data field.
class InRepetition final : public print2::formatting::finder::FormatConditionalAssignmentPredicate {
  bool evaluate(FormatState& state) const override {
    const auto* field = print2::DataSetServiceVarnDataImpl::find(state)->getCurrentDataField();
    return getParameter("always") || (field != nullptr && field->hasMzi());
  }
};

// Hands the caller a new T at each call, so no state passes from one instance to the next. T needs
// a default constructor and BaseObject as a base.
template <typename T>
class Allocator final : public print2::ObjectAllocatorBase {
  std::unique_ptr<print2::BaseObject> createInstance() const override {
    return std::make_unique<T>();
  }
};

// An argument left out just removes its marker. The replacements run one after the other over the
// whole text, so a later marker inside an earlier argument would be filled as well.
std::string pageDescription(const std::string& laufdaten, const std::string& vorlagen = {},
                            const std::string& ausgabe = {}) {
  std::string text = base::replaceAll(kTemplate, "<!--laufdaten-->", laufdaten);
  text = base::replaceAll(text, "<!--vorlagen-->", vorlagen);
  return base::replaceAll(text, "<!--ausgabe-->", ausgabe);
}

/// A page description that prints one layout.
std::string showing(const std::string& layout) {
  // Static content depends on no data value, so the layout prints even with daten_ empty.
  return pageDescription("<statischerinhalt vorlageRef='it'/>",
                         "<vorlage id='it'>" + layout + "</vorlage>");
}

/// A page description that prints the layout "l0", with the text variable "x" = "x".
std::string printingL0(const std::string& layouts) {
  // This only refers to l0; the layouts passed in must define it.
  return pageDescription(
      "<statischerinhalt vorlageRef='l0'><textvariable varname='x' varstringwert='x'/>"
      "</statischerinhalt>",
      layouts);
}

// The alternative without a condition stands first, yet "yes" is printed when the condition of the
// second holds: the unconditional one is merely the fallback. The attributes go into the XML
// unchanged, so the caller supplies quotes and escapes.
std::string choice(const std::string& attributes) {
  return "<bedingtevorlage id='choice'><alternativen>"
         "<alternative><vorlage><T>no</T></vorlage></alternative>"
         "<alternative><bedingung " +
         attributes +
         "/><vorlage><T>yes</T></vorlage></alternative></alternativen></bedingtevorlage>";
}

class PrintEngineTest : public testing::Test {
 protected:
  PrintEngineTest() {
    classes_.registerClass("Fixation", std::make_unique<Allocator<Fixation>>());
    classes_.registerClass("Attendant", std::make_unique<Allocator<Attendant>>());
    classes_.registerClass("InRepetition", std::make_unique<Allocator<InRepetition>>());
    // The engine gets the name with backslashes while print() reads file_ with slashes, so each
    // successful print also shows that the name was converted.
    daten_.pdfFileName = base::replaceAll(file_, "/", "\\");
  }

  // Builds a new engine for each call; only the host, the data and the class factory are shared
  // between calls.
  ResultCode createPdf(const std::string& description, PrintSettings settings = {},
                       RequestValues options = {}) {
    return PrintEngine(host_, settings)
        .createPdf(Request({}, std::move(options)), daten_, classes_, {}, description, false,
                   false);
  }

  // Uses EXPECT because an ASSERT macro cannot return from a function with a result. After a
  // failed print the file is therefore still read.
  std::vector<std::string> print(const std::string& description, PrintSettings settings = {},
                                 RequestValues options = {}) {
    EXPECT_EQ(createPdf(description, settings, std::move(options)), ResultCode::kOk)
        << testing::PrintToString(host_.lines);
    return test_support::readPdfPages(file_);
  }

  test_support::FakeHost host_;
  test_support::FakePrintDaten daten_;
  test_support::TempDirectory directory_;
  // Members are initialised in the order of declaration, so directory_ must stay above file_.
  std::string file_ = directory_.file("out.pdf");
  print2::ObjectFactory classes_;
};

TEST_F(PrintEngineTest, MakesModesConstantsAndAllThatAFixationExportsGlobal) {
  const std::string description =
      showing("<T>${greeting} ${k} ${varn.betriebsmodus} ${varn.print.druckmodus}</T>");

  // The value of k is itself the text ${k} and comes out as such: what a reference yields is not
  // expanded again.
  EXPECT_THAT(print(description), ElementsAre("hello world ${k} 2 2\n"));
  // Checked before the further prints, since their log lines would join these and exactly one
  // warning is expected.
  EXPECT_THAT(host_.linesAt(LogLevel::kWarning), ElementsAre(HasSubstr("forgotten")));
  EXPECT_THAT(print(description, {}, {.vorschau = true}), ElementsAre(EndsWith(" 2 1\n")));
  EXPECT_THAT(print(description, {OperatingMode::kServer, true}), ElementsAre(EndsWith(" 1 3\n")));
}

TEST_F(PrintEngineTest, RepeatsEachElementForTheValuesThatArePresent) {
  // The values are added out of order but come out by sub-area: none, then 9, then 10. The empty
  // value in sub-area 11 counts as absent and opens nothing.
  daten_.add("/B/name", "ten", {.usb = 10});
  daten_.add("/B/name", "nine-b", {.usb = 9, .lfdNr = 2});
  daten_.add("/B/name", "none");
  daten_.add("/B/name", "", {.usb = 11});
  // Values without lfdNr belong to B1, while nine-b opens B2. y1 names no row and prints as row 1,
  // row 2 has no value and is left out, and row 3 holds both x3 and y3.
  daten_.add("/B/x", "x3", {.usb = 9, .row = 3});
  daten_.add("/B/y", "y1", {.usb = 9});
  daten_.add("/B/y", "y3", {.usb = 9, .row = 3});

  // The first block has a heading but only an absent field, so not even the heading appears. The
  // static text for row 3 shows up only in sub-area 9, where data make that row exist. ${label} is
  // set once by the attribute label and once by a textvariable.
  const std::string laufdaten = R"(
    <block vorlageRef='heading'><feld id='/A/absent' vorlageRef='field'/></block>
    <untersachbereich><vordruck name='B' vorlageRef='heading'>
      <block><feld id='/B/name' vorlageRef='field' label='name'/></block>
      <mehrfachblock>
        <statischerinhaltmzi><index wert='3' vorlageRef='value'>
          <textvariable varname='value' varstringwert='third row'/>
        </index></statischerinhaltmzi>
        <feld id='/B/x' vorlageRef='choice'/>
        <feld id='/B/y' vorlageRef='field'>
          <textvariable varname='label' varstringwert='y'/>
        </feld>
      </mehrfachblock>
    </vordruck></untersachbereich>
    <vordruck name='End' vorlageRef='heading'><statischerinhalt vorlageRef='choice'/></vordruck>)";
  // Variables that are not set expand to nothing, so ${block}${row} gives "block" in a plain block
  // and just the number, such as 3, in a repeated one.
  const std::string vorlagen = R"(
    <vorlage id='heading'><T>${form} usb=${usb}</T></vorlage>
    <vorlage id='field'><T>${label}: ${value} in ${block}${row} after ${previous}.</T></vorlage>)";

  // The text "after x3" shows that afterFeld ran for x, although its template prints no value. The
  // form End lies outside the sub-areas, so usb is gone again there, and without a repeated field
  // its choice falls back to "no".
  EXPECT_THAT(print(pageDescription(laufdaten, vorlagen + choice("auswerten='InRepetition'"))),
              ElementsAre("B1 usb=-2\n"
                          "name: none in block after .\n"
                          "B1 usb=9\n"
                          "y: y1 in 1 after none.\n"
                          "third row\n"
                          "yes\n"
                          "y: y3 in 3 after x3.\n"
                          "B2 usb=9\n"
                          "name: nine-b in block after y3.\n"
                          "B1 usb=10\n"
                          "name: ten in block after nine-b.\n"
                          "End1 usb=\n"
                          "no\n"));
}

TEST_F(PrintEngineTest, PrintsValuesWhereTheTemplateExpectsNoRepetition) {
  // One value has a row and the other a sub-area, but the template has neither mehrfachblock nor
  // untersachbereich. Both must be printed rather than dropped.
  daten_.add("/A/f", "row", {.row = 2});
  daten_.add("/A/f", "sub-area", {.usb = 4});
  EXPECT_THAT(print(pageDescription("<vordruck><feld id='/A/f' vorlageRef='value'/></vordruck>")),
              ElementsAre("row\nsub-area\n"));
}

TEST_F(PrintEngineTest, ChoosesAlternativesByCondition) {
  // Each text begins with the quoted class name for auswerten. Comparison is by number: the mode 2
  // is less than 10, while as text "2" would sort after "10". An unknown reference expands to
  // nothing, which is no number, so even != does not hold. The < has to be written as &lt; inside
  // an XML attribute.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"'Bedingung_istGesetzt' varname='greeting'", true},
      {"'Bedingung_istGesetzt' varname='unknown'", false},
      {"'Bedingung_istGesetzt' varname='unknown' negiert='ja'", true},
      {"'Bedingung_istWahr' varname='varn.print.druckmodus'", true},
      {"'Bedingung_istWahr' varname='greeting'", false},
      {"'Bedingung_variablenWert' varname='greeting' varstringwert='hello world'", true},
      {"'Bedingung_variablenWert' varname='greeting' varstringwert='hello'", false},
      {"'Bedingung_arithmetisch' wert1='${varn.betriebsmodus}' operation='&lt;' wert2='10'", true},
      {"'Bedingung_arithmetisch' wert1='2' operation='>' wert2='2'", false},
      {"'Bedingung_arithmetisch' wert1='2' operation='>=' wert2='2'", true},
      {"'Bedingung_arithmetisch' wert1='-1' operation='==' wert2='1'", false},
      {"'Bedingung_arithmetisch' wert1='${unknown}' operation='!=' wert2='1'", false},
      {"'InRepetition' always='' negiert='ja'", true},
  };
  for (const auto& [condition, holds] : cases) {
    // The preview option makes varn.print.druckmodus 1, which the Bedingung_istWahr case relies
    // on.
    EXPECT_THAT(print(showing(choice("auswerten=" + condition)), {}, {.vorschau = true}),
                ElementsAre(holds ? "yes\n" : "no\n"))
        << condition;
  }
}

TEST_F(PrintEngineTest, ShowsLatin9AndAQuestionMarkForTheRest) {
  // Latin-9 has ó but neither Ł nor ź, so "Łódź" becomes "?ód?", one mark for each character
  // rather than for each byte. Parentheses and the backslash have a meaning of their own in PDF
  // strings and must come through as plain text.
  EXPECT_THAT(print(showing("<T>ÄÖÜäöüß § 5 € ŒœŠšŽžŸ (a\\b) Łódź</T>")),
              ElementsAre("ÄÖÜäöüß § 5 € ŒœŠšŽžŸ (a\\b) ?ód?\n"));
}

// At size 10 a digit takes 5.56 points, so ten take 55.6 and an eleventh would need 61.2. A blank
// wins over a later hyphen: "1234 (5-)6789" breaks before the parenthesis, though "1234 (5-" would
// fit.
TEST_F(PrintEngineTest, BreaksLinesAtBlanksThenHyphensThenAnywhere) {
  // A digit of Helvetica is 0.556 em wide: ten of them fit between the insets of this cell.
  const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
      {"", "1234 5678 9012", "1234 5678\n9012\n"},
      {"", "123456-789012", "123456-\n789012\n"},
      {"", "123456 -789012", "123456\n-789012\n"},
      {"", "1234 (5-)6789", "1234\n(5-)6789\n"},
      {"", "123456 § 789", "123456\n§ 789\n"},
      {"", "1234567890123", "1234567890\n123\n"},
      {"zeilen='1'", "1234567890", "1234567890\n"},
      {"zeilen='2'", "1234567890 1234567890 1", "1234567890\n12345678...\n"},
  };
  // With zeilen the last line allowed makes room for the dots: eight digits and three dots take
  // 44.5 + 8.3 = 52.8 points, a ninth digit would make it 58.4. A text that fits exactly gets no
  // dots.
  for (const auto& [attribute, text, lines] : cases) {
    EXPECT_THAT(print(showing("<T breite='64' groesse='10' " + attribute + ">" + text + "</T>")),
                ElementsAre(lines));
  }
}

TEST_F(PrintEngineTest, KeepsATextOfSeveralPagesWholeAndWithinTheMargins) {
  std::string text;
  // The pieces 30 to 50 of each hundred, and likewise 80 to 100, follow each other without a
  // blank. Such a run is far longer than a line and must be split inside, where the multi-byte
  // characters have to stay whole.
  for (int i = 0; i < 700; ++i) text += "Œ€WÄß§" + std::to_string(i) + (i % 50 < 30 ? " " : "");
  daten_.add("/A/f", text + "\nend");

  const std::vector<std::string> pages =
      print(pageDescription("<feld id='/A/f' vorlageRef='row'/>",
                            "<vorlage id='row'><Z><T breite='200'/><T fett='ja' "
                            "groesse='12'>${value}</T></Z></vorlage>"));

  // Three pages or more give at least one page that the text both enters and leaves by a page
  // break.
  ASSERT_GT(pages.size(), 2U);
  EXPECT_THAT(pages.back(), EndsWith("\nend\n"));
  // Breaking a line adds a line feed and may swallow a blank, so both are removed on either side.
  // The rest must agree character by character, so nothing is lost or printed twice at a page
  // break.
  EXPECT_EQ(util::removeChar(util::removeChar(base::joinWithString(pages, ""), '\n'), ' '),
            util::removeChar(text, ' ') + "end");
  // With -bbox, pdftotext lists each word with its box, measured from the top left corner, so xMax
  // and yMax are its right and lower edges.
  const std::string boxes = test_support::outputOf("pdftotext -bbox '" + file_ + "' -");
  const std::regex corner(R"re(xMax="([\d.]+)" yMax="([\d.]+)")re");
  std::sregex_iterator word(boxes.begin(), boxes.end(), corner);
  // Without this check an output that matches nowhere would skip the loop and pass.
  ASSERT_NE(word, std::sregex_iterator());
  for (; word != std::sregex_iterator(); ++word) {
    ASSERT_LE(std::stof((*word)[1]), PdfCanvas::kPageWidth - 56);
    ASSERT_LE(std::stof((*word)[2]), PdfCanvas::kPageHeight - 56);
  }
}

TEST_F(PrintEngineTest, KeepsGroupsAndHeadingsTogetherAndNumbersThePages) {
  for (int usb = 1; usb <= 3; ++usb) {
    daten_.add("/B/a", "a" + std::to_string(usb), {.usb = usb});
    daten_.add("/B/b", "b" + std::to_string(usb), {.usb = usb});
  }
  // Five of these rows fit on a page.
  const std::string vorlagen = R"(
    <vorlage id='tall'><Z polster='60'><T>${value}</T></Z></vorlage>
    <vorlage id='heading'><Z polster='60' anbinden='ja'><T>heading</T></Z></vorlage>
    <vorlage id='foot'><Z y='800'><T>${haru.seitennummer}/${haru.seitengesamt}</T></Z></vorlage>)";
  const std::string fields =
      "<feld id='/B/a' vorlageRef='tall'/><feld id='/B/b' vorlageRef='tall'/>";

  // On page one, sub-areas 1 and 2 fill four rows; the fifth is free, but a3 and b3 must stay
  // together and move on. On page two the fifth row could take only the heading of a2, which
  // anbinden ties to its row, so both go to page three. The foot shows the total 3 on the first
  // page already, so it can be filled in only when all pages are laid out.
  EXPECT_THAT(print(pageDescription("<untersachbereich zusammenhalten='ja'>" + fields +
                                        "</untersachbereich><untersachbereich vorlageRef='heading'>"
                                        "<feld id='/B/a' vorlageRef='tall'/></untersachbereich>",
                                    vorlagen, "<ausgabe vorlageRef='foot'/>")),
              ElementsAre("a1\nb1\na2\nb2\n1/3\n", "a3\nb3\nheading\na1\n2/3\n",
                          "heading\na2\nheading\na3\n3/3\n"));
}

TEST_F(PrintEngineTest, HoldsMorePagesThanOneNodeOfThePageTree) {
  constexpr int kPages = 33'000;
  // The loop asks pageCount instead of counting itself, so it stops at 33,000 whether or not a new
  // canvas starts with a page.
  PdfCanvas canvas;
  while (canvas.pageCount() < kPages) canvas.addPage();
  FileReplacement file(file_);
  canvas.writeTo(file);
  // Must come before pdfinfo opens the file by its name.
  file.commit();
  EXPECT_THAT(test_support::outputOf("pdfinfo '" + file_ + "'"),
              testing::ContainsRegex("Pages: +33000\n"));
}

TEST_F(PrintEngineTest, NamesTheFaultOfATemplateAndKeepsAnEarlierFile) {
  const auto changed = [](std::string_view from, std::string_view to) {
    // Replaces each occurrence in kTemplate. The text searched for must really be there, or the
    // template stays valid and prints.
    return base::replaceAll(kTemplate, from, to);
  };
  // Each reason must be part of the one error logged. Columns count characters, not bytes: in
  // "<T>ä\xFF" the bad byte is in column 5, although ä takes two bytes. "Nobody" is not registered
  // at all, while "Attendant" is registered but is no fixation, hence the two different messages.
  // A second layout with the id "value" clashes with the one in kTemplate.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "leer"},
      {"missing/template.xml", "Zeile 1"},
      {"<varnprint>\n</other>", "Zeile 2"},
      // A byte that is no UTF-8 far behind where the parser began to decode its stretch.
      {"<varnprint>" + std::string(70'000, ' ') + "\n<T>ä\xFF</T><T/><T/><T/><T/><T/></varnprint>",
       "Zeile 2 (Spalte 5): invalid byte"},
      {"<?xml version='1.0' \xFF encoding='UTF-8'?><varnprint/>",
       "Zeile 1 (Spalte 21): unable to decode first line"},
      {"<!DOCTYPE varnprint [<!ENTITY e SYSTEM 'out.pdf'>]><varnprint>&e;</varnprint>", "Zeile 1"},
      {"<other/>", "other"},
      {"<varnprint/>", "formatvorlagen"},
      {changed("\"Fixation\"", "\"Nobody\""), "\"Nobody\" ist unbekannt"},
      {changed("\"Fixation\"", "\"Attendant\""), "\"Attendant\" passt nicht"},
      {changed("XMLHaruZeile", "Nobody"), "Nobody"},
      {changed("FormatTemplateRendererIndexed", "Nobody"), "Nobody"},
      {changed("first, second", "third"), "third"},
      {pageDescription("<feld id='/A/absent' vorlageRef='nowhere'/>"), "nowhere"},
      {pageDescription("<fled/>"), "fled"},
      {pageDescription("", "<vorlage id='value'/>"), "id=\"value\""},
      {pageDescription("", choice("auswerten='Nobody'")), "Nobody"},
      {showing("<vorlagentrigger vorlageRef='it'/>"), "verschachtelt"},
      // For one value: 65,536 texts of 256 bytes, and one of 2 MiB, which fills some 370 pages.
      {printingL0(test_support::fanningOut(4, 16, "", "<T>" + std::string(256, 'x') + "</T>")),
       "Arbeitseinheiten"},
      {printingL0(test_support::fanningOut(21, 1, test_support::kDoubling, "<T>${x}</T>")),
       "Arbeitseinheiten"},
      {showing("<Z><Z/></Z>"), "Element Z"},
      {showing("<Text/>"), "Element Text"},
      {showing("<T groesse='nan'/>"), "groesse"},
      {showing("<T farbe='red'/>"), "farbe"},
  };
  // Written once ahead of all cases, so that the check after the loop covers each of them.
  directory_.write("out.pdf", "earlier");
  for (const auto& [description, reason] : cases) {
    // Leaves only the error of this case for the exact match below.
    host_.lines.clear();
    EXPECT_EQ(createPdf(description), ResultCode::kFailed) << reason;
    EXPECT_THAT(host_.linesAt(LogLevel::kError), ElementsAre(HasSubstr(reason)));
  }
  EXPECT_EQ(directory_.read("out.pdf"), "earlier");
}

// A limit that did not grow with the data would stop it.
TEST_F(PrintEngineTest, PrintsAllThatItsDataAskForHoweverMuch) {
  constexpr int kValues = 50'000;
  // Each value is its own row number, so a last line of 50000 shows that the print reached the
  // final row.
  for (int row = 1; row <= kValues; ++row) daten_.add("/A/f", std::to_string(row), {.row = row});
  const std::vector<std::string> pages =
      print(pageDescription("<feld id='/A/f' vorlageRef='value'/>"));
  ASSERT_GT(pages.size(), 1U);
  EXPECT_THAT(pages.back(), EndsWith("\n50000\n"));
}

TEST_F(PrintEngineTest, LetsTheExceptionOfAPrintClassThrough) {
  daten_.add("/A/f", "throw");
  directory_.write("out.pdf", "earlier");
  // A fault in the template ends in kFailed, but an exception of a print class reaches the caller
  // of createPdf, and the earlier file stays in place.
  EXPECT_THROW(createPdf(pageDescription("<feld id='/A/f'/>")), print2::PrintException);
  EXPECT_EQ(directory_.read("out.pdf"), "earlier");
}

TEST_F(PrintEngineTest, ReportsATargetThatCannotBeWritten) {
  // The directory "missing" does not exist, so no file can be made there. The page description
  // itself is valid, which keeps this code apart from kFailed.
  daten_.pdfFileName = directory_.file("missing/out.pdf");
  EXPECT_EQ(createPdf(showing("")), ResultCode::kPdfNotWritable);
  EXPECT_THAT(host_.linesAt(LogLevel::kError), ElementsAre(HasSubstr("missing/out.pdf")));
}

}  // namespace
}  // namespace varn::host
