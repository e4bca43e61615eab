/*
 * Exercises querying and rewriting XML, from the conversion of single texts up to whole documents.
 * A path is parsed into steps and matched against the path of the open elements; what matches
 * comes back as values, raw elements or rows. Faults in a document are kept in the result set as
 * an error code and a message, next to whatever was found before them. The functions that
 * transform a document or read a single value from it throw a runtime_error instead, with the path
 * in its message.
 */
#include "util/xml/reader.h"

#include <new>
#include <string>
#include <vector>

#include <boost/lexical_cast/bad_lexical_cast.hpp>
#include <gmock/gmock.h>

#include "support/failing_new.h"
#include "support/table.h"
#include "support/utf8_sequences.h"
#include "support/xerces.h"
#include "util/xml/reader_context.h"
#include "util/xml/transcode.h"
#include "util/xml/transform.h"
#include "util/xml/transformation_set.h"
#include "util/xml/xpath.h"

namespace varn::util::xml {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Pair;
using testing::StartsWith;
using testing::ThrowsMessage;
using ErrorCode = XmlResultSet::ErrorCode;
using Texts = std::vector<std::string>;

using test_support::Table;

// Wraps the one path in a root query, so its matches stand at index 0 of the result. No stop path
// and no context are given, which makes each call read from the start, and the last argument
// demands UTF-8: a document that declares ISO-8859-1 ends in kWrongEncoding.
XmlResultSet query(std::string_view xml, const std::string& path,
                   std::int64_t maximum = XmlQuery::kUnlimited) {
  return XmlResultSet::parse(xml, XmlQuery::rootWith(XmlQuery(path, maximum)), "", nullptr,
                             "UTF-8");
}

TEST(Transcode, FollowsTheErrorPolicy) {
  using Policy = TranscodeErrorPolicy;
  const TranscoderPtr utf8 = createUtf8Transcoder();
  EXPECT_EQ(transcodeToUtf8(u"Grüße😀", utf8, Policy::kThrow), "Grüße😀");
  // The length counts UTF-16 units of the input, not bytes of the output: three units become the
  // four bytes of "Grü".
  EXPECT_EQ(transcodeToUtf8(u"Grüße", 3, utf8, Policy::kThrow), "Grü");
  EXPECT_EQ(transcodeToUtf8(nullptr, utf8, Policy::kThrow), "");
  EXPECT_EQ(transcodeFromUtf8("Grüße😀", utf8), u"Grüße😀");

  // Ends in the first half of a surrogate pair without its partner, which has no form in UTF-8.
  const char16_t* broken = u"Grüße\xD83D";
  const auto throwsTranscodingError =
      ThrowsMessage<std::runtime_error>(StartsWith("Fehler beim Transkodieren von Unicode: \""));
  std::string buffer;
  // One bad unit changes the treatment of the whole text: ü and ß, which UTF-8 could hold, become
  // question marks as well, one for each unit.
  EXPECT_EQ(transcodeToUtf8(broken, utf8, Policy::kAscii), "Gr??e?");
  EXPECT_EQ(transcodeToUtf8(broken, utf8, Policy::kEmpty), "");
  EXPECT_THAT([&] { transcodeToUtf8(broken, utf8, Policy::kThrow); }, throwsTranscodingError);
  EXPECT_THAT([&] { appendUtf8(buffer, broken); }, throwsTranscodingError);
}

// Whichever allocation of the parser's fails, a transcoder and its text are made whole or not at
// all: a lack of memory is no encoding that the parser does not know, nor an empty text.
TEST(Transcode, ThrowsBadAllocWhereTheParserRunsOutOfMemory) {
  using Policy = TranscodeErrorPolicy;
  // Made before any allocation is set to fail, so that the failures strike the two calls under
  // test and not this setup.
  const TranscoderPtr utf8 = createUtf8Transcoder();
  for (const Policy policy : {Policy::kAscii, Policy::kThrow, Policy::kEmpty}) {
    int ranOut = 0;
    // Moves the failure one allocation further each round until the helper returns true. The bound
    // of 1000 keeps a helper that never does so from looping for ever.
    for (long number = 0;; ++number) {
      ASSERT_LT(number, 1000);
      try {
        if (test_support::failingAllocation(number, [&] {
              EXPECT_NE(createTranscoder("ISO-8859-1", 64), nullptr) << number;
              EXPECT_EQ(transcodeToUtf8(u"Grüße", utf8, policy), "Grüße") << number;
            })) {
          break;
        }
      } catch (const std::bad_alloc&) {
        // No other exception is caught, so an error of another type, such as a transcoding error,
        // ends the test as a failure.
        ++ranOut;
      }
    }
    // Guards against a loop that ends at once without having tested anything: at least two
    // different allocations must have led to bad_alloc.
    EXPECT_GT(ranOut, 1) << static_cast<int>(policy);
  }
}

TEST(XPath, ParsesSteps) {
  // The text is not always the path as given. A "//" is a step of its own that is written as two
  // slashes, before the slash of the next step, so "a//b" has three steps and becomes "/a///b".
  // Text behind a closing bracket and a negative index are dropped, and a single slash at the end
  // adds no step.
  for (const auto& [path, size, text] :
       Table<std::size_t, std::string>{{"/a/b[2]x/@c", 3, "/a/b[2]/@c"},
                                       {"a//b", 3, "/a///b"},
                                       {"//x", 2, "///x"},
                                       {"a[-1]/", 1, "/a"},
                                       {"a[1", 1, "/a[1"},
                                       {"/", 0, ""},
                                       {"", 0, ""}}) {
    EXPECT_EQ(parseXPath(path).size(), size) << path;
    EXPECT_EQ(pathToText(parseXPath(path)), text);
  }
  // An index that is no number is a mistake in the path and not in the document, so it is thrown
  // out of the query rather than kept as an error of the result.
  EXPECT_THROW(query("<a/>", "a[x]"), boost::bad_lexical_cast);
}

TEST(XPath, MatchesTheWholeOpenPathOrAPrefix) {
  // kPrefix means that the path fits an ancestor of what is open. Where both readings are possible
  // the whole match wins: "//x" fits the outer x as well as the inner one. A "//" at the end needs
  // at least one step below, so "a//" does not match a itself, and an attribute never matches an
  // element of the same name.
  for (const auto& [path, open, match] :
       Table<std::string, PathMatch>{{"a/b[2]", "a[1]/b[2]", PathMatch::kWhole},
                                     {"a/b[2]", "a[1]/b[2]/c[1]", PathMatch::kPrefix},
                                     {"a/b[2]", "a[1]/b[1]", PathMatch::kNone},
                                     {"a/b", "a[1]", PathMatch::kNone},
                                     {"//x", "x[1]/b[1]/x[3]", PathMatch::kWhole},
                                     {"a//b", "a[1]/b[1]", PathMatch::kWhole},
                                     {"//b", "a[1]/b[1]/c[1]", PathMatch::kPrefix},
                                     {"a//", "a[1]/b[1]/@c", PathMatch::kWhole},
                                     {"a//", "a[1]", PathMatch::kNone},
                                     {"@id", "id[1]", PathMatch::kNone}}) {
    EXPECT_EQ(matchPath(parseXPath(path), parseXPath(open)), match) << path << " on " << open;
  }
  // With no x to be found, a matcher that tried all ways to spread 60 steps over so many slashes
  // would not end in any useful time.
  EXPECT_EQ(
      matchPath(parseXPath(std::string(60, '/') + "x"), std::vector<PathStep>(60, {.name = "a"})),
      PathMatch::kNone);
}

TEST(DecodeXmlText, ResolvesAllReferencesOrGivesNothing) {
  // One bad reference empties the whole result, including the "a" before it. The number 4294967361
  // is 2^32 + 65 and would pass for "A" if it wrapped round in 32 bits; 57343 is 0xDFFF, the last
  // surrogate. Names are taken in either case, but the x of a hexadecimal number must be small.
  for (const auto& [text, decoded] : Table<std::string>{
           {"a&amp;b&LT;&gt;&apos;&quot;c", "a&b<>'\"c"},
           {"&#65;&#x42;&#233;", "ABé"},
           {"&#x1F600;&#x10000;", "😀\U00010000"},
           {"a&#x110000;", ""},
           {"&#9;&#10;&#13;&#x20;&#xD7FF;&#xE000;&#xFFFD;", "\t\n\r \uD7FF\uE000\uFFFD"},
           {"a&#0;", ""},
           {"a&#1;", ""},
           {"a&#x1F;", ""},
           {"a&#xD800;", ""},
           {"a&#57343;", ""},
           {"a&#xFFFE;", ""},
           {"a&#xFFFF;", ""},
           {"a&#4294967361;", ""},
           {"x&nbsp;y", ""},
           {"a&#X41;", ""},
           {"a&#4a;", ""},
           {"a&#65", ""},
           {"a&", ""}}) {
    EXPECT_EQ(decodeXmlText(text), decoded) << text;
  }
}

TEST(DecodeXmlText, TakesACdataSectionAsWrittenAndLeavesOutCommentsAndInstructions) {
  // A section cannot hold its own end mark, so "]]>" is split over two: the first gives "]]" and
  // the second ">". A section that is never closed runs to the end of the text, and tags stay as
  // they are while references between them are resolved.
  for (const auto& [text, decoded] :
       Table<std::string>{{"<![CDATA[a & b]]>", "a & b"},
                          {"x<![CDATA[&amp;<b>]]>&amp;<![CDATA[]]>y", "x&amp;<b>&y"},
                          {"<![CDATA[]]]]><![CDATA[>]]>", "]]>"},
                          {"<![CDATA[&#;", "&#;"},
                          {"a<!-- & -->b<?p & ?>c", "abc"},
                          {"a<!-- --><![CDATA[&]]>&lt;", "a&<"},
                          {"x<b>y&amp;</b>", "x<b>y&</b>"}}) {
    EXPECT_EQ(decodeXmlText(text), decoded) << text;
  }
  // A reference without any digit is the exception to the empty result: it throws.
  EXPECT_THROW(decodeXmlText("&#;"), XmlResultSet::ParseException);
}

TEST(XmlResultSet, TakesTheValueOfACdataSectionAsItIsWritten) {
  // Outside a section these characters would throw, so the value shows that the section was
  // recognised before references were looked for.
  EXPECT_EQ(query("<a><![CDATA[&#;]]></a>", "/a").getValue(0), "&#;");
  EXPECT_EQ(query("<a>x<![CDATA[a & b]]>&amp;</a>", "/a").getValue(0), "xa & b&");
}

TEST(XmlResultSet, FindsTheRawTextOfElementsAndAttributes) {
  // An index counts among siblings, so "//c[1]" finds the first c of each b. A path names p:y
  // simply as y, and a ">" within quotes does not end the tag. An empty element still gives an
  // empty value, whereas a path without a match gives an empty list and no error.
  for (const auto& [xml, path, values] : Table<std::string, Texts>{
           {"<a><b>1</b><c/><b>2</b></a>", "/a/b", {"1", "2"}},
           {"<a><b>1</b><c/><b>2</b></a>", "/a/b[2]", {"2"}},
           {"<a><b><c>1</c></b><b><c>2</c></b></a>", "//c[1]", {"1", "2"}},
           {"<a>x<b>y</b><!--c-->\r\n<![CDATA[z]]></a>", "/a", {"x<b>y</b>\r\nz"}},
           {"<a><b/><b></b></a>", "/a/b", {"", ""}},
           {"<a\nx=\"'>\"\txmlns:p='u' p:y = '2\"'/>", "/a/@y", {"2\""}},
           {"<?xml version='1.0'?><!--'c'--><!DOCTYPE a>\n<a x='ä'/>", "/a/@x", {"ä"}},
           {"\uFEFF<a>12345</a>", "/a", {"12345"}},
           {"\uFEFF<?xml version='1.0' encoding='utf-8'?><a>😀<b x='1'/></a>", "//@x", {"1"}},
           {"<a/>", "/b", {}}}) {
    const XmlResultSet result = query(xml, path);
    EXPECT_EQ(result.getErrorMessage(), "") << xml;
    EXPECT_EQ(result.getValues(0), values) << xml;
    EXPECT_EQ(result.getValues(path), values) << xml;
  }
}

TEST(XmlResultSet, KeepsRawElementsAndTheirOwnNamespaces) {
  // The path "//" matches attributes too. The matches come in the order in which they are
  // complete: the namespace attribute, which has no raw element, then p:b, and the root last. The
  // list for p:b is empty because it uses the prefix without declaring it.
  const XmlResultSet result = query("<p:a xmlns:p='u'> <p:b/> </p:a>", "//");
  EXPECT_EQ(result.getRawElement(0, 0), "");
  EXPECT_EQ(result.getRawElement(0, 1), "<p:b/>");
  EXPECT_EQ(result.getRawElement(0, 2), "<p:a xmlns:p='u'> <p:b/> </p:a>");
  EXPECT_FALSE(result.getRawElement(0, 3));
  EXPECT_THAT(result.getNamespaces(0),
              ElementsAre(ElementsAre(Pair("p", "u")), IsEmpty(), ElementsAre(Pair("p", "u"))));
}

TEST(XmlResultSet, GivesEachRecordARowThatOutlivesTheSet) {
  XmlQuery record("/r/e", XmlQuery::kUnlimited);
  const int k = record.addSubQuery({"k", XmlQuery::kUnlimited});
  const int v = record.addSubQuery({"v/@n", 1});
  // The result set is a temporary that is gone after this statement, so the rows must not depend
  // on it.
  const auto rows =
      XmlResultSet::parse("<r><e><k>1</k></e><e/><e><k>2</k><v n='3'/><v n='4'/><k>5</k></e></r>",
                          XmlQuery::rootWith(record))
          .getRows(0);
  ASSERT_EQ(rows.size(), 3);
  EXPECT_EQ(rows[0].getValue(k), "1");
  EXPECT_EQ(rows[0].indexOf("v/@n"), -1);
  EXPECT_FALSE(rows[1].hasValue(k));
  EXPECT_THAT(rows[2].getValues(k), ElementsAre("2", "5"));
  // The limit of 1 holds within a row: the value 4 is left out, while k, without a limit, keeps
  // both of its values.
  EXPECT_THAT(rows[2].getValues(v), ElementsAre("3"));
  EXPECT_EQ(rows[2].getValue(7), "");
  // Though the row has values for k, k has no queries below it, so the nested set reports that it
  // holds no results.
  EXPECT_EQ(rows[2].getResultSet(k).getErrorCode(), ErrorCode::kNoResults);
}

TEST(XmlResultSet, KeepsNoRowBeyondTheMaximumButCountsEveryMatch) {
  XmlQuery record("/r/e", 2);
  const int k = record.addSubQuery({"k", XmlQuery::kUnlimited});
  // Four records match and two are kept. Parsing must not end at the second one, or the count
  // would stop at 2; k, which has no maximum, is still looking for matches.
  const XmlResultSet result = XmlResultSet::parse(
      "<r><e><k>1</k></e><e/><e><k>3</k></e><e><k>4</k></e><x><![CDATA[&#;]]></x></r>",
      XmlQuery::rootWith(record));
  const auto rows = result.getRows(0);
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[0].getValue(k), "1");
  EXPECT_FALSE(rows[1].hasValue(k));
  EXPECT_EQ(result.getValueCount(0), 2);
  EXPECT_EQ(result.getMatchCount(0), 4);
  EXPECT_EQ(rows[0].getMatchCount(k), 1);
}

