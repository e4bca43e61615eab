/*
 * Reads a declaration with `ErklaerungssteuerReader`, changes it where a test needs that, and
 * checks the NDS text that `ErklSteuerWriter` leaves in the request. Some tests read that text
 * again in the second notation, as a round trip shows losses that a look at the text would not. A
 * successful write fills `getAusgabeXml()`; a failed one leaves it empty and ends in a result code
 * with an error line at the host, or in an exception. The last test writes the header of a
 * `QELDaten` by itself.
 */
#include "comp/varnqel2/model/erkl_steuer_writer.h"

#include <any>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "base/text.h"
#include "comp/varnqel2/model/declaration_fixture.h"
#include "generated/varn_21_2017/meta.h"
#include "ruleruntime/values/meta_keys.h"
#include "util/text.h"
#include "util/xml/stream_writer.h"

namespace varn::qel2 {
namespace {

namespace keys = velmorrules_45_0::keys;
using test_support::ProgressReport;
using testing::ContainsRegex;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class Writer : public DeclarationFixture {
 protected:
  // Works on the request of the last `read`. It clears the progress but not the log, so the error
  // lines of several calls add up.
  ResultCode write(const ErklSteuerWriter::VordruckNamen& namen = {{"Vorsatzdat", ""}}) {
    host.progress.clear();
    return ErklSteuerWriter::writeNdsXml(host.context, *request, meta, namen);
  }

  /// The output without its layout.
  std::string written() const {
    // Layout is tabs and CR LF; both go, so that the expected text can do without line breaks.
    return base::replaceAll(util::removeChar(request->getAusgabeXml(), '\t'), "\r\n", "");
  }
};

TEST_F(Writer, WritesTheFormsByUsbPositionAndRunningNumber) {
  // Only the first letter reaches the output, as format `U`.
  meta.feld("11").set(keys::kFormatKennzeichen, "UX");
  // The value is not written, but its form is: running number 3 gives an empty `Vordruck`.
  meta.feld("12").set(keys::kTransientField, true);
  ASSERT_EQ(read(kVds, R"(<Nutzdatenblock>
    <NutzdatenHeader version="11"><Empfaenger id="F">9198</Empfaenger>
      <Hersteller><ProduktVersion>1.0</ProduktVersion></Hersteller></NutzdatenHeader>
    <Nutzdaten><Jahressteuererklaerung version="2">
      <Vorsatz ordNrArt="S"><StNr>123</StNr><ID/><Rueckuebermittlung bescheid="nein"/>
        <Erstelldatum>20180131</Erstelldatum><Erstellzeit>2359</Erstellzeit></Vorsatz>
      <Usb nr="2"><Feld nr="21" lfdNr="1" index="1" wert="a" alias="K7"/></Usb>
      <Usb nr="x"><Feld nr="21" lfdNr="1" index="1" wert="unreadable"/></Usb>
      <Usb nr="-2"><Feld nr="21" lfdNr="1" index="1" wert="b"/></Usb>
      <Feld nr="21" lfdNr="1" index="1" wert="c"/>
      <Feld nr="12" lfdNr="3" index="1" wert="transient"/>
      <Feld nr="11" lfdNr="2" index="12" wert="d"/><Feld nr="11" lfdNr="2" index="3" wert="e"/>
    </Jahressteuererklaerung></Nutzdaten></Nutzdatenblock>)"),
            ResultCode::kOk);
  // Set by hand, since the first notation takes no `TeleNummer` from its input.
  erklaerung().setTeleNummer("7KQ");

  ASSERT_EQ(write({{"Vorsatzdat", ""}, {"Anlage", "BS"}}), ResultCode::kOk);
  // Usb -2 comes first, then the values without a usb, then usb 2; the value with usb `x` is
  // missing. In the middle group `Haupt` precedes `Anlage`, in the order of the meta data and not
  // of the alphabet. Index 3 becomes `03`, 2359 becomes `235900`, and the map renames `Anlage` to
  // `BS`. The alias is not written.
  EXPECT_EQ(written(),
            R"(<Nutzdatenblock><NutzdatenHeader version="11"><NutzdatenTicket/>)"
            R"(<Empfaenger id="F">9198</Empfaenger>)"
            R"(<Hersteller><ProduktVersion>1.0</ProduktVersion></Hersteller></NutzdatenHeader>)"
            R"(<Nutzdaten><Jahressteuererklaerung version="1">)"
            R"(<Vorsatz ordNrArt="S" unterfallart="" vorgang=""><StNr>123</StNr><Zeitraum/>)"
            R"(<Erstelldatum>20180131</Erstelldatum><Erstellzeit>235900</Erstellzeit>)"
            R"(<AbsName/><AbsStr/><AbsPlz/><AbsOrt/><Copyright/><TeleNummer>7KQ</TeleNummer>)"
            R"(</Vorsatz><Vordruck lfdNr="1" name="BS">)"
            R"(<Feld format="C" index="01" nr="21" wert="b"><Kz usb="-2"/></Feld></Vordruck>)"
            R"(<Vordruck lfdNr="2" name="Haupt"><Feld format="U" index="03" nr="11" wert="e"/>)"
            R"(<Feld format="U" index="12" nr="11" wert="d"/></Vordruck>)"
            R"(<Vordruck lfdNr="3" name="Haupt"></Vordruck>)"
            R"(<Vordruck lfdNr="1" name="BS"><Feld format="C" index="01" nr="21" wert="c"/>)"
            R"(</Vordruck><Vordruck lfdNr="1" name="BS">)"
            R"(<Feld format="C" index="01" nr="21" wert="a"><Kz usb="2"/></Feld></Vordruck>)"
            R"(</Jahressteuererklaerung></Nutzdaten></Nutzdatenblock>)");
  // One report at the start and one for each of the five `Vordruck` elements.
  ASSERT_EQ(host.progress.size(), 6);
  EXPECT_EQ(host.progress.front(), (ProgressReport{ProgressStage::kWriting, 0, 5}));
  EXPECT_EQ(host.progress.back(), (ProgressReport{ProgressStage::kWriting, 5, 5}));
}

TEST_F(Writer, WritesWhatReadsAgainAsTheSame) {
  // Holds what a parser changes: a bare CR LF becomes LF, and in an attribute a tab or line feed
  // becomes a space. The text survives only if the writer uses character references for these.
  const std::string text = " Müller & \"Söhne\" <'€'> ]]> \U0001F600\ta\r\nb\n";
  ASSERT_EQ(read(kVds, R"(<Nutzdatenblock><Nutzdaten><Jahressteuererklaerung>
    <Vorsatz unterfallart="21" ordNrArt="S" vorgang="01">
      <StNr>a</StNr><ID>b</ID><IDEhefrau>c</IDEhefrau><Zeitraum>d</Zeitraum>
      <Erstelldatum>20180131</Erstelldatum><Erstellzeit>010203</Erstellzeit>
      <AbsStr>h</AbsStr><AbsPlz>i</AbsPlz><AbsOrt>j</AbsOrt>
    </Vorsatz></Jahressteuererklaerung></Nutzdaten></Nutzdatenblock>)"),
            ResultCode::kOk);
  erklaerung().setAbsName(text);
  erklaerung().setDatenLieferant(text);
  // Here the text goes through an attribute, above through elements. The numbers are unusual ones:
  // index -1, running number 0 and a usb of five digits.
  erklaerung().addWert(QELIdentifier("/Haupt/A/11", {1, -1}), text);
  erklaerung().addWert(QELIdentifier("/Anlage/B/21", {0, 5}, 99'999), text);
  const std::vector<std::string> before = werte();

  ASSERT_EQ(write(), ResultCode::kOk);
  ASSERT_EQ(read(kNds, request->getAusgabeXml()), ResultCode::kOk);
  EXPECT_EQ(werte(), before);
  EXPECT_EQ(erklaerung().getDatenLieferant(), text);
  // The last `read` cleared the log, so this covers the second reading alone: the writer has
  // produced nothing that the reader does not know.
  EXPECT_THAT(host.linesAt(LogLevel::kWarning), ElementsAre());
}

TEST_F(Writer, ServesTheRealDataType) {
  const varn_21_2017::Meta_varn_21_2017 tables;
  request = std::make_unique<Request>(block(R"(
    <Vorsatz unterfallart="21" ordNrArt="S" vorgang="01"><Zeitraum>2017</Zeitraum></Vorsatz>
    <Usb nr="1"><Feld nr="4101008" lfdNr="1" index="1" wert="250000"/></Usb>
    <Feld nr="4100601" lfdNr="1" index="1" wert="80335"/>
    <Feld nr="0100070" lfdNr="1" index="1" wert="7KQ"/>)"));
  ASSERT_EQ(ErklaerungssteuerReader(host.context).readVds(*request, tables), ResultCode::kOk);
  // The tables supply the path for the bare number 4101008; `{1, 1}` is running number and index,
  // and the last argument is the usb.
  const QELIdentifier lohn("/GewSt1D_BS/Betriebsstaetten/4101008", {1, 1}, 1);
  EXPECT_EQ(erklaerung().getWert(&lohn), "250000");

  ASSERT_EQ(ErklSteuerWriter::writeNdsXml(host.context, *request, tables, {{"Vorsatzdat", ""}}),
            ResultCode::kOk);
  EXPECT_THAT(
      written(),
      HasSubstr(R"(</Vorsatz><Vordruck lfdNr="1" name="ESt1A">)"
                R"(<Feld format="C" index="01" nr="0100070" wert="7KQ"/></Vordruck>)"
                R"(<Vordruck lfdNr="1" name="GewSt1D">)"
                R"(<Feld format="O" index="01" nr="4100601" wert="80335"/></Vordruck>)"
                R"(<Vordruck lfdNr="1" name="GewSt1D_BS">)"
                R"(<Feld format="U" index="01" nr="4101008" wert="250000"><Kz usb="1"/></Feld>)"
                R"(</Vordruck></Jahressteuererklaerung>)"));
}

// Date and time are read as one run of digits, so `2018051409` with `3000` gives 09:30:00. Leading
// blanks are skipped, and a lone last digit counts: `2018051` is day 1. Parsing stops at the first
// part that is no number: in `2018-05-14` the month would be `-0`, so all that follows the year is
// 0. Nothing checks the ranges, as the row of nines shows.
TEST_F(Writer, WritesTheCreationTimeInDigitsThatReadAgainAsTheSame) {
  const struct {
    std::string datum;
    std::string zeit;
    std::string written;
  } cases[] = {
      {"20180514", "093000", "20180514/093000"},
      {"20180514", "0930", "20180514/093000"},
      {" 20180514", "093000", "20180514/093000"},
      {"2018051409", "3000", "20180514/093000"},
      {"2018051", "", "20180501/000000"},
      {"2-180514", "", "00020000/000000"},
      {"2018-05-14", "09:30:00", "20180000/000000"},
      {"+20180514", "093000", "00000000/000000"},
      {"20180514", "-93000", "20180514/000000"},
      {"20180514", " 093000", "20180514/000000"},
      {"2018 0514", "093000", "20180000/000000"},
      {"x", "093000", "00000000/000000"},
      {"99999999", "999999", "99999999/999999"},
  };
  for (const auto& [datum, zeit, expected] : cases) {
    SCOPED_TRACE(datum + '/' + zeit);
    ASSERT_EQ(read(kVds, block("<Vorsatz><Erstelldatum>" + datum + "</Erstelldatum><Erstellzeit>" +
                               zeit + "</Erstellzeit></Vorsatz>")),
              ResultCode::kOk);
    ASSERT_EQ(write(), ResultCode::kOk);
    const std::string first = request->getAusgabeXml();
    ASSERT_EQ(read(kNds, first), ResultCode::kOk);
    EXPECT_EQ(erklaerung().getErstelldatum() + '/' + erklaerung().getErstellzeit(), expected);
    // What was written is already in its final form, so a second pass must give the same bytes.
    ASSERT_EQ(write(), ResultCode::kOk);
    EXPECT_EQ(request->getAusgabeXml(), first);
  }
}

TEST_F(Writer, DatesADeclarationThatHasNoDate) {
  ASSERT_EQ(read(kVds, block("")), ResultCode::kOk);
  ASSERT_EQ(write(), ResultCode::kOk);
  // The writer fills in a date of its own; the pattern takes the years 2000 to 2999.
  EXPECT_THAT(written(),
              ContainsRegex("<Erstelldatum>2[0-9]{7}</Erstelldatum><Erstellzeit>[0-9]{6}<"));
}

TEST_F(Writer, HandsOverNothingWhenItFails) {
  meta.feld("12").properties.erase("TransientField");
  const std::pair<QELIdentifier, std::string> cases[] = {
      {{"99", {1, 1}}, "Metainformationen für Feld \"99\" nicht gefunden"},
      {{"/Haupt/A/12", {1, 1}},
       "Nutzdatenfeld-Kennzeichen für Feld \"/Haupt/A/12\" nicht gefunden"},
      {{"/Haupt/A/11", {1, 1, 1}}, "IIdentifier indices Größe != 2!"},
      {{"/Vorsatzdat/Vorsatzdaten/Erstelldatum", {1, 1}},
       "Erstellzeit ist falsch und kann im ErklSteuerWriter nicht geparst werden"},
  };
  for (const auto& [id, message] : cases) {
    // A new request in each round, so that neither the value nor the error line of the last case
    // is left.
    ASSERT_EQ(read(kVds, block("")), ResultCode::kOk);
    // The blank matters for the date: it ends in an error, whereas `x` in the test of the creation
    // time comes out as zeros.
    erklaerung().addWert(id, " ");

    EXPECT_EQ(write(), ResultCode::kXmlWriteFailed) << message;
    EXPECT_THAT(host.linesAt(LogLevel::kError),
                ElementsAre("Fehler beim Schreiben der NDS-XML: " + message));
    EXPECT_EQ(request->getAusgabeXml(), "");
  }
}

TEST_F(Writer, DoesNotMistakeAPropertyOfAnotherTypeForAMissingOne) {
  // `any_cast` needs the exact type, so an `int` where text belongs throws. The exception leaves
  // `write` instead of turning into `kXmlWriteFailed` like a missing property.
  meta.feld("11").properties["FormatKennzeichen"] = 1;
  ASSERT_EQ(read(kVds, block("<Feld nr='11' lfdNr='1' index='1' wert='x'/>")), ResultCode::kOk);
  EXPECT_THROW(write(), std::bad_any_cast);
  EXPECT_EQ(request->getAusgabeXml(), "");
}

TEST_F(Writer, NeedsExactlyOneDeclaration) {
  // A request without a list fails on the type; an empty list and a list of two fail on the count.
  request = std::make_unique<Request>();
  EXPECT_EQ(write(), ResultCode::kFailed);
  request->setNutzdaten(std::make_unique<QELNutzdatenListe>());
  EXPECT_EQ(write(), ResultCode::kFailed);
  for (int i = 0; i < 2; ++i) findNutzdatenListe(*request)->add(std::make_unique<QELErklDaten>());
  EXPECT_EQ(write(), ResultCode::kFailed);

  const std::string wrongCount = "Falsche Anzahl an Nutzdaten Elementen in der Nutzdatenliste";
  EXPECT_THAT(
      host.linesAt(LogLevel::kError),
      ElementsAre("Nutzdatenliste entspricht nicht dem richtigen Typ", wrongCount, wrongCount));
}

TEST(NutzdatenHeader, TakesTheExtraInfoOnlyWhileThereIsRoom) {
  QELDaten daten("");
  const auto header = [&] {
    std::string output;
    util::xml::XmlStreamWriter xml(output, "UTF-8", false);
    daten.writeNutzdatenHeader(xml, "extra");
    return output;
  };
  EXPECT_THAT(header(), HasSubstr("</Empfaenger><Zusatz><Info>extra</Info></Zusatz>"));
  // Nine entries and the extra one make ten, which still fits; a tenth entry leaves no room. The
  // earlier call did not store its extra text, or there would be ten entries already.
  for (int i = 1; i <= 9; ++i) daten.addZusatzInfo(std::to_string(i));
  EXPECT_THAT(header(), HasSubstr("<Info>8</Info><Info>9</Info><Info>extra</Info></Zusatz>"));
  daten.addZusatzInfo("10");
  EXPECT_THAT(header(), Not(HasSubstr("extra")));
}

}  // namespace
}  // namespace varn::qel2
