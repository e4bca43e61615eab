#include "util/xml/safe_parser.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>

#include "support/encoded.h"
#include "support/table.h"
#include "support/temp_directory.h"
#include "support/utf8_sequences.h"
#include "support/xerces.h"
#include "util/xml/transcode.h"

namespace varn::util::xml {

// For the messages of failed expectations.
void PrintTo(const TextPosition& position, std::ostream* stream);
void PrintTo(const TextPosition& position, std::ostream* stream) {
  *stream << position.line << ':' << position.column;
}

namespace {

/// Parses a document and keeps the offsets behind its start tags, or why it was refused.
struct Parse : xercesc::DefaultHandler {
  explicit Parse(std::string_view document) : input(document) {
    parser->setContentHandler(this);
    try {
      parser->parse(xercesc::MemBufInputSource(reinterpret_cast<const XMLByte*>(input.data()),
                                               input.size(), "test"));
    } catch (const xercesc::SAXParseException& error) {
      appendUtf8(refusal, error.getMessage());
      reported = {error.getLineNumber(), error.getColumnNumber()};
      fault = faultPosition(*parser, error, input);
    }
  }

  void startElement(const XMLCh*, const XMLCh*, const XMLCh*, const xercesc::Attributes&) override {
    offsets.push_back(sourceOffset(*parser, input));
  }

  void characters(const XMLCh* const characters, const XMLSize_t length) override {
    appendUtf8(text, std::u16string_view(characters, length));
  }