TEST(XmlResultSet, StopsOnceEveryQueryHasItsMaximum) {
  // The broken tag stands behind the first b. With a maximum of 1 the parser never gets there,
  // with 2 it reads on for another b and meets the fault.
  EXPECT_FALSE(query("<a><b>1</b><broken", "/a/b", 1).hasError());
  EXPECT_TRUE(query("<a><b>1</b><broken", "/a/b", 2).hasError());
  // Here the maximum is reached inside a start tag, and the value must be kept all the same.
  EXPECT_EQ(query("<a xmlns:p='u' x='1'/>", "/a/@x", 1).getValue(0), "1");
}

TEST(XmlResultSet, ContinuesBehindTheStopPathWithAContext) {
  const std::string xml = "<r><v>1</v><e><v>2</v></e><v>3</v></r>";
  const auto context = createReaderContext();
  const auto read = [&](const std::string& path, std::string_view stopPath) {
    return XmlResultSet::parse(xml, XmlQuery::rootWith(path), stopPath, context.get()).getValues(0);
  };
  // The three reads depend on their order, as they share the context. The first stops before the v
  // inside e. The second goes on from there and still counts the v already passed, so "3" is
  // /r/v[2]. The third finds nothing left.
  EXPECT_THAT(read("//v", "/r/e"), ElementsAre("1"));
  EXPECT_THAT(read("/r/v[2]", ""), ElementsAre("3"));
  EXPECT_THAT(read("//v", ""), IsEmpty());
}

