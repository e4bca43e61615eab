/*
 * Runs whole XML documents through `readVds` and `readNds` and checks what arrives in the
 * declaration, what the host records, and which bytes of the input count as the data block. The
 * two notations share the header and, apart from `TeleNummer`, the `Vorsatz`; they differ in how a
 * field gets its running number and its usb. An unknown element or attribute gives a warning and
 * reading goes on. A repeated, wrongly nested or malformed one ends it with an error code, and the
 * request stays as it was.
 */
#include <any>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>

#include "comp/varnqel2/model/declaration_fixture.h"
#include "support/temp_directory.h"

namespace varn::qel2 {
namespace {

using test_support::ProgressReport;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;
using testing::MatchesRegex;
using testing::Pair;
using testing::StartsWith;

class Reader : public DeclarationFixture {
 protected:
  /// Each warning, with "@" in place of its position.
  std::vector<std::string> warnings() const {
    std::vector<std::string> lines = host.linesAt(LogLevel::kWarning);
    for (std::string& line : lines) {
      // `Zeile 1 (Spalte 20): Feld 99 unbekannt` becomes `@Feld 99 unbekannt`: all goes up to the
      // end of `): `. A warning without a position, or from another line than the first, stays
      // whole, so a missing `@` in an expected text says something too.
      if (line.starts_with("Zeile 1 (Spalte ")) line.replace(0, line.find("): ") + 3, "@");
    }
    return lines;
  }

  void expectUntouchedRequest() {
    EXPECT_EQ(request->getNutzdaten(), nullptr);
    // A null pointer means that the range was never set. A successful reading can give an empty
    // range as well, but one that points into the input.
    EXPECT_EQ(request->getNutzdatenblockBereich().data(), nullptr);
  }