  std::string_view input;
  std::unique_ptr<xercesc::SAX2XMLReader> parser = createSafeParser();
  std::vector<std::size_t> offsets;
  /// The characters of the content.
  std::string text;
  std::string refusal;
  /// Where the parser says that the refusal stands, and where it does.
  TextPosition reported;
  TextPosition fault;
};

std::string repeated(std::string_view text, int times) {
  std::string result;
  while (times-- > 0) result += text;
  return result;
}

/// The pattern again and again, with another number in place of its "#" each time.
std::string numbered(const std::string& pattern, int times) {
  std::string result;
  while (times-- > 0) {
    result += std::string(pattern).replace(pattern.find('#'), 1, std::to_string(times));
  }
  return result;
}

std::string nested(int depth) {
  return repeated("<a>", depth) + repeated("</a>", depth);
}

/// A document in UTF-16, in the byte order of this machine, with a mark that tells it.
std::string inUtf16(std::u16string_view units) {
  const std::u16string marked = u'\uFEFF' + std::u16string(units);
  return {reinterpret_cast<const char*>(marked.data()), 2 * marked.size()};
}

TEST(SafeParser, RefusesEntitiesAndAttributeDefaults) {
  for (const auto& [subset, reason] : std::vector<std::pair<std::string, std::string>>{
           {"<!ENTITY x 'y'>", "entity declarations"},
           {"<!ENTITY % x 'y'>", "entity declarations"},
           {"<!ENTITY x SYSTEM 'file:///etc/passwd'>", "entity declarations"},
           {"<!ENTITY % x SYSTEM 'file:///etc/passwd'>%x;", "entity declarations"},
           {"<!NOTATION n SYSTEM 'n'><!ENTITY x SYSTEM 'x' NDATA n>", "entity declarations"},
           {"<!ATTLIST a b CDATA 'c'>", "attribute defaults"},
           {"<!ATTLIST a b CDATA #FIXED ''>", "attribute defaults"}}) {
    EXPECT_EQ(Parse("<!DOCTYPE a [" + subset + "]><a/>").refusal, reason + " are not allowed")
        << subset;
  }
}

TEST(SafeParser, NeverDropsAReferenceThatItCannotResolve) {
  for (const std::string doctype :
       {"", "<!DOCTYPE a SYSTEM 'x'>", "<!DOCTYPE a SYSTEM 'x' []>", "<!DOCTYPE a [%p;]>"}) {
    for (const auto* root : {"<a b='M&uuml;ller'/>", "<a>M&uuml;ller</a>"}) {
      EXPECT_THAT(Parse(doctype + root).refusal, testing::HasSubstr("uuml")) << doctype << root;
    }
    EXPECT_EQ(Parse(doctype + "<a b='&lt;'>&#252;</a>").refusal, "") << doctype;
  }
}

TEST(SafeParser, AdmitsNoControlCharactersUnderALaterVersion) {
  const std::string declaration = "<?xml version='1.1'?>";
  EXPECT_EQ(Parse(declaration + "<a>&#9;</a>").refusal, "");
  EXPECT_NE(Parse(declaration + "<a>&#1;</a>").refusal, "");
  EXPECT_NE(Parse(declaration + "<a b='&#1;'/>").refusal, "");
}

TEST(SafeParser, RefusesASurrogateWithoutItsPartner) {
  for (const std::u16string_view document : {
           u"<a b='\xD800'/>",
           u"<a b='x\xD800' c=''/>",
           u"<a b='\xD800\xD800\xDC00'/>",
           u"<a b='\xDC00'/>",
           u"<a xmlns:p='\xD800'/>",
           u"<a>\xD800</a>",
       }) {
    EXPECT_NE(Parse(inUtf16(document)).refusal, "");
  }
  EXPECT_EQ(Parse(inUtf16(u"<a b='\xD83D\xDE00'>\xD83D\xDE00</a>")).refusal, "");
}

TEST(SafeParser, LimitsTheAttributesDeclaredForAnElement) {
  std::string subset = "<!ATTLIST b><!ATTLIST c d CDATA #IMPLIED>";
  for (int i = 0; i < 256; ++i) subset += "<!ATTLIST a b" + std::to_string(i) + " CDATA #IMPLIED>";
  EXPECT_EQ(Parse("<!DOCTYPE a [" + subset + "]><a/>").refusal, "");
  EXPECT_EQ(Parse("<!DOCTYPE a [" + subset + "<!ATTLIST a c CDATA #IMPLIED>]><a/>").refusal,
            "too many attributes are declared for one element");
}

TEST(SafeParser, LimitsTheDepthButNotTheNumberOfElements) {
  EXPECT_EQ(Parse("<r>" + nested(255) + repeated("<e/>", 300) + nested(255) + "</r>").refusal, "");
  EXPECT_EQ(Parse(nested(257)).refusal, "elements are nested too deeply");
}

TEST(SafeParser, LimitsTheAttributesOfAllOpenElementsTogether) {
  const std::string half = "<a" + numbered(" xmlns:p#='u'", 512);
  EXPECT_EQ(Parse(half + '>' + half + "></a>" + half + "/></a>").refusal, "");
  EXPECT_EQ(Parse(half + '>' + half + "><b c=''/></a></a>").refusal,
            "there are too many attributes");
}

TEST(SafeParser, LimitsTheNamesThatItHasToKeep) {
  constexpr int kMany = 100'000;
  for (const std::string& document : {
           "<a>" + numbered("<e#/>", kMany) + "</a>",
           "<a>" + numbered("<e xmlns:p#='u'/>", kMany) + "</a>",
           "<a>" + numbered("<e xmlns='u#'/>", kMany) + "</a>",
           "<a" + numbered(" b#=''", kMany) + "/>",
           "<!DOCTYPE a [" + numbered("<!NOTATION n# SYSTEM 'n'>", kMany) + "]><a/>",
           "<!DOCTYPE a [<!ELEMENT a (b" + repeated(",b", kMany) + ")>]><a/>",
       }) {
    EXPECT_EQ(Parse(document).refusal, "there are too many names") << document.substr(0, 100);
  }
  EXPECT_EQ(Parse("<a>" + repeated(numbered("<e# xmlns='u' b='c'/>", 1000), 100) + "</a>").refusal,
            "");
}

TEST(SafeParser, ReadsHarmlessDoctypesAndOpensNothing) {
  const test_support::TempDirectory directory;
  const std::string broken = directory.write("broken", "<!<");
  for (const std::string& document :
       {"<!DOCTYPE a SYSTEM '" + broken + "'><a/>",
        "<a xmlns:i='http://www.w3.org/2001/XMLSchema-instance' i:noNamespaceSchemaLocation='" +
            broken + "'/>",
        std::string("<!DOCTYPE a [<!ELEMENT a ANY><!ATTLIST a b CDATA #IMPLIED>]><a/>"),
        "<!DOCTYPE a [<!ELEMENT a (b" + repeated(",b", 300) + ")>]><a/>"}) {
    EXPECT_EQ(Parse(document).refusal, "") << document.substr(0, 100);
  }
}

TEST(SafeParser, PlacesAByteThatIsNoUtf8WhereItStands) {
  // Enough behind the byte for the parser to try to decode it.
  const std::string behind = "<b/>" + repeated("<c/>", 10) + "</a>";
  const struct {
    std::string before;
    std::string bytes;
    TextPosition position;
  } cases[] = {
      {"<?xml version='1.0' encoding='UTF-8'?>\n<a>\n" + repeated("<b/>\n", 7) + "x",
       "\xFF",
       {10, 2}},
      {"<?xml version='1.0' encoding='utf-8'?><a>", "\xF5\x80\x80\x80", {1, 42}},
      {"\xEF\xBB\xBF<a>ä€😀\t", "\xC0\x80", {1, 9}},
      {"<a>\r\n\r<b/>\n\r\n", "\xED\xA0\x80", {5, 1}},
      {"<a>" + std::string(70'000, ' ') + "\n<b/>", "\xF4\x90\x80\x80", {2, 5}},
      {"<a>" + repeated("ä\n", 30'000) + "  ", "\xE2\x82", {30'001, 3}},
      {"<a>x", "\x80", {1, 5}},
      // The declaration is read before the decoder is chosen.
      {"<?xml version='1.0' ", "\xFF", {1, 21}},
      {"\xEF\xBB\xBF<?xml version='1.0'\r\n  encoding='UTF-8' ", "\xC0\x80", {2, 20}},
  };
  for (const auto& [before, bytes, position] : cases) {
    SCOPED_TRACE(before.substr(0, 60));
    const Parse parse(before + bytes + behind);
    EXPECT_NE(parse.refusal, "");
    EXPECT_EQ(parse.fault, position);
  }

  // Faults of another kind, and bytes of another encoding, stay where the parser puts them.
  for (const std::string& document : {
           "<a>\n</b>" + std::string(70'000, ' ') + "\xFF" + behind,
           "<?xml version='1.0' encoding='ISO-8859-1'?><a>\xFF\n</b>" + behind,
       }) {
    const Parse parse(document);
    EXPECT_EQ(parse.reported.line, 2) << parse.refusal;
    EXPECT_EQ(parse.fault, parse.reported);
  }
}

TEST(SafeParser, AdmitsNothingAfterTheRootButCommentsInstructionsAndWhiteSpace) {
  using std::string_literals::operator""s;
  const std::string root = "<a>\n</a>";
  for (const std::string& after : {""s, " \r\n\t"s, "<!-- x -->\n"s, "<?p x?>"s, "<?p?><!---->"s}) {
    EXPECT_EQ(Parse(root + after).refusal, "") << after;
    const std::u16string wide(after.begin(), after.end());
    EXPECT_EQ(Parse(inUtf16(u"<a>\n</a>" + wide)).refusal, "") << after;
  }

  const struct {
    std::string after;
    TextPosition position;
  } cases[] = {
      // A zero byte ends the parser's scan as if the input ended there.
      {"\0<b/>"s, {2, 5}},
      {"\0<!DOCTYPE a>"s, {2, 5}},
      {"\0&bogus;"s, {2, 5}},
      {"\0"s, {2, 5}},
      {"\n  \0 "s, {3, 3}},
      {"<!---->\0<b/>"s, {2, 12}},
      {"<?p?>\r\n\0x"s, {3, 1}},
      // A sequence that the input ends within, which the decoder keeps for bytes yet to come.
      {"\xC3", {2, 5}},
      {"\xE2\x82", {2, 5}},
      {"\n\xF0\x9F\x98", {3, 1}},
      {"\xFF", {2, 5}},
      {"\xFC\x84\x80\x80\x80", {2, 5}},
      {" <!-- x -->\xED\xA0", {2, 16}},
  };
  for (const auto& [after, position] : cases) {
    SCOPED_TRACE(testing::PrintToString(after));
    const Parse parse(root + after);
    EXPECT_NE(parse.refusal, "");
    EXPECT_EQ(parse.fault, position);
  }

  // Past the stretches that the parser reads and decodes at a time.
  const std::string large = "<a>" + repeated("ä😀\r\n", 30'000) + "</a>";
  for (const std::string& document : {
           large + ' ',
           inUtf16(u"<a>" + std::u16string(100'000, u'ä') + u"</a>"),
           "<?xml version='1.0' encoding='ISO-8859-1'?><a>" + repeated("\xE4\r\n", 50'000) + "</a>",
           "<?xml version='1.0' encoding='windows-1252'?><a>" + repeated("\x80\n", 50'000) + "</a>",
       }) {
    EXPECT_EQ(Parse(document).refusal, "") << document.substr(0, 60);
  }
  // A run of base64 may end the input, and leaves the bits that pad it.
  EXPECT_EQ(Parse("<?xml version='1.0' encoding='UTF-7'?><a/>+AAoACQ").refusal, "");
  EXPECT_EQ(Parse("<?xml version='1.0' encoding='UTF-7'?><a/>+AAoAC").refusal,
            "input ended within a character");
  EXPECT_EQ(Parse(large + "\0<b/>"s).refusal, "a zero character follows the root element");
  EXPECT_EQ(Parse(large + "\xE2\x82").refusal, "input ended within a character");

  for (const std::string& document : {
           root + "<b/>",
           root + "x",
           root + "&lt;",
           // In other encodings too: a zero character, and half a unit of UTF-16.
           inUtf16(std::u16string_view(u"<a/>\0<b/>", 9)),
           inUtf16(u"<a/>") + "x",
           "<?xml version='1.0' encoding='ISO-8859-1'?><a/>" + "\0<b/>"s,
           // Before the root it ends nothing.
           "\0<a/>"s,
           "<?xml version='1.0'?>\0<a/>"s,
           "<!---->\0<a/>"s,
           "<!DOCTYPE a>\0<a/>"s,
           "<!DOCTYPE a [\0]><a/>"s,
           "<a>\0</a>"s,
       }) {
    EXPECT_NE(Parse(document).refusal, "") << testing::PrintToString(document);
  }
}

TEST(SafeParser, RefusesAMarkOfUtf8BeforeAnotherEncoding) {
  const std::string mark = "\xEF\xBB\xBF";
  const auto declaring = [](const std::string& encoding) {
    return "<?xml version='1.0' encoding='" + encoding + "'?><a b='x'>y</a>";
  };
  for (const auto& [encoding, readsWithoutMark] : test_support::Table<bool>{
           {"ISO-8859-1", true},
           {"iso-8859-1", true},
           {"US-ASCII", true},
           {"windows-1252", true},
           {"UTF-16", false},
           {"utf-16", false},
           {"UTF-16LE", false},
           {"UCS-4", false},
       }) {
    EXPECT_NE(Parse(mark + declaring(encoding)).refusal, "") << encoding;
    if (readsWithoutMark) {
      EXPECT_EQ(Parse(declaring(encoding)).refusal, "") << encoding;
    }
  }
  for (const std::string& document :
       {mark + declaring("UTF-8"), mark + declaring("utf-8"), mark + declaring("Utf-8"),
        mark + "<?xml version='1.0'?><a/>", mark + "<a/>"}) {
    EXPECT_EQ(Parse(document).refusal, "") << document;
  }
}

/// An encoding that the parser reads, with a text in it and the first bytes of a character in it.
struct Encoding {
  std::string declared;
  /// What the system's converter calls it.
  std::string converter;
  std::string mark;
  std::string text;
  std::string cut;
  /// Whether markup stays ASCII, which the converter would write otherwise.
  bool asciiMarkup = false;

  std::string operator()(std::string_view utf8, bool markup = true) const {
    return markup && asciiMarkup ? std::string(utf8) : test_support::encoded(utf8, converter);
  }

  /// A document whose root holds `lead` and the text `times` times, and something after it.
  std::string document(std::string_view lead, int times) const {
    return mark + (*this)("<?xml version='1.0' encoding='" + declared + "'?>\n<a b='") +
           (*this)(text, false) + (*this)("'>") +
           (*this)(std::string(lead) + repeated(text, times), false) + (*this)("</a>\r\n<!-- ") +
           (*this)(text, false) + (*this)(" -->\t<?p ") + (*this)(text, false) + (*this)("?> ");
  }
};

/// Every encoding that the tests read, each with a character beyond the Basic Multilingual Plane
/// where it has one.
std::vector<Encoding> encodings() {
  using std::string_literals::operator""s;
  return {
      {"UTF-8", "UTF-8", "", "x日本😀ä", "\xE6\x97"},
      {"UTF-16", "UTF-16LE", "\xFF\xFE", "x日本😀ä", "\x4E"},
      {"utf-16", "UTF-16BE", "\xFE\xFF", "x日本😀ä", "\x4E"},
      {"UTF-16LE", "UTF-16LE", "", "x日本😀ä", "\x4E"},
      {"UTF-32BE", "UTF-32BE", "", "x日本😀ä", "\0\0\x4E"s},
      {"UTF-32LE", "UTF-32LE", "", "x日本😀ä", "\x4E\0\0"s},
      {"ISO-8859-1", "ISO-8859-1", "", "xäöü", ""},
      {"GB18030", "GB18030", "", "x日本😀ä", "\xC8"},
      {"GBK", "GBK", "", "日本語x", "\xC8"},
      {"Shift_JIS", "SHIFT_JIS", "", "日本語x", "\x93"},
      {"EUC-JP", "EUC-JP", "", "日本語x", "\xC6"},
      {"Big5", "BIG5", "", "日本語x", "\xA4"},
      {"EUC-KR", "EUC-KR", "", "日本語x", "\xEC"},
      {"ISO-2022-JP", "ISO-2022-JP", "", "日本語x", "\x1B$BF"},
      {"UTF-7", "UTF-7", "", "x日本😀ä", "+Ze", true},
  };
}

TEST(SafeParser, ReadsEveryEncodingToItsLastCharacter) {
  // Around the stretches that the parser decodes at a time: 16 Ki characters, 48 KiB of input.
  // A lead of one byte moves every character of the text against those stretches.
  for (const int times : {0, 1, 5'461, 5'462, 16'383, 16'384, 16'385, 30'000}) {
    for (const Encoding& encoding : encodings()) {
      for (const std::string lead : {"", "x"}) {
        SCOPED_TRACE(encoding.declared + " " + lead + std::to_string(times));
        const std::string document = encoding.document(lead, times);
        EXPECT_EQ(Parse(document).refusal, "");
        if (!encoding.cut.empty()) {
          EXPECT_EQ(Parse(document + encoding.cut).refusal, "input ended within a character");
        }
      }
    }
  }
}

TEST(SafeParser, CountsOffsetsInBytesOfEveryEncoding) {
  for (const Encoding& encoding : encodings()) {
    for (const int times : {1, 16'384, 30'000}) {
      SCOPED_TRACE(encoding.declared + " " + std::to_string(times));
      // Markup stands on both sides of the text, so that a shift sequence ends it.
      const std::string text = encoding('x' + repeated(encoding.text, times) + 'x', false);
      const std::string first =
          encoding.mark +
          encoding("<?xml version='1.0' encoding='" + encoding.declared + "'?><a>") + text +
          encoding("<b/>");
      const std::string second = first + text + encoding("<c/>");
      EXPECT_EQ(Parse(second + encoding("</a>")).offsets,
                (std::vector<std::size_t>{first.size() - text.size() - encoding("<b/>").size(),
                                          first.size(), second.size()}));
    }
  }
}

TEST(SafeParser, RefusesBytesThatDenyTheEncodingDeclared) {
  const auto declaring = [](const std::string& encoding) {
    return "<?xml version='1.0' encoding='" + encoding + "'?><a>x</a>";
  };
  for (const auto& [document, reason] : test_support::Table<std::string>{
           {declaring("UTF-16"), "not in the encoding that it declares"},
           {declaring("ucs-2"), "not in the encoding that it declares"},
           // A document in UTF-16 begins with a byte-order mark.
           {test_support::encoded(declaring("UTF-16"), "UTF-16LE"),
            "does not begin with a byte-order mark"},
           {test_support::encoded(declaring("UTF-16"), "UTF-16BE"),
            "does not begin with a byte-order mark"},
           {declaring("UCS-4"), "not in the encoding that it declares"},
           {declaring("UTF-32"), "not in the encoding that it declares"},
           {"\xFF\xFE" + test_support::encoded(declaring("UCS-4"), "UTF-16LE"),
            "not in the encoding that it declares"},
       }) {
    EXPECT_THAT(Parse(document).refusal, testing::HasSubstr(reason))
        << testing::PrintToString(document);
  }
  // A declaration longer than the first stretch of input that is read declares all the same.
  const std::string longDeclaration =
      "<?xml version='1.0'" + std::string(50'000, ' ') + "encoding='Shift_JIS'?><a>";
  EXPECT_EQ(Parse(longDeclaration + "\x93\xFA</a>").refusal, "");
  EXPECT_EQ(Parse(longDeclaration + "\x81\x20</a>").refusal, "invalid multi-byte sequence");
  // Bytes that the encoding does not hold, which its converter would read as U+FFFD.
  for (const auto& [encoding, bytes] : test_support::Table<std::string>{
           {"Shift_JIS", "\x81\x20"},
           {"Shift_JIS", "\x85\x40"},
           {"EUC-JP", "\xA1"},
           {"GB18030", "\x81\x30\x81"},
           {"Big5", "\xA4\x20"},
           {"ISO-8859-8", "\xFF"},
           // UTF-8 under a name that only ICU knows.
           {"ibm-1208", "\xC0\xAF"},
       }) {
    EXPECT_EQ(
        Parse("<?xml version='1.0' encoding='" + encoding + "'?><a>" + bytes + "</a>").refusal,
        "invalid multi-byte sequence")
        << encoding << ' ' << testing::PrintToString(bytes);
  }
  for (const std::string& document : {
           "\xFE\xFF" + test_support::encoded(declaring("UTF-16"), "UTF-16BE"),
           test_support::encoded(declaring("UTF-16BE"), "UTF-16BE"),
           test_support::encoded(declaring("UCS-4"), "UTF-32LE"),
           test_support::encoded(declaring("UTF-32"), "UTF-32BE"),
       }) {
    EXPECT_EQ(Parse(document).refusal, "") << testing::PrintToString(document);
  }
}

TEST(SafeParser, CountsOffsetsInBytesOfTheInput) {
  using Offsets = std::vector<std::size_t>;
  for (const auto& [document, offsets] : std::vector<std::pair<std::string, Offsets>>{
           {"<a>ä😀<b/></a>", {3, 13}},
           {"\uFEFF<a>ä<b/></a>", {6, 12}},
           {"\uFEFF<?xml version='1.0'?><a>ä<b/></a>", {27, 33}},
           {"<?xml version='1.0' encoding='ISO-8859-15'?><a>\xA4<b/></a>", {47, 52}},
           {inUtf16(u"<a>ä<b/></a>"), {8, 18}},
           {inUtf16(u"<?xml version='1.0'?><a>ä<b/></a>"), {50, 60}},
           {test_support::encoded("\uFEFF<a>😀<b/></a>", "UTF-32BE"), {16, 36}},
           {"<a>" + repeated("ä\r\n", 50'000) + "<b/></a>", {3, 200'007}}}) {
    EXPECT_EQ(Parse(document).offsets, offsets) << document.substr(0, 100);
  }
}

// The parser's decoder let some sequences through that are no UTF-8 and dropped those that begin
// with F5, F6 or F7 without a word, as long as a stretch of input came before them.
TEST(SafeParser, RefusesEverySequenceThatIsNotWellFormedUtf8) {
  using test_support::kIllFormedUtf8;
  const std::string spaces(5'000, ' ');
  const struct {
    std::string before;
    std::string after;
    TextPosition position;
    std::string refusal = "invalid byte '";
  } places[] = {
      {"<a>" + spaces + "<b>Muster", "Steuer</b></a>", {1, 5'013}},
      // The parser reads the declaration before it has a decoder.
      {"<?xml version='1.0' ", " encoding='UTF-8'?><a/>", {1, 21}, "unable to decode first line"},
      {"\xEF\xBB\xBF<?xml version='1.0'\n encoding='UTF-8'",
       "?><a/>",
       {2, 18},
       "unable to decode first line"},
      {"<?xml version='1.0' encoding='UTF-8'?>\n<a>\n<b c='x", "'/></a>", {3, 8}},
      {"<a>" + spaces + "<!-- x", " --></a>", {1, 5'010}},
      {"\xEF\xBB\xBF<a>" + spaces + "\n<b>", "</b></a>", {2, 4}},
      {"<a>" + std::string(70'000, ' ') + "ä", "</a>", {1, 70'005}},
      {"<a>" + spaces + "</a>\n<!-- ", " -->", {2, 6}},
      {"<a/>" + spaces + "<?p ", "?>", {1, 5'009}},
  };
  for (const auto& [before, after, position, refusal] : places) {
    for (const auto& [sequence, place, size] : kIllFormedUtf8) {
      SCOPED_TRACE(before.substr(0, 50) + testing::PrintToString(sequence));
      const Parse parse(before + sequence + after);
      EXPECT_THAT(parse.refusal, testing::StartsWith(refusal));
      EXPECT_EQ(parse.fault, position);
      EXPECT_THAT(parse.text, testing::Not(testing::HasSubstr("MusterSteuer")));
    }
  }
  // A name that only the system's converters know is read by them.
  EXPECT_EQ(Parse("<?xml version='1.0' encoding='ibm-1208'?><a>\xF5\x80\x80\x80</a>").refusal,
            "invalid multi-byte sequence");
}

// The parser read the byte that it quotes in the local code page, so that a byte that is no ASCII
// was shown as U+FFFD, a character that the document does not hold.
TEST(SafeParser, ShowsTheByteThatBreaksASequenceEscaped) {
  const std::string spaces(5'000, ' ');
  for (const auto& [sequence, place, size] : test_support::kIllFormedUtf8) {
    const auto byte = static_cast<unsigned char>(sequence[place - 1]);
    constexpr std::string_view kHexDigits = "0123456789abcdef";
    const std::string shown =
        byte >= 0x20 && byte < 0x7F
            ? std::string(1, static_cast<char>(byte))
            : std::string("\\x") + kHexDigits[byte >> 4] + kHexDigits[byte & 0xF];
    for (const std::string& before : {"<a>" + spaces + "Muster", std::string("<a>Muster")}) {
      EXPECT_EQ(Parse(before + sequence + "Steuer</a>").refusal,
                "invalid byte '" + shown + "' at position " + std::to_string(place) + " of a " +
                    std::to_string(size) + "-byte sequence")
          << testing::PrintToString(sequence);
    }
  }
}

TEST(SafeParser, ReadsEveryWellFormedSequenceAsItIs) {
  for (const std::string& sequence : test_support::kWellFormedUtf8) {
    // No document holds the characters U+0000 and U+FFFF.
    if (sequence.size() == 1 || sequence == "\xEF\xBF\xBF") continue;
    const std::string spaces(5'000, ' ');
    const Parse parse("<a>" + spaces + "Muster" + sequence + "Steuer</a>");
    EXPECT_EQ(parse.refusal, "") << testing::PrintToString(sequence);
    EXPECT_EQ(parse.text, spaces + "Muster" + sequence + "Steuer");
  }
}

// The bytes were read in the family and the byte order that they show, whatever the declaration
// said, and the parser passed over a second mark as if it were the first.
TEST(SafeParser, RefusesBytesWhoseFamilyOrByteOrderTheDeclarationDenies) {
  using test_support::encoded;
  const auto declaring = [](const std::string& encoding) {
    const std::string declared = encoding.empty() ? "" : " encoding='" + encoding + "'";
    return "<?xml version='1.0'" + declared + "?><a>x</a>";
  };
  const std::string denied = "the bytes of the document are not in the encoding that it declares";
  for (const auto& [document, refusal] : test_support::Table<std::string>{
           {encoded(declaring("UTF-8"), "IBM037"), denied},
           {encoded(declaring("utf8"), "IBM037"), denied},
           {encoded(declaring(""), "IBM037"), denied},
           {encoded(declaring("ISO-8859-1"), "IBM037"), denied},
           {declaring("IBM037"), denied},
           {encoded(declaring("UTF-16BE"), "UTF-16LE"), denied},
           {encoded(declaring("UTF-16LE"), "UTF-16BE"), denied},
           {encoded(declaring("UTF-32LE"), "UTF-32BE"), denied},
           {encoded(declaring("UTF-32BE"), "UTF-32LE"), denied},
           {encoded(declaring("UTF-16LE"), "UTF-32LE"), denied},
           {"\xFE\xFF" + encoded(declaring("UTF-16LE"), "UTF-16BE"), denied},
           {"\xFF\xFE" + encoded(declaring("UTF-16BE"), "UTF-16LE"), denied},
           {encoded("\uFEFF" + declaring("UTF-32LE"), "UTF-32BE"), denied},
           {encoded("\uFEFF" + declaring("UTF-32BE"), "UTF-32LE"), denied},
           // Encodings of two bytes a character that are no UTF-16, with a mark and without.
           {encoded(declaring("ibm-971"), "UTF-16LE"), denied},
           {encoded("\uFEFF" + declaring("ibm-16684"), "UTF-16BE"), denied},
           {encoded("\uFEFF" + declaring("ibm-5478"), "UTF-16LE"), denied},
           // Without a mark, UTF-32 is big-endian, by any name that its converter goes by but
           // those of UCS-4.
           {encoded(declaring("UTF-32"), "UTF-32LE"), denied},
           {encoded(declaring("utf_32"), "UTF-32LE"), denied},
           {encoded(declaring("ibm-1236"), "UTF-32LE"), denied},
           // A second mark is a character, which may stand neither before the declaration nor
           // before the root.
           {encoded("\uFEFF\uFEFF" + declaring("UTF-16"), "UTF-16LE"),
            "invalid document structure"},
           {encoded("\uFEFF\uFEFF" + declaring(""), "UTF-16BE"), "invalid document structure"},
           {encoded("\uFEFF\uFEFF<a>x</a>", "UTF-16LE"), "invalid document structure"},
           {encoded("\uFEFF\uFEFF" + declaring("UTF-32"), "UTF-32LE"),
            "invalid document structure"},
           {encoded("\uFEFF\uFEFF<a>x</a>", "UTF-32BE"), "invalid document structure"},
           {"\xEF\xBB\xBF\xEF\xBB\xBF<a>x</a>", "invalid document structure"},
       }) {
    EXPECT_EQ(Parse(document).refusal, refusal) << testing::PrintToString(document);
  }
  for (const std::string& document : {
           encoded(declaring("IBM037"), "IBM037"),
           encoded(declaring("IBM1047"), "IBM1047"),
           encoded(declaring("UTF-16LE"), "UTF-16LE"),
           encoded(declaring("UTF-32BE"), "UTF-32BE"),
           encoded("\uFEFF" + declaring("UTF-16BE"), "UTF-16BE"),
           encoded("\uFEFF" + declaring("UTF-16"), "UTF-16LE"),
           encoded("\uFEFF" + declaring("UTF-32LE"), "UTF-32LE"),
           encoded(declaring("UTF-32"), "UTF-32BE"),
           encoded(declaring("ibm-1236"), "UTF-32BE"),
           // UCS-4 is in the byte order that its first bytes show.
           encoded(declaring("UCS-4"), "UTF-32LE"),
           encoded(declaring("ISO-10646-UCS-4"), "UTF-32LE"),
           encoded("\uFEFF" + declaring("UTF-32"), "UTF-32LE"),
           encoded("\uFEFF<a>x</a>", "UTF-32BE"),
           encoded("\uFEFF<a>\uFEFF</a>", "UTF-16LE"),
       }) {
    const Parse parse(document);
    EXPECT_EQ(parse.refusal, "") << testing::PrintToString(document);
    EXPECT_THAT(parse.text, testing::AnyOf("x", "\uFEFF"));
  }
}

// The parser read names that only it knows with its own decoders, and counted a character that the
// input ends within as if it were UTF-8.
TEST(SafeParser, RefusesAnEncodingThatNoConverterReadsAsAnyUnknownOne) {
  using test_support::encoded;
  const auto declaring = [](const std::string& encoding) {
    return "<?xml version='1.0' encoding='" + encoding + "'?><a>x</a>";
  };
  for (const auto& [document, name] : test_support::Table<std::string>{
           {encoded(declaring("UCS-4BE"), "UTF-32BE"), "UCS-4BE"},
           {encoded(declaring("UCS-4LE"), "UTF-32LE"), "UCS-4LE"},
           {encoded(declaring("ucs-4le"), "UTF-32LE"), "UCS-4LE"},
           {encoded("\uFEFF" + declaring("UCS-4BE"), "UTF-32BE"), "UCS-4BE"},
           {encoded("\uFEFF" + declaring("UCS-4LE"), "UTF-16LE"), "UCS-4LE"},
           {declaring("UCS-4BE"), "UCS-4BE"},
           {declaring("no-such"), "NO-SUCH"},
       }) {
    SCOPED_TRACE(testing::PrintToString(document));
    const std::string refusal = "unable to create converter for '" + name + "' encoding";
    EXPECT_EQ(Parse(document).refusal, refusal);
    // Cut within its last character.
    EXPECT_EQ(Parse(document.substr(0, document.size() - 1)).refusal, refusal);
  }
  // What the system's converters know under another name is read by them.
  EXPECT_EQ(Parse(encoded(declaring("UCS-4"), "UTF-32BE")).refusal, "");
  EXPECT_EQ(Parse(encoded(declaring("ISO-10646-UCS-4"), "UTF-32BE")).refusal, "");
}

}  // namespace
}  // namespace varn::util::xml
