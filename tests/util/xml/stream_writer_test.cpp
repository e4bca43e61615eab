/*
 * Drives an XmlStreamWriter that appends to a string owned by each test. Results are checked in
 * two ways: the exact text, which pins layout and escaping, and a read back through readXmlValue,
 * which shows that a parser recovers the original value. Start tags stay open until later content
 * arrives, so the order of calls decides where an attribute lands.
 */
#include "util/xml/stream_writer.h"

#include <string>

#include <gmock/gmock.h>

#include "support/xerces.h"
#include "util/xml/transform.h"

namespace varn::util::xml {
namespace {

// Matches the whole message, not a part of it, so rewording an exception text breaks these tests.
auto throwsMisuse(const std::string& message) {
  return testing::ThrowsMessage<XmlStreamWriterException>(message);
}

TEST(XmlStreamWriter, LaysADocumentOutWithTabsAndCrLf) {
  std::string output;
  XmlStreamWriter writer(output, "UTF-8", true);
  writer.setDefaultNamespace("D");
  writer.writeStartDocument();
  writer.writeStartElementNs("D", "A");
  writer.writeAttribute("version", "1");
  writer.writeTextElement("B", "x<y");
  writer.writeStartElement("C");
  writer.writeEmptyElement("D");
  // An empty text element collapses to <E/>, while the IfNotEmpty variant writes nothing. G,
  // opened and then closed by writeEndDocument, keeps its separate end tag.
  writer.writeTextElement("E", "");
  writer.writeTextElementIfNotEmpty("F", "");
  writer.writeStartElement("G");
  writer.writeEndDocument();
  EXPECT_EQ(output,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<A xmlns=\"D\" version=\"1\">\r\n"
            "\t<B>x&lt;y</B>\r\n\t<C>\r\n\t\t<D/>\r\n\t\t<E/>\r\n\t\t<G></G>\r\n\t</C>\r\n</A>");
}

TEST(XmlStreamWriter, EscapesWhatAParserWouldChange) {
  // Parsers turn a raw tab or line feed in an attribute into a space, so both need references
  // there but not in text. A raw carriage return would become a line feed in either place.
  const std::string value = "&<>\"'ä\t\n\r";
  std::string output;
  XmlStreamWriter writer(output, "UTF-8", true);
  writer.writeStartElement("a");
  writer.writeAttribute("b", value);
  writer.writeCharacters(value);
  writer.writeEndElement();
  EXPECT_EQ(output, "<a b=\"&amp;&lt;&gt;&quot;'ä&#9;&#10;&#13;\">&amp;&lt;&gt;\"'ä\t\n&#13;</a>");
  EXPECT_EQ(readXmlValue(output, "/a/@b"), value);
  EXPECT_EQ(readXmlValue(output, "/a"), value);
}

TEST(XmlStreamWriter, WritesPrefixesAndOtherMarkup) {
  std::string output;
  XmlStreamWriter writer(output, "UTF-8", false);
  writer.setDefaultNamespace("D");
  // Suppresses the automatic xmlns="D", which would otherwise appear on b.
  writer.setNamespaceDeclared(true);
  writer.setPrefix("p", "P");
  writer.writeDtd("a");
  writer.writeStartElementNs("P", "a");
  writer.writeNamespace("p", "P");
  writer.writeEmptyElementNs("D", "b");
  writer.writeAttributeNs("P", "c", "1");
  writer.writeTextElementNsIfNotEmpty("P", "d", "2");
  writer.writeProcessingInstruction("t", "?>");
  writer.writeComment("-->");
  // The terminator is split over two sections, "]]" and then ">", because CDATA has no escapes.
  writer.writeCData("]]>");
  writer.writeRaw("<e/>");
  writer.writeEndDocument();
  EXPECT_EQ(output,
            "<!DOCTYPE a><p:a xmlns:p=\"P\"><b p:c=\"1\"/><p:d>2</p:d><?t ?&gt;?><!----&gt;-->"
            "<![CDATA[]]]]><![CDATA[>]]><e/></p:a>");
}

TEST(XmlStreamWriter, RefusesCharactersThatXmlCannotHold) {
  std::string output;
  XmlStreamWriter writer(output, "UTF-8", false);
  writer.writeStartElement("a");
  // The explicit length keeps the NUL, which a plain literal would lose. The ED sequences are the
  // surrogate limits U+D800 and U+DFFF.
  for (const std::string& text : {std::string(1, '\0'), std::string("x\x01"), std::string("\x1F"),
                                  std::string("\xED\xA0\x80"), std::string("\xED\xBF\xBF"),
                                  std::string("\xEF\xBF\xBE"), std::string("\xEF\xBF\xBF")}) {
    const auto refused =
        throwsMisuse("Der Text enthaelt ein Zeichen, das XML nicht darstellen kann");
    EXPECT_THAT([&] { writer.writeAttribute("b", text); }, refused);
    EXPECT_THAT([&] { writer.writeCharacters(text); }, refused);
    EXPECT_THAT([&] { writer.writeCData(text); }, refused);
    EXPECT_THAT([&] { writer.writeComment(text); }, refused);
    EXPECT_THAT([&] { writer.writeProcessingInstruction("p", text); }, refused);
  }
  // Refused calls append nothing, not even the ">" of the start tag, so the attribute below still
  // fits.
  EXPECT_EQ(output, "<a");

  // The characters just outside those ranges.
  const std::string held = "\t\n \xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBD\xF0\x90\x80\x80";
  writer.writeAttribute("b", held);
  writer.writeCharacters(held);
  writer.writeEndDocument();
  EXPECT_EQ(readXmlValue(output, "/a/@b"), held);
  EXPECT_EQ(readXmlValue(output, "/a"), held);
}

TEST(XmlStreamWriter, ReportsMisuseAndStaysUsable) {
  std::string output;
  XmlStreamWriter writer(output, "UTF-8", false);
  writer.writeEmptyElement("a");
  EXPECT_THAT([&] { writer.writeStartElementNs("U", "b"); },
              throwsMisuse("Namensraum nicht gefunden"));
  writer.writeAttribute("c", "");
  EXPECT_THAT(
      [&] { writer.writeEndElement(); },
      throwsMisuse("Fehler beim schreiben eines Elementendes: Es gibt kein offenes Element."));
  // The failed writeEndElement has already ended the tag, so the missing element is reported
  // before the unknown namespace U.
  EXPECT_THAT(
      [&] { writer.writeAttributeNs("U", "d", ""); },
      throwsMisuse("Kann Attribut nicht schreiben, weil kein aktuelles Element vorhanden ist"));
  EXPECT_EQ(output, "<a c=\"\"/>");
}

}  // namespace
}  // namespace varn::util::xml