  /// Reads a document that fails just behind the tag that "|" follows, two lines down.
  void expectFailure(Notation notation, const std::string& marked, const std::string& message,
                     ResultCode code = ResultCode::kXmlMalformed) {
    SCOPED_TRACE(marked);
    const std::size_t offset = marked.find('|');
    EXPECT_EQ(read(notation, "\n\n" + std::string(marked).erase(offset, 1)), code);
    EXPECT_THAT(
        host.linesAt(LogLevel::kError),
        ElementsAre("XML Reader: Zeile 3 (Spalte " + std::to_string(offset + 1) + "): " + message));
    expectUntouchedRequest();
  }
};

// The content may close the element and open it again: `</NutzdatenHeader><NutzdatenHeader>` gives
// two headers in a document that is still well formed. `block` and `vordruck` are used in the same
// way.
std::string header(const std::string& content) {
  return "<Nutzdatenblock><NutzdatenHeader>" + content + "</NutzdatenHeader></Nutzdatenblock>";
}
std::string vorsatz(const std::string& content) {
  return block("<Vorsatz>" + content + "</Vorsatz>");
}
std::string vordruck(const std::string& content) {
  return block("<Vordruck lfdNr='1'>" + content + "</Vordruck>");
}

// In the first notation a field carries its own running number; in the second it takes that of the
// `Vordruck` around it. Inside `vordruck` the second constant therefore has the same key as this
// one: `/Haupt/A/11`, running number 1, index 2.
const std::string kVdsFeld = "<Feld nr='11' lfdNr='1' index='2' wert='x'/>";
const std::string kNdsFeld = "<Feld nr='11' index='2' wert='x'/>";

// Elements are matched by local name: `v:Nutzdatenblock` and the unprefixed `NutzdatenHeader` lie
// in different namespaces, and both count. Place matters too: the `DatenLieferant` in
// `TransferHeader` and the `StNr` in `Rueckuebermittlung` are passed over without a warning, as
// are the `xsi` attributes.
TEST_F(Reader, ReadsHeaderAndVorsatzWithoutTrimmingWhateverTheNamespace) {
  ASSERT_EQ(read(kVds, R"(
    <v:Velmor xmlns:v="urn:v" xmlns="urn:d" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
      <TransferHeader><DatenLieferant>not ours</DatenLieferant></TransferHeader>
      <v:Nutzdatenblock>
        <NutzdatenHeader version="11" xsi:type="t">
          <NutzdatenTicket>42</NutzdatenTicket><Empfaenger id="F">9198</Empfaenger><SigUser a="1"/>
          <Hersteller><ProduktName>P</ProduktName><ProduktVersion>1.0</ProduktVersion></Hersteller>
          <DatenLieferant> a &amp; <![CDATA[<b>]]> </DatenLieferant>
        </NutzdatenHeader>
        <Nutzdaten><Jahressteuererklaerung version="2">
          <Vorsatz unterfallart="21" ordNrArt="S" vorgang="">
            <StNr xsi:nil="false">a</StNr><ID>b</ID><IDEhefrau>c</IDEhefrau>
            <Zeitraum>d</Zeitraum><Erstelldatum>e</Erstelldatum><Erstellzeit>f</Erstellzeit>
            <AbsName>g</AbsName><AbsStr>h</AbsStr><AbsPlz>i</AbsPlz><AbsOrt>j</AbsOrt>
            <Rueckuebermittlung bescheid="ja"><ArtRueckuebermittlung>l</ArtRueckuebermittlung>
              <SchluesselRueckuebermittlung>m</SchluesselRueckuebermittlung>
              <AdresseRueckuebermittlung>n</AdresseRueckuebermittlung><StNr>dropped</StNr>
            </Rueckuebermittlung>
            <Copyright>k</Copyright>
          </Vorsatz>
        </Jahressteuererklaerung></Nutzdaten>
      </v:Nutzdatenblock>
    </v:Velmor>)"),
            ResultCode::kOk);

  const QELErklDaten& e = erklaerung();
  // Entity, CDATA and plain text join into one value, and the blanks at both ends stay, as
  // `DatenLieferant` shows.
  EXPECT_THAT((std::vector{e.getVersion(), e.getNutzdatenTicket(), e.getEmpfaengerId(),
                           e.getEmpfaenger(), e.getProduktName(), e.getProduktVersion(),
                           e.getDatenLieferant(), e.getVersionsnummerDatensatz()}),
              ElementsAre("11", "42", "F", "9198", "P", "1.0", " a & <b> ", "2"));
  EXPECT_THAT((std::vector{e.getCopyright(), e.getBescheid(), e.getArtRueckuebermittlung(),
                           e.getSchluesselRueckuebermittlung(), e.getAdresseRueckuebermittlung()}),
              ElementsAre("k", "ja", "l", "m", "n"));
  // Attributes and elements of the `Vorsatz` become ordinary values with running number 1 and
  // index 1. The empty `vorgang` is kept as an empty value. Capitals sort before small letters.
  EXPECT_THAT(werte(), ElementsAre("AbsName/1.1=g", "AbsOrt/1.1=j", "AbsPlz/1.1=i", "AbsStr/1.1=h",
                                   "Erstelldatum/1.1=e", "Erstellzeit/1.1=f", "ID/1.1=b",
                                   "IDEhefrau/1.1=c", "StNr/1.1=a", "Zeitraum/1.1=d",
                                   "ordNrArt/1.1=S", "unterfallart/1.1=21", "vorgang/1.1="));
  EXPECT_THAT(warnings(), IsEmpty());
}

TEST_F(Reader, TakesAllTheTextOfAValueAndNoneOfWhatItHolds) {
  // The parser hands over a million units at a time, and so cuts this text inside a pair.
  std::string pairs = "x";
  // The `x` shifts each pair to an odd offset, so a cut after an even number of units falls
  // between its halves. With 1 + 2 * 600,000 = 1,200,001 units the text is longer than one
  // portion.
  for (int i = 0; i < 600'000; ++i) pairs += "😀";
  const std::string xml =
      "<Nutzdatenblock><NutzdatenHeader><NutzdatenTicket>" + pairs +
      "</NutzdatenTicket><Empfaenger>91<X>00</X>98</Empfaenger></NutzdatenHeader>" +
      "<Nutzdaten><Jahressteuererklaerung><Vorsatz>"
      "<StNr>1111<Y/>9198<!-- 0 -->0123<?p 4?>45675</StNr>"
      "<AbsOrt> a <![CDATA[<b>]]><Z> c </Z> d </AbsOrt>"
      "</Vorsatz></Jahressteuererklaerung></Nutzdaten></Nutzdatenblock>";
  for (const Notation notation : {kVds, kNds}) {
    ASSERT_EQ(read(notation, xml), ResultCode::kOk);
    const QELErklDaten& e = erklaerung();
    EXPECT_EQ(e.getNutzdatenTicket(), pairs);
    // The text on both sides of a child, a comment or a processing instruction is joined, without
    // what stands inside: `91<X>00</X>98` gives `9198`.
    EXPECT_THAT((std::vector{e.getEmpfaenger(), e.getStNr(), e.getAbsOrt()}),
                ElementsAre("9198", "11119198012345675", " a <b> d "));
    EXPECT_THAT(warnings(), ElementsAre("@Unbekanntes Element X Nutzdatenheader wird ignoriert",
                                        "@Unbekanntes Element Y in Vorsatz wird ignoriert",
                                        "@Unbekanntes Element Z in Vorsatz wird ignoriert"));
  }
}

TEST_F(Reader, ReadsBothNotationsIntoTheSameValues) {
  // The same five values twice. The first notation puts the usb on the group around the fields,
  // the second on a `Kz` inside the field; a `Usb` without `nr` and a bare `Kz` both mean no usb.
  // `+3` and `03` are the same index.
  const std::pair<Notation, std::string> documents[] = {
      {kVds, R"(<Usb nr="4"><Feld nr="21" lfdNr="1" index="1" wert="a"/>
                            <Feld nr="21" lfdNr="1" index="2" wert="b"/></Usb>
                <Feld nr="11" lfdNr="2" index="+3" wert=""/>
                <Usb><Feld nr="12" lfdNr="2" index="1" wert="c"/></Usb>
                <Usb nr="-2"><Feld nr="12" lfdNr="2" index="1" wert="d"/></Usb>)"},
      {kNds, R"(<Vordruck lfdNr="1" name="Anlage">
                  <Feld nr="21" index="01" wert="a" format="C"><Kz usb="4" sb="1" nr="2" wert="3"/></Feld>
                  <Feld nr="21" index="02" wert="b"><Kz usb="4"/></Feld></Vordruck>
                <Vordruck lfdNr="2"><Feld nr="11" index="03" wert=""/>
                  <Feld nr="12" index="1" wert="c"><Kz/></Feld>
                  <Feld nr="12" index="1" wert="d"><Kz usb="-2"/></Feld></Vordruck>)"},
  };
  for (const auto& [notation, content] : documents) {
    ASSERT_EQ(read(notation, block(content)), ResultCode::kOk) << content;
    // The path counts before the index, so 11/2.3 stands before 12/2.1, and a value with usb -2
    // comes before one without a usb, whatever their order in the document.
    EXPECT_THAT(werte(),
                ElementsAre("21/1.1@4=a", "21/1.2@4=b", "11/2.3=", "12/2.1@-2=d", "12/2.1=c"));
    EXPECT_THAT(warnings(), IsEmpty());
  }
}

TEST_F(Reader, SetsAsideAValueWhoseUsbIsUnreadable) {
  std::string content;
  // 2147483648 does not fit into 32 bits; -2147483648 would, and is set aside all the same. A
  // leading blank is not skipped either.
  for (const std::string usb : {"x", " 1", "-2147483648", "2147483648"}) {
    content += "<Usb nr='" + usb + "'>" + kVdsFeld + "</Usb>";
  }
  ASSERT_EQ(read(kVds, block(content)), ResultCode::kOk);

  const QELIdentifier id("/Haupt/A/11", {1, 2});
  EXPECT_THAT(werte(), IsEmpty());
  // Values that are set aside keep the text of their usb and may share a key: all four stand under
  // the same id, where a repeated value with a readable usb is an error.
  EXPECT_THAT(
      erklaerung().getUngueltigeUsbs(),
      ElementsAre(Pair(id, "x"), Pair(id, " 1"), Pair(id, "-2147483648"), Pair(id, "2147483648")));
}

TEST_F(Reader, DoesNotRepeatAnOverlongNumberForEachFieldOfItsGroup) {
  const std::string zeros(252, '0');
  const std::string overlong = zeros + "\U0001F600" + zeros;
  ASSERT_EQ(read(kVds, block("<Usb nr='" + overlong + "'>" + kVdsFeld + kVdsFeld + "</Usb>")),
            ResultCode::kOk);
  // The cut falls before the emoji and not inside it, which leaves 252 zeros and three dots.
  const auto abridged = Pair(testing::_, zeros + "...");
  EXPECT_THAT(erklaerung().getUngueltigeUsbs(), ElementsAre(abridged, abridged));

  const auto withLfdNr = [](const std::string& text) {
    return block("<Vordruck lfdNr='" + text + "'>" + kNdsFeld + "</Vordruck>");
  };
  // 252 + 4 = 256 digits still read as the number 1; one more is refused.
  EXPECT_EQ(read(kNds, withLfdNr(zeros + "0001")), ResultCode::kOk);
  EXPECT_EQ(read(kNds, withLfdNr(zeros + "00001")), ResultCode::kXmlMalformed);
}

TEST_F(Reader, GivesAnAliasToItsOwnValueAlone) {
  ASSERT_EQ(read(kVds, block("<Feld nr='11' lfdNr='1' index='1' wert='x' alias='K7'/>" + kVdsFeld)),
            ResultCode::kOk);
  EXPECT_EQ(erklaerung().getPrivateKennnummer(QELIdentifier("/Haupt/A/11", {1, 1})), "K7");
  EXPECT_EQ(erklaerung().getPrivateKennnummer(QELIdentifier("/Haupt/A/11", {1, 2})), "");

  // Values with an unreadable usb may repeat, so what fails here is the second alias for the same
  // key. The error line carries no position.
  const std::string twice = "<Feld nr='11' lfdNr='1' index='1' wert='x' alias='K7'/>";
  EXPECT_EQ(read(kVds, block("<Usb nr='x'>" + twice + twice + "</Usb>")),
            ResultCode::kXmlMalformed);
  EXPECT_THAT(host.linesAt(LogLevel::kError),
              ElementsAre("XML Reader: Unter /Haupt/A/11 ist bereits eine private Kennnummer "
                          "hinterlegt worden"));
}

TEST_F(Reader, TakesATeleNumberOnlyInTheSecondNotation) {
  const std::string xml = vorsatz("<TeleNummer>7KQ</TeleNummer>");
  ASSERT_EQ(read(kNds, xml), ResultCode::kOk);
  EXPECT_EQ(erklaerung().getTeleNummer(), "7KQ");
  EXPECT_THAT(warnings(), IsEmpty());

  // The first notation reports the element twice: as unknown, and with the value that it does not
  // use.
  ASSERT_EQ(read(kVds, xml), ResultCode::kOk);
  EXPECT_EQ(erklaerung().getTeleNummer(), "");
  EXPECT_THAT(warnings(),
              ElementsAre("@Unbekanntes Element TeleNummer in Vorsatz wird ignoriert",
                          "@Element TeleNummer wird von Varn gebildet und darf nicht übergeben "
                          "werden. Wert 7KQ wird nicht verwendet."));
}

TEST_F(Reader, KeepsAFieldWithoutAPathUnderItsNumber) {
  // Field 12 is known but now has no path, and field 99 is not known at all. Both keep their
  // values under the bare number, and each occurrence gets its own warning, so 99 is reported
  // twice.
  meta.feld("12").properties.erase("PfadName");
  ASSERT_EQ(
      read(kNds, vordruck("<Feld nr='99' index='1' wert='a'/><Feld nr='99' index='2' wert='b'/>"
                          "<Feld nr='12' index='1' wert='c'/>")),
      ResultCode::kOk);

  EXPECT_EQ(erklaerung().getWerte().get(QELIdentifier("99", {1, 2})), "b");
  EXPECT_EQ(erklaerung().getWerte().get(QELIdentifier("12", {1, 1})), "c");
  EXPECT_THAT(warnings(), ElementsAre("@Feld 99 unbekannt", "@Feld 99 unbekannt",
                                      "@Feldwert-Typ vom Feld 12 unbekannt"));
}

TEST_F(Reader, WarnsOfWhatItDoesNotKnowAndReadsOn) {
  // The prefix is `s` and not `xsi`, so the namespace has to decide. On a `Feld` of the first
  // notation the attribute goes unmentioned; on `Rueckuebermittlung` in the second it is reported
  // by its local name `nil`.
  const std::string xsi = " xmlns:s='http://www.w3.org/2001/XMLSchema-instance' s:nil='0'";
  // The reader also walks into what it does not know, so the `Y` inside an unknown `X` gets a line
  // of its own. Expected texts without `@` belong to warnings that carry no position.
  const struct {
    Notation notation;
    std::string xml;
    std::vector<std::string> warnings;
  } cases[] = {
      {kVds,
       "<Nutzdatenblock a='1'><X><Y/></X></Nutzdatenblock>",
       {"@Unbekanntes Attribut a in Nutzdatenblock wird ignoriert",
        "@Unbekanntes Element X in Nutzdatenblock wird ignoriert",
        "@Unbekanntes Element Y in Nutzdatenblock wird ignoriert"}},
      {kVds,
       "<Nutzdatenblock><NutzdatenHeader a='1'><Empfaenger "
       "b='1'/></NutzdatenHeader></Nutzdatenblock>",
       {"@Unbekanntes Attribut a in Element Nutzdatenheader",
        "@Unbekanntes Attribut b in Element Empfaenger"}},
      {kVds,
       header("<RC/><Zusatz><Info/></Zusatz><Hersteller><RC/></Hersteller>"),
       {"@Element RC soll nicht gesetzt werden - wird ignoriert", "@Element Zusatz wird ignoriert",
        "@Unbekanntes Element Info Nutzdatenheader wird ignoriert",
        "@Unbekanntes Element RC in Hersteller wird ignoriert"}},
      {kVds,
       "<Nutzdatenblock><Nutzdaten><X/><Jahressteuererklaerung "
       "a='1'/></Nutzdaten></Nutzdatenblock>",
       {"@Unbekanntes Element : X wird ignoriert",
        "@Unbekanntes Element X in Nutzdaten wird ignoriert",
        "@Unbekanntes Attribut a in Element Jahressteuererklaerung"}},
      {kNds,
       block("<Vorsatz a='1'><StNr b='1'/><Rueckuebermittlung" + xsi +
             "><X/></Rueckuebermittlung></Vorsatz>"),
       {"@Unbekanntes Attribut a in Element Vorsatz",
        "@Unbekanntes Attribut b in StNr wird ignoriert",
        "@Unbekanntes Attribut nil in Element Rueckuebermittlung",
        "@Unbekanntes Element X in Rückübermittlung wird ignoriert"}},
      {kVds,
       block("<Vordruck/><Usb a='1'><Feld nr='11' lfdNr='1' index='1' wert='' format='C'" + xsi +
             "><Kz/></Feld></Usb>"),
       {"@Unbekanntes Element Vordruck wird ignoriert", "@Unbekanntes Attribut a in Element Usb",
        "@Unbekanntes Feldattribut format  wird ignoriert",
        "@Unbekanntes Element Kz in Feld wird ignoriert"}},
      {kNds,
       block("<Usb/><Vordruck lfdNr='1' a='1'><X/><Feld nr='11' index='1' wert='' alias='1'>"
             "<Y/><Kz b='1'><Z/></Kz></Feld></Vordruck>"),
       {"@Unbekanntes Element Usb in Jahressteuer wird ignoriert",
        "Unbekanntes Attribut a in Vordruck wird ignoriert",
        "@Unbekanntes Element X in Vordruck wird ignoriert",
        "Unbekanntes Feldattribut alias wird ignoriert",
        "@Unbekanntes Element Y in Feld wird ignoriert",
        "Unbekanntes Attribut b in Kennzahl wird ignoriert",
        "@Unbekanntes Element Z in Kennzahl wird ignoriert"}},
  };
  for (const auto& [notation, xml, expected] : cases) {
    EXPECT_EQ(read(notation, xml), ResultCode::kOk) << xml;
    EXPECT_THAT(warnings(), ElementsAreArray(expected)) << xml;
  }
}

// Outside a `Vorsatz` the first notation looks for missing attributes in the order `index`,
// `lfdNr`, `nr`, `wert`, so a `Feld` with several gaps is reported for the first. `lfdNr` is read
// as a number before `index`, and a trailing blank makes it unreadable.
TEST_F(Reader, FailsWithCodeMessageAndPositionAndLeavesTheRequestUntouched) {
  // The position of a failure is just behind the tag that "|" follows.
  const struct {
    Notation notation;
    std::string xml;
    std::string message;
    // Two cases have codes of their own, a second `Nutzdatenblock` and a second `Nutzdaten`; the
    // others take this one.
    ResultCode code = ResultCode::kXmlMalformed;
  } cases[] = {
      {kVds, "<D><Nutzdatenblock/><Nutzdatenblock/>|</D>",
       "Mehr als ein Nutzdatenblock gefunden. Sammeldaten sind bei dieser Datenart nicht erlaubt.",
       ResultCode::kSeveralNutzdatenblocks},
      {kNds, "<Nutzdatenblock><Nutzdaten/><Nutzdaten/>|</Nutzdatenblock>",
       "Zu Viele Nutzdaten Elemente gefunden", ResultCode::kSeveralNutzdaten},
      {kVds, "<Nutzdatenblock><Nutzdatenblock/>|</Nutzdatenblock>",
       "Element Nutzdatenblock darf nicht verschachtelt werden"},
      {kVds, header("</NutzdatenHeader><NutzdatenHeader>|"),
       "Zu Viele NutzdatenHeader Elemente gefunden"},
      {kVds, header("<Hersteller/><Hersteller/>|"), "Zu Viele Hersteller Elemente gefunden"},
      {kVds, block("</Jahressteuererklaerung><Jahressteuererklaerung>|"),
       "Zu Viele Jahressteuererklaerung Elemente gefunden"},
      {kNds, block("<Vorsatz/><Vorsatz/>|"), "Zu Viele Vorsatz Elemente gefunden"},
      {kNds, vorsatz("<Rueckuebermittlung/><Rueckuebermittlung/>|"),
       "Zu Viele Rueckuebermittlung Elemente gefunden"},

      {kVds, block("<Usb><Usb/>|</Usb>"), "Element Usb darf nicht verschachtelt werden"},
      {kVds, block("<Feld nr='11' lfdNr='1' index='1' wert=''><Feld/>|</Feld>"),
       "Element Feld darf nicht verschachtelt werden"},
      {kVds, block(kVdsFeld + "<Feld/>|"), "Feld 11 hat kein Attribut index."},
      {kVds, block("<Feld nr='12' index='1'/>|"), "Feld 12 hat kein Attribut lfdNr."},
      {kVds, block(kVdsFeld + "<Feld index='1' lfdNr='1'/>|"), "Feld hat kein Attribut nr."},
      {kVds, block("<Feld nr='12' index='1' lfdNr='1'/>|"), "Feld 12 hat kein Attribut wert."},
      {kVds, block("<Feld nr='12' lfdNr='1 ' index='x' wert=''/>|"),
       "lfdNr in Feld 12 nicht numerisch"},
      {kVds, block("<Feld nr='12' lfdNr='1' index='2147483648' wert=''/>|"),
       "Index in Feld 12 nicht numerisch"},
      {kVds, block(kVdsFeld + "<Vorsatz><Feld/>|</Vorsatz>"), "lfdNr in Feld 11 nicht numerisch"},
      {kVds, block(kVdsFeld + kVdsFeld + "|"), "Feld 11 lfdNr 1 Index 2 doppelt vorhanden"},
      {kVds, block("<Usb nr='3'>" + kVdsFeld + "</Usb><Usb nr='03'>" + kVdsFeld + "|</Usb>"),
       "Feld 11Usb 03 lfdNr 1 Index 2 doppelt vorhanden"},

      {kNds, vordruck("<Vordruck/>|"), "Element Vordruck darf nicht verschachtelt werden"},
      {kNds, vordruck("<Feld nr='11' index='1' wert=''><Kz/><Kz/>|</Feld>"),
       "Zu Viele Kz Elemente gefunden"},
      {kNds, vordruck("<Feld nr='12'/>|"), "Feld 12 hat kein Attribut index."},
      {kNds, vordruck("<Feld index='1'/>|"), "Feld hat kein Attribut nr."},
      {kNds, vordruck("<Feld nr='12' index='1'/>|"), "Feld 12 hat kein Attribut wert."},
      {kNds, vordruck("</Vordruck><Vordruck>" + kNdsFeld + "|"),
       "lfdNr in Feld 11 nicht numerisch"},
      {kNds, block(kNdsFeld + "|"), "lfdNr in Feld  nicht numerisch"},
  };
  // A usb is compared as a number: `3` and `03` give the same key and so a duplicate, and the
  // message quotes the text of the later one.
  for (const auto& [notation, marked, message, code] : cases) {
    expectFailure(notation, marked, message, code);
  }
}

TEST_F(Reader, RefusesAHeaderValueGivenTwiceOrInsideAnother) {
  // The `|` stands right behind a start tag: the reader refuses the element before it has seen its
  // text. An empty first element counts as given. Nesting is checked before repetition, as the
  // second `AbsName` inside `AbsOrt` shows, and an unknown `X` in between does not hide it.
  const std::pair<std::string, std::string> cases[] = {
      {vorsatz("<AbsName>N</AbsName><AbsOrt>O</AbsOrt><AbsName>|F</AbsName>"),
       "Element AbsName doppelt vorhanden"},
      {vorsatz("<StNr/><StNr>|1</StNr>"), "Element StNr doppelt vorhanden"},
      {vorsatz("<Rueckuebermittlung><ArtRueckuebermittlung/></Rueckuebermittlung>"
               "<Copyright/><Copyright>|</Copyright>"),
       "Element Copyright doppelt vorhanden"},
      {vorsatz("<Rueckuebermittlung><AdresseRueckuebermittlung>a</AdresseRueckuebermittlung>"
               "<AdresseRueckuebermittlung>|b</AdresseRueckuebermittlung></Rueckuebermittlung>"),
       "Element AdresseRueckuebermittlung doppelt vorhanden"},
      {header("<NutzdatenTicket>1</NutzdatenTicket><NutzdatenTicket>|2</NutzdatenTicket>"),
       "Element NutzdatenTicket doppelt vorhanden"},
      {header("<Hersteller><ProduktVersion/><ProduktVersion>|2</ProduktVersion></Hersteller>"),
       "Element ProduktVersion doppelt vorhanden"},

      {vorsatz("<AbsName>N</AbsName><AbsOrt>Ulm<AbsName>|Fremd</AbsName></AbsOrt>"),
       "Element AbsName darf nicht verschachtelt werden"},
      {vorsatz("<AbsOrt>Ulm<AbsName>|Fremd</AbsName></AbsOrt>"),
       "Element AbsName darf nicht verschachtelt werden"},
      {vorsatz("<StNr>1<X><Zeitraum>|2017</Zeitraum></X></StNr>"),
       "Element Zeitraum darf nicht verschachtelt werden"},
      {vorsatz("<AbsOrt><Rueckuebermittlung bescheid='ja'>|</Rueckuebermittlung></AbsOrt>"),
       "Element Rueckuebermittlung darf nicht verschachtelt werden"},
      {vorsatz("<Rueckuebermittlung><ArtRueckuebermittlung><SchluesselRueckuebermittlung>|"
               "</SchluesselRueckuebermittlung></ArtRueckuebermittlung></Rueckuebermittlung>"),
       "Element SchluesselRueckuebermittlung darf nicht verschachtelt werden"},
      {header("<Empfaenger>91<DatenLieferant>|x</DatenLieferant>98</Empfaenger>"),
       "Element DatenLieferant darf nicht verschachtelt werden"},
      {header("<DatenLieferant><Hersteller>|<ProduktName/></Hersteller></DatenLieferant>"),
       "Element Hersteller darf nicht verschachtelt werden"},
      {vorsatz("<Copyright><NutzdatenHeader>|<NutzdatenTicket/></NutzdatenHeader></Copyright>"),
       "Element NutzdatenHeader darf nicht verschachtelt werden"},
  };
  for (const Notation notation : {kVds, kNds}) {
    for (const auto& [marked, message] : cases) expectFailure(notation, marked, message);
  }
  // `TeleNummer` is a value only in the second notation; the first warns and reads on.
  expectFailure(kNds, vorsatz("<TeleNummer>1</TeleNummer><TeleNummer>|2</TeleNummer>"),
                "Element TeleNummer doppelt vorhanden");
  expectFailure(kNds, vorsatz("<AbsOrt><TeleNummer>|2</TeleNummer></AbsOrt>"),
                "Element TeleNummer darf nicht verschachtelt werden");
}

TEST_F(Reader, KeepsAValueWhoseChildIsAHeaderElementOfAnotherPlace) {
  // Close to the refused cases, yet accepted: a `NutzdatenTicket` has no meaning inside the
  // `Vorsatz` and only gives a warning, so `Ulm` survives, and the `StNr` in `Rueckuebermittlung`
  // does not count as the first of two.
  const std::string xml = block(
      "<Vorsatz><AbsOrt>Ulm<NutzdatenTicket>1</NutzdatenTicket></AbsOrt>"
      "<Rueckuebermittlung><StNr>dropped</StNr></Rueckuebermittlung><StNr>1</StNr></Vorsatz>");
  for (const Notation notation : {kVds, kNds}) {
    ASSERT_EQ(read(notation, xml), ResultCode::kOk);
    EXPECT_THAT(werte(), ElementsAre("AbsOrt/1.1=Ulm", "StNr/1.1=1"));
    EXPECT_EQ(erklaerung().getNutzdatenTicket(), "");
    EXPECT_THAT(warnings(),
                ElementsAre("@Unbekanntes Element NutzdatenTicket in Vorsatz wird ignoriert"));
  }
}

TEST_F(Reader, BlamesNotTheDocumentWhenMemoryRunsOut) {
  // Meta data whose lookup runs out of memory. The reader has to log this and let `std::bad_alloc`
  // through; as a result code it would look like a malformed document.
  struct : test_support::FakeMetaRoot {
    std::any getWertParams(std::string_view /*key*/,
                           const velmorrules_45_0::ParameterListe& /*parameter*/) const override {
      throw std::bad_alloc();
    }
  } const exhausted;
  request = std::make_unique<Request>(block(kVdsFeld));
  EXPECT_THROW(ErklaerungssteuerReader(host.context).readVds(*request, exhausted), std::bad_alloc);
  EXPECT_THAT(host.linesAt(LogLevel::kError),
              ElementsAre("varn::qel2::ErklaerungssteuerReader::readErklXmlDaten: Nicht genuegend "
                          "Arbeitsspeicher "));
  expectUntouchedRequest();
}

TEST_F(Reader, RefusesWhatIsNotWellFormedOrNotSafe) {
  std::string deep;
  // Wraps the text from the inside out, which gives 257 nested elements.
  for (int level = 0; level < 257; ++level) deep = "<a>" + deep + "</a>";
  // Declaring an entity or a default attribute value is enough to be refused, even if the document
  // never uses it. With an external DTD an undeclared entity such as `&uuml;` is an error too, and
  // is not dropped from the value without a word.
  const std::pair<std::string, std::string> cases[] = {
      {"", ".+"},
      {"<Nutzdatenblock><Nutzdaten></Nutzdatenblock>", ".*Nutzdaten.*"},
      {"<a>\xFF\xFF</a>", ".+"},
      {"<?xml version='1.0' encoding='no-such'?><a/>", ".+"},
      {"<!DOCTYPE a [<!ENTITY x SYSTEM 'file:///etc/passwd'>]>" + vorsatz("<StNr>&x;</StNr>"),
       "entity.*"},
      {"<!DOCTYPE a [<!ENTITY x 'y'>]><a/>", "entity.*"},
      {"<!DOCTYPE a [<!ATTLIST Feld wert CDATA '1'>]><a/>", "attribute default.*"},
      {"<!DOCTYPE a SYSTEM 'x'>" + vorsatz("<AbsName>M&uuml;ller</AbsName>"), ".*uuml.*"},
      {deep, ".*too deeply"},
  };
  for (const auto& [xml, reason] : cases) {
    SCOPED_TRACE(xml);
    EXPECT_EQ(read(kVds, xml), ResultCode::kXmlMalformed);
    // `MatchesRegex` compares the whole line, so a reason needs `.*` wherever more text may stand.
    // These messages have a blank before the colon; those in `expectFailure` do not.
    EXPECT_THAT(
        host.linesAt(LogLevel::kError),
        ElementsAre(MatchesRegex(R"(XML Reader: Zeile [0-9]+ \(Spalte [0-9]+\) : )" + reason)));
    expectUntouchedRequest();
  }
}

TEST_F(Reader, PlacesAByteThatIsNoUtf8WhereItStands) {
  // In the second text the tags before the emoji take 16 + 11 + 24 + 9 + 6 = 66 columns and the
  // emoji two, as columns count UTF-16 units, so the C3 stands in column 69. The 70,000 blanks on
  // the line before must not disturb the count. In the third text the byte stands inside the XML
  // declaration, ahead of the encoding name, and gets a message of its own.
  const std::pair<std::string, std::string> cases[] = {
      {"<?xml version='1.0' encoding='UTF-8'?>\n<V>" + std::string(7, '\n') +
           vorsatz("<AbsOrt>München</AbsOrt>\n<AbsName>O\xFF</AbsName>") + "</V>",
       "Zeile 10 (Spalte 11) : invalid byte"},
      {"<V>" + std::string(70'000, ' ') + '\n' + vorsatz("<StNr>\U0001F600\xC3</StNr>") + "</V>",
       "Zeile 2 (Spalte 69) : invalid byte"},
      {"<?xml version='1.0' \xFF encoding='UTF-8'?>" + vorsatz("<StNr>1</StNr>"),
       "Zeile 1 (Spalte 21) : unable to decode first line"},
  };
  for (const Notation notation : {kVds, kNds}) {
    for (const auto& [xml, message] : cases) {
      SCOPED_TRACE(message);
      EXPECT_EQ(read(notation, xml), ResultCode::kXmlMalformed);
      EXPECT_THAT(host.linesAt(LogLevel::kError),
                  ElementsAre(StartsWith("XML Reader: " + message)));
      expectUntouchedRequest();
    }
  }
}

TEST_F(Reader, NeverOpensASchemaOrAnExternalDtd) {
  // The parser would choke on this file.
  const test_support::TempDirectory directory;
  // Both the DOCTYPE and the schema hint name this file. Opening it either way would end in a
  // parse error, so `kOk` shows that it was left alone.
  const std::string file = directory.write("broken", "<!<!");

  EXPECT_EQ(read(kVds, "<!DOCTYPE a SYSTEM '" + file +
                           "'><a xmlns:s='http://www.w3.org/2001/XMLSchema-instance' "
                           "s:noNamespaceSchemaLocation='" +
                           file + "'>" + block(kVdsFeld) + "</a>"),
            ResultCode::kOk);
}

/// Requires a text of ASCII alone.
std::string toUtf16(std::string_view text) {
  std::string bytes;
  // The low byte comes first: `V` becomes 56 00. The braces make a list of two characters, so the
  // zero byte is not taken for the end of a string.
  for (const char character : text) bytes.append({character, '\0'});
  return bytes;
}

TEST_F(Reader, DecodesTheInputAndFindsItsDataBlockInEveryEncoding) {
  // Long enough for the parser to refill its buffer before and within the block.
  const std::string padding(70'000, ' ');
  const std::string before = "<V>" + padding + "<DatenTeil>";
  // The line feed belongs to the block because the range begins directly behind `<DatenTeil>`, not
  // at `<Nutzdatenblock>`. It ends directly behind `</Nutzdatenblock>`, so the line feed in
  // `after` lies outside.
  const std::string open = "\n<Nutzdatenblock><NutzdatenHeader><DatenLieferant>";
  const std::string close = "</DatenLieferant></NutzdatenHeader>" + padding + "</Nutzdatenblock>";
  const std::string after = "\n</DatenTeil></V>";
  const struct {
    std::string before;
    std::string block;
    std::string after;
  } cases[] = {
      {before, open + "ä€" + close, after},
      {"\xEF\xBB\xBF" + before, open + "ä€" + close, after},
      {"<?xml version='1.0' encoding='ISO-8859-15'?>" + before, open + "\xE4\xA4" + close, after},
      {"\xFF\xFE" + toUtf16(before), toUtf16(open) + toUtf16("\xE4") + "\xAC\x20" + toUtf16(close),
       toUtf16(after)},
  };
  // The same `ä€` in three encodings: C3 A4 E2 82 AC in UTF-8, E4 A4 in ISO-8859-15 and E4 00 AC
  // 20 in UTF-16.
  for (const auto& parts : cases) {
    SCOPED_TRACE(parts.before.substr(0, 45));
    ASSERT_EQ(read(kVds, parts.before + parts.block + parts.after), ResultCode::kOk);
    EXPECT_EQ(erklaerung().getDatenLieferant(), "ä€");
    const std::string_view bereich = request->getNutzdatenblockBereich();
    // The range is counted in bytes of the undecoded input, so a byte order mark counts, and each
    // ASCII character of the UTF-16 text takes two.
    EXPECT_EQ(bereich.data() - request->getEingabeXml().data(), parts.before.size());
    EXPECT_EQ(bereich.size(), parts.block.size());
  }
}

TEST_F(Reader, GivesAnEmptyRangeAndDeclarationWhereNoDatenTeilHoldsABlock) {
  // Without a block the empty range stands at the start of the input. A block outside a
  // `DatenTeil` gives an empty range where the block begins: in the third text at 3 + 11 + 4 + 12
  // + 3 = 33.
  const std::pair<std::string, std::size_t> cases[] = {
      {"<V/>", 0},
      {"<V><Nutzdatenblock/></V>", 3},
      {"<V><DatenTeil><a/></DatenTeil><b><Nutzdatenblock/></b></V>", 33},
  };
  for (const auto& [xml, start] : cases) {
    SCOPED_TRACE(xml);
    ASSERT_EQ(read(kNds, xml), ResultCode::kOk);
    EXPECT_THAT(werte(), IsEmpty());
    // Compared by address, as the empty text alone would not tell the place.
    EXPECT_EQ(request->getNutzdatenblockBereich().data(), &request->getEingabeXml()[start]);
    EXPECT_EQ(request->getNutzdatenblockBereich(), "");
  }
}

TEST_F(Reader, TracesItselfReportsEvery128FieldsAndLooksEachNumberUpOnce) {
  std::string content;
  for (int index = 1; index <= 130; ++index) {
    content += "<Feld nr='11' index='" + std::to_string(index) + "' wert=''/>";
  }
  const std::string xml = vordruck(content);
  ASSERT_EQ(read(kNds, xml), ResultCode::kOk);

  const auto at = [&](std::size_t offset) {
    return ProgressReport{ProgressStage::kReading, static_cast<int>(offset),
                          static_cast<int>(xml.size())};
  };
  // The two reports in the middle lie 128 fields apart, at fields 2 and 130; the others mark the
  // start and the end of the input.
  EXPECT_THAT(host.progress,
              ElementsAre(at(0), at(xml.find("<Feld nr='11' index='2'")),
                          at(xml.find("<Feld nr='11' index='130'")), at(xml.size())));
  // All 130 fields have the number 11, so the meta data is asked once and the answer used again.
  EXPECT_EQ(meta.queries, 1);
  EXPECT_THAT(host.linesAt(LogLevel::kInfo),
              ElementsAre("{{ Einstieg >>varn::qel2::ErklaerungssteuerReader::readNds<<",
                          "{{ Einstieg >>varn::qel2::ErklaerungssteuerReader::readErklXmlDaten<<",
                          "}} Ausstieg >>varn::qel2::ErklaerungssteuerReader::readErklXmlDaten<<",
                          "}} Ausstieg >>varn::qel2::ErklaerungssteuerReader::readNds<<"));

  // A host that offers no progress reporter does not stop the reading.
  host.missingFactories = {FactoryId::kProgressReporter};
  EXPECT_EQ(read(kNds, xml), ResultCode::kOk);
}

}  // namespace
}  // namespace varn::qel2