TEST(XmlResultSet, ReportsFaultsAndKeepsWhatCameBefore) {
  // Columns count characters, not bytes: in the line "<b>ä" followed by FF, the bad byte is at
  // column 5 although ä takes two bytes. The text with a zero byte is given its length of 9, since
  // it would otherwise end at the zero.
  for (const auto& [xml, code, message] : Table<ErrorCode, std::string>{
           {"<a><b></a>", ErrorCode::kMalformed,
            "Fehler beim Einlesen der XML-Daten in Zeile 1 Spalte 9. Nachricht: \""},
           {"", ErrorCode::kMalformed, "Fehler beim Einlesen der XML-Daten in Zeile 1"},
           {"<!DOCTYPE a [\n<!ENTITY x 'y'>]><a>&x;</a>", ErrorCode::kMalformed,
            "Fehler beim Einlesen der XML-Daten in Zeile 2"},
           // A byte that is no UTF-8 far behind where the parser began to decode its stretch.
           {"<a>" + std::string(70'000, ' ') + "\n<b>ä\xFF</b><b/><b/><b/><b/><b/><b/><b/><b/></a>",
            ErrorCode::kMalformed,
            "Fehler beim Einlesen der XML-Daten in Zeile 2 Spalte 5. Nachricht: \"invalid byte"},
           // The encoding that the document must have decodes its declaration too.
           {"<?xml version='1.0' \xFF encoding='UTF-8'?><a/>", ErrorCode::kMalformed,
            "Fehler beim Einlesen der XML-Daten in Zeile 1 Spalte 21. Nachricht: \"invalid byte"},
           // What the parser would take for the end of the input.
           {std::string("<a/>\0<b/>", 9), ErrorCode::kMalformed,
            "Fehler beim Einlesen der XML-Daten in Zeile 1 Spalte 5. Nachricht: \"a zero"},
           {"<a/>\n\xE2\x82", ErrorCode::kMalformed,
            "Fehler beim Einlesen der XML-Daten in Zeile 2 Spalte 1. Nachricht: \"input ended"},
           {"<?xml version='1.0' encoding='ISO-8859-1'?><a/>", ErrorCode::kWrongEncoding,
            R"(Falsches Encoding der XML-Daten: "ISO-8859-1". Erwartetes Encoding ist "UTF-8")"}}) {
    const XmlResultSet result = query(xml, "/a");
    EXPECT_EQ(result.getErrorCode(), code) << xml;
    EXPECT_THAT(result.getErrorMessage(), StartsWith(message));
    // A declaration that agrees, or that could not be read, does not set this flag; among these
    // rows it goes with the wrong encoding alone.
    EXPECT_EQ(result.isEncodingDeclared(), code == ErrorCode::kWrongEncoding);
  }
  EXPECT_EQ(query("<a><b>1</b></c>", "/a/b").getValue(0), "1");
  EXPECT_EQ(XmlResultSet(ResultRow(), "none", false).getErrorMessage(),
            R"(Konnte Transcoder fuer "none" nicht initialisieren)");
}

// In an encoding that the caller forces, as an earlier result is read, the parser's decoder reads
// the declaration and a mark of another encoding; it dropped a sequence that begins with F5 there
// without a word, and named the bytes of a mark in words of its own.
TEST(XmlResultSet, RefusesWhatIsNoUtf8BeforeTheRootWhereUtf8IsForced) {
  const std::string spaces(5'000, ' ');
  const std::string before = "<?xml version='1.0' encoding='UTF-8'" + spaces;
  for (const auto& [sequence, place, size] : test_support::kIllFormedUtf8) {
    // The sequence is tried far into the declaration, behind 5,000 spaces, and near its start,
    // before the encoding is named.
    for (const std::string& xml : {before + sequence + "?><a>x</a>",
                                   "<?xml version='1.0'" + sequence + " encoding='UTF-8'?><a/>"}) {
      const XmlResultSet result = query(xml, "/a");
      EXPECT_EQ(result.getErrorCode(), ErrorCode::kMalformed) << testing::PrintToString(sequence);
      EXPECT_THAT(result.getErrorMessage(), HasSubstr("Nachricht: \"invalid byte '"));
    }
  }
  // Neither FE nor FF can begin a sequence in UTF-8, so the first byte of the mark is reported as
  // a faulty sequence of one byte.
  for (const std::string mark : {"\xFE\xFF", "\xFF\xFE"}) {
    EXPECT_THAT(query(mark + "<a>x</a>", "/a").getErrorMessage(),
                HasSubstr("\"invalid byte '\\x" + std::string(mark[0] == '\xFE' ? "fe" : "ff") +
                          "' at position 1 of a 1-byte sequence\""));
  }
}

TEST(XmlResultSet, SurvivesEveryTruncationAndEveryWrongByte) {
  const std::string xml =
      "\uFEFF<?xml version='1.0'?><!DOCTYPE a [<!ELEMENT a ANY>]><a x='ä'><b/>&lt;</a>";
  // The root closes with the very last byte, so any shorter piece is incomplete, the empty one
  // included. FF occurs nowhere in UTF-8, so it is wrong at any place.
  for (std::size_t i = 0; i < xml.size(); ++i) {
    EXPECT_TRUE(query(xml.substr(0, i), "//").hasError()) << i;
    EXPECT_TRUE(query(std::string(xml).replace(i, 1, "\xFF"), "//").hasError()) << i;
  }
}

TEST(TransformXml, ReplacesContentAndCopiesAllElse) {
  // An empty element is opened to take the replacement, unless that is empty too: then "<b/>"
  // stays as it is. The replacement goes in unescaped, as the "&" shows, so a caller has to escape
  // it beforehand.
  for (const auto& [xml, replacement, expected] : Table<std::string, std::string>{
           {"<a><b>x</b><b/><b></b></a>", "Y", "<a><b>Y</b><b>Y</b><b>Y</b></a>"},
           {"<a><b>x</b><b/></a>", "", "<a><b></b><b/></a>"},
           {"\uFEFF<a xmlns:p='u'> <p:b c='/' /></a>\n<!--c-->", "&",
            "\uFEFF<a xmlns:p='u'> <p:b c='/' >&</p:b></a>\n<!--c-->"}}) {
    EXPECT_EQ(transformXml(xml, "/a/b", replacement), expected);
  }
  EXPECT_THAT([] { transformXml("<a>", "/a", ""); },
              ThrowsMessage<std::runtime_error>(
                  StartsWith("Fehler beim Transformieren der XML-Daten (XPath: /a): Fehler")));
}

TEST(TransformXml, TellsWhereTheReplacementsWent) {
  struct Doubling : ITransformationFunction {
    std::string transform(std::string_view content) override {
      if (content.empty()) throw XmlReaderHandlerException("leer");
      return std::string(content).append(content);
    }
  } doubling;
  TransformationSet set;
  set.addStaticTransformation("/a/b", "Y");
  const std::size_t second = set.addTransformation("/a/c", doubling);
  std::string output;
  const ParseOptions options{.transformations = &set, .output = &output};

  EXPECT_FALSE(parseXml("<a><b>x</b><b/><c>z</c></a>", {}, options).hasError());
  EXPECT_EQ(output, "<a><b>Y</b><b>Y</b><c>zz</c></a>");
  using Position = TransformationSet::Position;
  // Positions are offset and length in the output, not the input: "<a><b>" takes 6 characters, and
  // the second Y follows at 14. The doubled z stands at 22 with length 2.
  EXPECT_THAT(set.getReplacedPositions("/a/b"), ElementsAre(Position{6, 1}, Position{14, 1}));
  EXPECT_THAT(set.getReplacedPositions(second), ElementsAre(Position{22, 2}));
  EXPECT_THAT(set.getReplacedPositions("/a"), IsEmpty());
  // The empty c makes the function throw; the exception does not leave parseXml but becomes an
  // error code.
  EXPECT_EQ(parseXml("<a><c/></a>", {}, options).getErrorCode(), ErrorCode::kHandler);
}

TEST(ReadXmlValue, FailsOnlyWithoutAValue) {
  // A value found before the fault is enough, so the stray "<" at the end does no harm. A missing
  // element in a well-formed document gives an empty text, and only a fault that leaves no value
  // throws.
  EXPECT_EQ(readXmlValue("<a>&lt;1</a><", "/a"), "<1");
  EXPECT_EQ(readRawXmlValue("<a>&lt;1</a>", "/a"), "&lt;1");
  EXPECT_EQ(readXmlValue("<a/>", "/b"), "");
  EXPECT_EQ(readXmlValue("<a><![CDATA[&#x;]]></a>", "/a"), "&#x;");
  EXPECT_THAT([&] { readXmlValue("<a>", "/a"); },
              ThrowsMessage<std::runtime_error>(
                  StartsWith("Fehler beim Lesen der XML-Daten (XPath: /a): Fehler")));
}

}  // namespace
}  // namespace varn::util::xml
